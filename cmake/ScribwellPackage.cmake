# Installation of the program and the Debian package made from it (cpack -G DEB in the build folder).
include(GNUInstallDirs)
install(TARGETS scribwell scribwell-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_PACKAGE_NAME scribwell)
set(CPACK_PACKAGE_VENDOR "Scribwell")
set(CPACK_PACKAGE_CONTACT "Scribwell <support@scribwell.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Writing studio for web articles tuned to theme keywords")
# The long description (after the summary line) in lines of less than 80 characters, as Debian wants it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Scribwell keeps projects and articles in a local database, edits them in a
WYSIWYG HTML editor, measures keyword density, prominence and theme scores,
and feeds theme word lists from web research. scribwell-cli runs the same
analysis from the command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://scribwell.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not name: the platform plugins, the web engine's helper process and the
# desktop opener for the manual and links, the English thesaurus that start-up copies into the
# application folder, and the web engine's dictionary converter that "Add to Dictionary" runs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6webenginecore6-bin, xdg-utils, mythes-en-us, qt6-webengine-dev-tools")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
