# SPDX-License-Identifier: MIT
# Run by cpack once the package's files are staged: refuses to make a
# package that would lack its computed dependencies, a manual page or a
# maintainer, and names what to install or set. Without dpkg-shlibdeps CPack
# itself would only print a note and leave every library out of Depends.
set(tools "")
foreach(tool IN ITEMS "dpkg-shlibdeps;dpkg-dev" "file;file" "dpkg-deb;dpkg")
  list(GET tool 0 program)
  list(GET tool 1 package)
  find_program(found_${program} ${program})
  if(NOT found_${program})
    list(APPEND tools "${program} (Debian package ${package})")
  endif()
endforeach()
# Tools the build looked for when it was configured.
list(APPEND tools ${CPACK_PELLMORE_MISSING_TOOLS})

# Every program on the PATH has its manual page.
set(pages "")
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs RELATIVE "${root}/bin" "${root}/bin/*")
foreach(program IN LISTS programs)
  if(NOT EXISTS "${root}/share/man/man1/${program}.1.gz")
    list(APPEND pages "${program}")
  endif()
endforeach()

# The package's own change log is signed by the maintainer it names; a
# build made before the maintainer was set holds another signature.
set(signed TRUE)
if(CPACK_PELLMORE_MAINTAINER)
  execute_process(COMMAND gzip -dc "${root}/share/doc/pellmore/changelog.Debian.gz" OUTPUT_VARIABLE changelog)
  string(FIND "${changelog}" " -- ${CPACK_PELLMORE_MAINTAINER}  " at)
  if(at EQUAL -1)
    set(signed FALSE)
  endif()
endif()

set(problems "")
if(tools)
  list(JOIN tools ", " names)
  string(APPEND problems "It needs ${names}: install what packaging needs with"
                         " \"scripts/setup-deps package\", then configure and build again.\n")
endif()
if(pages)
  list(JOIN pages ", " names)
  string(APPEND problems "The manual page of ${names} was not built.\n")
endif()
if(NOT CPACK_PELLMORE_MAINTAINER)
  string(APPEND problems "It has no maintainer: export DEBFULLNAME and DEBEMAIL (your name and mail"
                         " address) before configuring, or configure with -DPELLMORE_PACKAGE_MAINTAINER=\"Name <address>\".\n")
endif()
if(NOT signed)
  string(APPEND problems "Its change log was built for another maintainer than ${CPACK_PELLMORE_MAINTAINER}: build again.\n")
endif()
if(problems)
  message(FATAL_ERROR "The package cannot be made.\n${problems}")
endif()
