# SPDX-License-Identifier: MIT
# Removes what "cmake --install" put under its prefix: every file and link
# that its manifest lists, then the folders that the install created, once
# they are empty, deepest first. A folder that was there before is left.
#
#   cmake --build build/default --target uninstall     (sudo for /usr/local)
#
# Run with -DBUILD_DIR=... [-DCOMPONENT=...]; a component's install has its
# own manifest and record.
set(suffix "")
if(COMPONENT)
  set(suffix "_${COMPONENT}")
endif()
set(manifest "${BUILD_DIR}/install_manifest${suffix}.txt")
set(record "${BUILD_DIR}/install_folders${suffix}.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} does not exist (it is written by cmake --install).")
endif()

file(STRINGS "${manifest}" files)
set(removed 0)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    math(EXPR removed "${removed} + 1")
  endif()
endforeach()

set(folders "")
if(EXISTS "${record}")
  file(STRINGS "${record}" folders)
endif()
# Deepest first, so a parent is empty once its children are gone.
list(SORT folders ORDER DESCENDING)
set(gone 0)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(NOT left)
      file(REMOVE_RECURSE "${folder}")
      math(EXPR gone "${gone} + 1")
    endif()
  endif()
endforeach()
file(REMOVE "${manifest}" "${record}")
message(STATUS "Removed ${removed} files and links and ${gone} folders")
