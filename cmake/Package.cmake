# SPDX-License-Identifier: MIT
# One Debian package of everything cmake --install lays out, under /usr:
#
#   cpack --preset default        (or: cd build/default && cpack -G DEB)
#
# writes build/default/package/pellmore_<version>_<arch>.deb, the revision
# taken from packaging/changelog.Debian.in. It depends on the shared
# libraries the programs link, as dpkg-shlibdeps finds them; the X11 platform
# plugin they load is in libqt6gui6 among them. It recommends what serves a
# desktop without being needed to run: Qt's Wayland platform plugin, and the
# fonts that stand in for the window's own (any font shows the text).
#
# Before packaging, PackageCheck.cmake refuses when a tool the package needs
# is missing; after it, PackageSize.cmake sets Installed-Size as dpkg counts.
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
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PELLMORE_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELLMORE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(PELLMORE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PELLMORE_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation2, fonts-dancingscript")

get_property(CPACK_PELLMORE_MISSING_TOOLS GLOBAL PROPERTY PELLMORE_MISSING_TOOLS)
set(CPACK_PELLMORE_MAINTAINER "${PELLMORE_MAINTAINER}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PackageCheck.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PackageSize.cmake")

include(CPack)
