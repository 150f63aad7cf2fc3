# SPDX-License-Identifier: MIT
# Installs the build at BUILD_DIR under a prefix in WORK_DIR that already
# holds a folder of its own and another program's file, uninstalls it, and
# checks that the prefix is as it was: every installed file and every folder
# the install made are gone, and what was there before is left.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DUNINSTALL=.../Uninstall.cmake -P CheckUninstall.cmake

cmake_minimum_required(VERSION 3.25)

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${prefix}/bin" "${prefix}/share/applications")
file(WRITE "${prefix}/share/applications/other.desktop" "[Desktop Entry]\n")

# tree(var): every file, link and folder under the prefix, relative to it.
function(tree var)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${prefix}" "${prefix}/*")
  list(SORT entries)
  set(${var} "${entries}" PARENT_SCOPE)
endfunction()
tree(before)

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --component pellmore
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${BUILD_DIR} -DCOMPONENT=pellmore -P "${UNINSTALL}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the uninstall failed: ${rc}")
endif()

tree(after)
if(NOT after STREQUAL before)
  list(REMOVE_ITEM after ${before})
  message(FATAL_ERROR "the uninstall left the prefix changed; left behind: ${after}")
endif()
