# Installs the build at BUILD_DIR under a fresh prefix in WORK_DIR and checks
# the layout: the three programs side by side with the data file and the
# icon, stripped but still carrying their version information, and a desktop
# entry for each that starts its program from there.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DREADELF=... -P CheckInstall.cmake

cmake_minimum_required(VERSION 3.25)

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(programs Pellmore PellmoreFAST PellmoreSMALL)
set(dir "${prefix}/lib/pellmore")
foreach(file IN LISTS programs ITEMS Pellmore.dat Pellmore.png)
  if(NOT EXISTS "${dir}/${file}")
    message(FATAL_ERROR "not installed: ${dir}/${file}")
  endif()
endforeach()
file(SIZE "${dir}/Pellmore.dat" size)
if(size LESS 1000000)
  message(FATAL_ERROR "Pellmore.dat holds only ${size} bytes")
endif()

foreach(program IN LISTS programs)
  execute_process(COMMAND "${READELF}" -S -W "${dir}/${program}" OUTPUT_VARIABLE sections)
  if(NOT sections MATCHES "\\.pellmore\\.version")
    message(FATAL_ERROR "${program} lost its version section when installed")
  endif()
  if(sections MATCHES "\\.symtab|\\.debug")
    message(FATAL_ERROR "${program} was installed with symbols")
  endif()

  set(entry "${prefix}/share/applications/pellmore-${program}.desktop")
  if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no desktop entry for ${program}")
  endif()
  file(STRINGS "${entry}" lines)
  foreach(expected "Name=${program}" "Exec=\"${dir}/${program}\"" "Icon=${dir}/Pellmore.png" "Type=Application")
    if(NOT expected IN_LIST lines)
      message(FATAL_ERROR "${entry} lacks the line ${expected}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
