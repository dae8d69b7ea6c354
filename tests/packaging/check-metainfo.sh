#!/usr/bin/env bash
# Usage: check-metainfo.sh METAINFO DESKTOP_FILE VERSION
# The AppStream metainfo file passes appstreamcli's validation (skipped, status 77, where
# appstreamcli is not installed), launches the .desktop file that is installed beside it
# and has a release entry for the program's version.
set -uo pipefail
metainfo=$1
desktop=$2
version=$3
status=0
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    { echo "FAIL: $metainfo does not launch $(basename "$desktop")" >&2; status=1; }
grep -q "<release version=\"$version\"" "$metainfo" ||
    { echo "FAIL: $metainfo has no release $version" >&2; status=1; }
[[ $status -eq 0 ]] || exit $status
if ! command -v appstreamcli >/dev/null; then
    echo "appstreamcli is not installed (package appstream): validation skipped"
    exit 77
fi
appstreamcli validate --no-net "$metainfo"
