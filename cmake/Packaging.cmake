# The Debian package: `cpack -G DEB` in the build folder writes
# serial-kiv-editor_<version>_<arch>.deb with everything resources/CMakeLists.txt installs,
# under /usr. Its library dependencies come from dpkg-shlibdeps (package dpkg-dev), which
# reads the binaries, so they follow whatever Qt the build linked.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME serial-kiv-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Serial Kiv Editor developers")
set(CPACK_PACKAGE_CONTACT "The Serial Kiv Editor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration editor and programmer for the Serial Kiv")
# Lines kept under 80 columns as Debian's control files want them; CPack indents them.
set(CPACK_PACKAGE_DESCRIPTION
    "The Serial Kiv is a small RS-232 device with eight outputs that it switches
when it receives byte strings it has been taught. The editor edits those codes
byte by byte, sets the baud rate and parity the Kiv listens at, saves and opens
configuration files (.TRS), exports binary files (.KEX), finds Kivs on serial
ports 1 to 4, downloads the configuration into them and sends test messages.

kivtool, its command-line companion, does the same from a shell and can serve
an emulated Kiv on a pseudo-terminal.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Binaries in the package are stripped; the debugging information stays in the build tree.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
# Qt's own texts for the standard dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# No maintainer scripts: the MIME database, the desktop database and the icon cache are
# refreshed by the triggers of shared-mime-info, desktop-file-utils and the icon themes.

include(CPack)
