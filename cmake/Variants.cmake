# SPDX-License-Identifier: MIT
# The three programs are the same sources compiled three times, each with its
# own optimisation goal and nothing else:
#   Pellmore       no optimisation
#   PellmoreFAST   fast code (-O3 gained nothing over -O2; GCC 12's SLP
#                  vectoriser turns Bubble's exchange into a store-forwarding
#                  stall, so it is off); its loops start on a 32-byte
#                  boundary, as -O2 leaves them only when the padding is
#                  short (a loop 8 bytes past one made the window's
#                  Insertion sort over 1,000,000 sorted values 1.15 times as
#                  long)
#   PellmoreSMALL  small code
# The run-time checks are the program's own code and are on in all three.
# No variant's Release build carries debug information: the top level empties
# every build type's flags but Debug's -g.
#
# All three start every function on a 64-byte boundary, so a routine's
# speed no longer moves with whatever code the linker put before it: its
# layout is its own, the same in each program and in the benchmarks, at the
# cost of padding between functions (the measurements are in
# docs/performance.md, "Code placement").
# GCC applies the flag only to functions it optimises for speed, so the
# small-code build stays packed, as its goal asks, but for the five sort
# routines: src/sort/Routines.cpp aligns those itself, so that each build's
# routines lie alike in its program and in its series worker.
set(PELLMORE_VARIANTS Pellmore PellmoreFAST PellmoreSMALL)
set(PELLMORE_COMMON_FLAGS -falign-functions=64)
set(PELLMORE_FLAGS_Pellmore -O0 ${PELLMORE_COMMON_FLAGS})
set(PELLMORE_FLAGS_PellmoreFAST -O2 -fno-tree-slp-vectorize -falign-loops=32 ${PELLMORE_COMMON_FLAGS})
set(PELLMORE_FLAGS_PellmoreSMALL -Os ${PELLMORE_COMMON_FLAGS})
set(PELLMORE_GOAL_Pellmore "built with no optimisation")
set(PELLMORE_GOAL_PellmoreFAST "built for fast code")
set(PELLMORE_GOAL_PellmoreSMALL "built for small code")

# pellmore_variant_flags(target variant): gives target the variant's flags.
function(pellmore_variant_flags target variant)
  target_compile_options(${target} PRIVATE ${PELLMORE_FLAGS_${variant}})
endfunction()

# Version information, the same for all three but for the two names. The
# numeric version is the project's (1.0.0.0); the templates that carry it
# are in src/build/.
set(PELLMORE_BUILD_DIR "${PROJECT_SOURCE_DIR}/src/build")
string(REPLACE "." ";" PELLMORE_VERSION_NUMERIC "${PROJECT_VERSION}")
set(PELLMORE_VERSION_TEXT "1.00")
set(PELLMORE_PRODUCT_NAME "Pellmore")
set(PELLMORE_COMPANY_NAME "Pellmore Project")
set(PELLMORE_LANGUAGE 0x0409)  # US English
set(PELLMORE_CODEPAGE 1200)    # Unicode
# Reverse-DNS prefix of the desktop entries, the icon and the metainfo: a
# program's entry is "${PELLMORE_ID_PREFIX}.<program>.desktop".
set(PELLMORE_ID_PREFIX "org.pellmore")
if(WIN32)
  enable_language(RC)
endif()

# pellmore_version_info(target variant): generates the variant's version
# information and adds it to the program: an ELF section ".pellmore.version"
# on Linux, a VERSIONINFO resource on Windows; and the name of the desktop
# entry that starts it (build/Identity.h). These objects are the only place
# where the variant's name reaches the code.
function(pellmore_version_info target variant)
  set(PELLMORE_INTERNAL_NAME "${variant}")
  set(PELLMORE_ORIGINAL_FILENAME "${variant}.exe")
  list(JOIN PELLMORE_VERSION_NUMERIC "." PELLMORE_VERSION_DOTTED)
  list(JOIN PELLMORE_VERSION_NUMERIC "," PELLMORE_VERSION_COMMAS)
  set(PELLMORE_DESKTOP_ID "${PELLMORE_ID_PREFIX}.${variant}")
  string(REGEX REPLACE "^${PELLMORE_PRODUCT_NAME}(.)" "${PELLMORE_PRODUCT_NAME} \\1" PELLMORE_SPOKEN_NAME "${variant}")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/version/${variant}")
  configure_file("${PELLMORE_BUILD_DIR}/Identity.cpp.in" "${dir}/Identity.cpp" @ONLY)
  target_sources(${target} PRIVATE "${dir}/Identity.cpp")
  if(WIN32)
    configure_file("${PELLMORE_BUILD_DIR}/VersionInfo.rc.in" "${dir}/VersionInfo.rc" @ONLY)
    target_sources(${target} PRIVATE "${dir}/VersionInfo.rc")
  else()
    configure_file("${PELLMORE_BUILD_DIR}/VersionInfo.cpp.in" "${dir}/VersionInfo.cpp" @ONLY)
    target_sources(${target} PRIVATE "${dir}/VersionInfo.cpp")
  endif()
endfunction()
