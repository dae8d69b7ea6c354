#!/bin/sh
# Runs one test program with a home of its own: HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and
# XDG_DATA_HOME point into a fresh folder that is removed afterwards, so that nothing a test
# writes (QSettings, Qt's own dialog settings) reaches the user's files or another test.
dir=$(mktemp -d "${TMPDIR:-/tmp}/ske-test.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/config" "$dir/cache" "$dir/data" || exit 1
HOME=$dir XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache XDG_DATA_HOME=$dir/data "$@"
