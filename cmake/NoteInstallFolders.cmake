# SPDX-License-Identifier: MIT
# Part of the install, run before any file is installed: writes the folders
# of PELLMORE_INSTALL_FOLDERS (relative to the prefix) that do not exist yet,
# one absolute path a line, to install_folders.txt in the build folder
# (install_folders_<component>.txt for a component's install, like the
# manifest), for the uninstall.
set(created "")
foreach(folder IN LISTS PELLMORE_INSTALL_FOLDERS)
  set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
  if(NOT EXISTS "${path}")
    list(APPEND created "${path}")
  endif()
endforeach()
set(record "${PELLMORE_BUILD_DIR}/install_folders.txt")
if(CMAKE_INSTALL_COMPONENT)
  set(record "${PELLMORE_BUILD_DIR}/install_folders_${CMAKE_INSTALL_COMPONENT}.txt")
endif()
list(JOIN created "\n" lines)
file(WRITE "${record}" "${lines}\n")
