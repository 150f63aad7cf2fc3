# SPDX-License-Identifier: MIT
# One Debian package of everything cmake --install lays out, under /usr:
#
#   cpack --preset default        (or: cd build/default && cpack -G DEB)
#
# writes build/default/package/pellmore_1.00-1_<arch>.deb. The shared
# libraries it needs come from dpkg-shlibdeps; the rest are what the programs
# load at run time without linking it: Qt's platform plugins, and the fonts
# that stand in for the window's own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellmore)
set(CPACK_PACKAGE_VENDOR "${PELLMORE_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${PELLMORE_VERSION_TEXT}")
set(CPACK_PACKAGE_CONTACT "${PELLMORE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "times five classic sorting algorithms")
set(CPACK_PACKAGE_DESCRIPTION
    "Pellmore demonstrates and times Selection, Bubble, Insertion, Shell and
Quicksort on up to a million integers, from their own order, ascending or
descending, shows the first values before and after sorting and puts the
time on the clipboard. It comes as three programs built from the same
sources with no optimisation, for fast code and for small code, all with the
same run-time checks: Pellmore, PellmoreFAST and PellmoreSMALL.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The one component every rule lands in, named, so that cpack's install
# writes install_manifest_pellmore.txt and leaves install_manifest.txt to a
# real install.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME};/")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELLMORE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, fonts-dancingscript")

include(CPack)
