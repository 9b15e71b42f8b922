# The Debian package that `make package` builds with CPack: what the install
# rules install (both programs and share/), with the run-time dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trellis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_VENDOR Tolvar)
set(CPACK_PACKAGE_CONTACT Tolvar)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bookmark manager for Netscape bookmark files and a Favorites folder")
set(CPACK_PACKAGE_DESCRIPTION "Trellis keeps two forms of one bookmark collection in step: Netscape
bookmark files, the HTML that browsers import and export, and a Favorites
folder of internet shortcut files. The trellis window browses, merges,
imports, exports and checks the links of a collection; trellis-cli does
the same from a terminal.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link, found by dpkg-shlibdeps; the SVG plugins,
# which Qt loads for the icons, it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
include(CPack)
