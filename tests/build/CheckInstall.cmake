# SPDX-License-Identifier: MIT
# Installs the build at BUILD_DIR under a fresh prefix in WORK_DIR and checks
# the tree a user or a packager gets: the programs side by side with the data
# file, stripped but still carrying their version information and the name of
# their desktop entry; a relative link to each in bin/; desktop entries that
# start them by name; the icon in every hicolor size; the metainfo; the
# manual pages, the series tool's bash completion and the documentation. The
# install writes its own manifest, so a real install's install_manifest.txt
# stays as it was. The prefix is left for the test that starts the programs
# from it.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DREADELF=... -P CheckInstall.cmake

cmake_minimum_required(VERSION 3.25)

set(prefix "${WORK_DIR}/prefix")
set(manifest "${BUILD_DIR}/install_manifest.txt")
file(REMOVE_RECURSE "${WORK_DIR}")
if(EXISTS "${manifest}")
  file(READ "${manifest}" manifestBefore)
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --component pellmore
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
if(DEFINED manifestBefore)
  file(READ "${manifest}" manifestAfter)
  if(NOT manifestAfter STREQUAL manifestBefore)
    message(FATAL_ERROR "the test install overwrote ${manifest}")
  endif()
elseif(EXISTS "${manifest}")
  message(FATAL_ERROR "the test install wrote ${manifest}")
endif()

# expect_file(path): an installed file (or a link to one) under the prefix.
function(expect_file path)
  if(NOT EXISTS "${prefix}/${path}" OR IS_DIRECTORY "${prefix}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

# expect_lines(path line...): the installed text file has each line. A line
# with a ";" is given with "," in its place, as CMake splits lists at ";".
function(expect_lines path)
  file(READ "${prefix}/${path}" text)
  foreach(expected IN LISTS ARGN)
    string(REPLACE "," ";" expected "${expected}")
    string(FIND "\n${text}" "\n${expected}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${path} lacks the line \"${expected}\"")
    endif()
  endforeach()
endfunction()

set(programs Pellmore PellmoreFAST PellmoreSMALL)
set(dir lib/pellmore)
# The data file under share/, the same on every architecture, and a
# relative link to it beside the programs, which read it from their folder.
expect_file(share/pellmore/Pellmore.dat)
file(SIZE "${prefix}/share/pellmore/Pellmore.dat" size)
if(size LESS 1000000)
  message(FATAL_ERROR "Pellmore.dat holds only ${size} bytes")
endif()
file(READ_SYMLINK "${prefix}/${dir}/Pellmore.dat" goal)
if(NOT goal STREQUAL "../../share/pellmore/Pellmore.dat")
  message(FATAL_ERROR "${dir}/Pellmore.dat is not a relative link to share/pellmore/Pellmore.dat: \"${goal}\"")
endif()

foreach(program IN LISTS programs)
  expect_file("${dir}/${program}")
  execute_process(COMMAND "${READELF}" -S -W "${prefix}/${dir}/${program}" OUTPUT_VARIABLE sections)
  if(NOT sections MATCHES "\\.pellmore\\.version")
    message(FATAL_ERROR "${program} lost its version section when installed")
  endif()
  if(sections MATCHES "\\.symtab|\\.debug")
    message(FATAL_ERROR "${program} was installed with symbols")
  endif()
  # The name the program hands to Qt as its desktop file name.
  file(STRINGS "${prefix}/${dir}/${program}" ids REGEX "^org\\.pellmore\\.")
  if(NOT ids STREQUAL "org.pellmore.${program}")
    message(FATAL_ERROR "${program} names the desktop entries \"${ids}\", not org.pellmore.${program}")
  endif()

  # A relative link, so the tree can move, that leads to the program.
  set(link "${prefix}/bin/${program}")
  if(NOT IS_SYMLINK "${link}")
    message(FATAL_ERROR "bin/${program} is no link")
  endif()
  file(READ_SYMLINK "${link}" goal)
  file(REAL_PATH "${link}" real)
  file(REAL_PATH "${prefix}/${dir}/${program}" program_real)
  if(IS_ABSOLUTE "${goal}" OR NOT real STREQUAL program_real)
    message(FATAL_ERROR "bin/${program} -> ${goal}, not a relative link to ${dir}/${program}")
  endif()

  set(entry "share/applications/org.pellmore.${program}.desktop")
  expect_file("${entry}")
  expect_lines("${entry}" "Type=Application" "Name=${program}" "Exec=${program}" "Icon=org.pellmore.Pellmore"
               "StartupWMClass=${program}" "Categories=Education,ComputerScience,")
  expect_file("share/man/man1/${program}.1.gz")
endforeach()

# The icon at every size, as RGBA PNG images of that size.
foreach(size 16 24 32 48 64 128 256)
  set(icon "share/icons/hicolor/${size}x${size}/apps/org.pellmore.Pellmore.png")
  expect_file("${icon}")
  file(READ "${prefix}/${icon}" header LIMIT 26 HEX)
  math(EXPR hexSize "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hexSize}" 2 -1 hexSize)
  string(LENGTH "${hexSize}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(side "${zeros}${hexSize}")
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452${side}${side}0806$")
    message(FATAL_ERROR "${icon} is not a ${size} x ${size} RGBA PNG: ${header}")
  endif()
endforeach()

set(metainfo "share/metainfo/org.pellmore.Pellmore.metainfo.xml")
expect_file("${metainfo}")
file(READ "${prefix}/${metainfo}" xml)
foreach(program IN LISTS programs)
  foreach(expected "<binary>${program}</binary>" "<launchable type=\"desktop-id\">org.pellmore.${program}.desktop</launchable>")
    string(FIND "${xml}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${metainfo} lacks ${expected}")
    endif()
  endforeach()
endforeach()

# pellmore-watch: beside the programs with its link, its desktop entry under
# Education, its manual page and a metainfo component of its own, which the
# programs' component does not claim.
set(watch pellmore-watch)
expect_file("${dir}/${watch}")
if(NOT IS_SYMLINK "${prefix}/bin/${watch}")
  message(FATAL_ERROR "bin/${watch} is no link")
endif()
set(entry "share/applications/org.pellmore.PellmoreWatch.desktop")
expect_file("${entry}")
expect_lines("${entry}" "Type=Application" "Name=Pellmore Watch" "Exec=${watch}" "Icon=org.pellmore.Pellmore"
             "StartupWMClass=${watch}" "Categories=Education,ComputerScience,")
expect_file("share/man/man1/${watch}.1.gz")
file(READ "${prefix}/share/metainfo/org.pellmore.PellmoreWatch.metainfo.xml" watchXml)
foreach(expected "<id>org.pellmore.PellmoreWatch</id>" "<binary>${watch}</binary>"
                 "<launchable type=\"desktop-id\">org.pellmore.PellmoreWatch.desktop</launchable>")
  string(FIND "${watchXml}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the watch's metainfo lacks ${expected}")
  endif()
endforeach()
string(FIND "${xml}" "${watch}" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${metainfo} names ${watch}, which has a component of its own")
endif()

# The series tool's bash completion, where bash-completion loads it from.
expect_file(share/bash-completion/completions/pellmore-series)
expect_lines(share/bash-completion/completions/pellmore-series "complete -F _pellmore_series pellmore-series")

expect_file(share/doc/pellmore/copyright)
expect_lines(share/doc/pellmore/copyright "License: MIT")
expect_file(share/doc/pellmore/changelog.gz)
expect_file(share/doc/pellmore/changelog.Debian.gz)
