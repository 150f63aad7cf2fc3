# SPDX-License-Identifier: MIT
# cmake --install lays the programs out as a freedesktop program does:
#
#   lib/pellmore/            the programs side by side with a relative link
#                            to "Pellmore.dat", which each reads from its
#                            own folder
#   bin/                     a relative link to each program that users start
#   share/applications/      a desktop entry per windowed program
#   share/icons/hicolor/     the icon in every size
#   share/metainfo/          the AppStream component that names them all
#   share/man/man1/          a manual page per program, gzipped
#   share/bash-completion/   the series tool's bash completion
#   share/pellmore/          "Pellmore.dat", the same on every architecture
#   share/doc/pellmore/      the licence (Debian's copyright format) and the
#                            history, gzipped (the Debian package leaves
#                            these to debhelper)
#
# The functions below are the rules for one program each; src/ calls them
# for the three windowed programs, and a new program needs one call each.
include(GNUInstallDirs)

# Every rule lands in this component, so a test can install the whole tree
# with "--component pellmore": cmake then writes install_manifest_pellmore.txt
# and leaves the install_manifest.txt of a real install as it was.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME pellmore)

# A folder of the programs' own rather than GNUInstallDirs' LIBDIR, which is
# the multiarch library folder under /usr and lib/ under any other prefix.
set(PELLMORE_INSTALL_DIR "lib/pellmore" CACHE STRING "Folder under the prefix that receives the programs and their data file")
# The data file, apart from the programs: it is the same on every
# architecture, so the Debian package ships it in pellmore-data.
set(PELLMORE_DATA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/pellmore")
option(PELLMORE_INSTALL_STRIPPED "Install the programs without their symbols" ON)
option(PELLMORE_INSTALL_DOCS "Install the licence and the change logs under share/doc/pellmore" ON)
# Addresses the project publishes; the metainfo names each only once set.
set(PELLMORE_HOMEPAGE_URL "" CACHE STRING "Web address of the project's home page, for the metainfo and the package")
set(PELLMORE_SCREENSHOT_URL "" CACHE STRING "Web address of a screenshot of the main window, for the metainfo")
set(PELLMORE_WATCH_SCREENSHOT_URL "" CACHE STRING "Web address of a screenshot of pellmore-watch, for its metainfo")
set(PELLMORE_HOMEPAGE "${PELLMORE_HOMEPAGE_URL}")
set(PELLMORE_GENERATED_DIR "${CMAKE_BINARY_DIR}/packaging")
include(DebianChangelog)
# Named after the package, as Debian wants, not after the project.
set(PELLMORE_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/pellmore")

# Symbols are kept in the build tree (the code-size report reads them) and
# dropped from the installed programs; the Debian package installs them
# whole, and dh_strip moves the symbols into pellmore-dbgsym.
if(PELLMORE_INSTALL_STRIPPED)
  install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
endif()

# The folders the install lays out, with every parent below the prefix.
# Before anything is installed, the install notes which of them it is about
# to create, so that the uninstall target (Uninstall.cmake) removes those
# again once they are empty, and only those. A rule that installs into a
# new folder adds it here (the test build.Uninstall finds one left behind).
set(PELLMORE_INSTALL_FOLDERS "${CMAKE_INSTALL_BINDIR}" "${PELLMORE_INSTALL_DIR}" "${PELLMORE_DATA_INSTALL_DIR}"
                             "${CMAKE_INSTALL_DATADIR}/applications"
                             "${CMAKE_INSTALL_DATADIR}/metainfo" "${CMAKE_INSTALL_MANDIR}/man1" "${PELLMORE_DOC_DIR}"
                             "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
foreach(size IN LISTS PELLMORE_ICON_SIZES)
  list(APPEND PELLMORE_INSTALL_FOLDERS "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
set(folders "")
foreach(folder IN LISTS PELLMORE_INSTALL_FOLDERS)
  while(folder AND NOT folder STREQUAL ".")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
install(CODE "set(PELLMORE_INSTALL_FOLDERS \"${folders}\")\nset(PELLMORE_BUILD_DIR \"${CMAKE_BINARY_DIR}\")")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/NoteInstallFolders.cmake")

# pellmore_gzip(target input output): target gzips input to output at build
# time, as Debian wants documentation: best compression, no name or date.
function(pellmore_gzip target input output)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh "${input}" "${output}"
    DEPENDS "${input}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()

# pellmore_install_link(folder goal): installs into folder a relative link,
# named as goal's file, to goal (a path under the prefix), so that the tree
# still holds together wherever the prefix is.
function(pellmore_install_link folder goal)
  get_filename_component(name "${goal}" NAME)
  file(RELATIVE_PATH target "/${folder}" "/${goal}")
  set(link "${PELLMORE_GENERATED_DIR}/links/${folder}/${name}")
  file(MAKE_DIRECTORY "${PELLMORE_GENERATED_DIR}/links/${folder}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  install(FILES "${link}" DESTINATION "${folder}")
endfunction()

# pellmore_install_program(target [NO_LINK] [OWN_COMPONENT]): installs the
# program beside the data file and, unless NO_LINK (a helper that only other
# programs start), a relative link to it in bin/ under the same name, by
# which it starts and still finds its folder. The metainfo's component names
# the link, unless the program is a component of its own (OWN_COMPONENT).
function(pellmore_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_LINK;OWN_COMPONENT" "" "")
  install(TARGETS ${target} RUNTIME DESTINATION "${PELLMORE_INSTALL_DIR}")
  if(arg_NO_LINK)
    return()
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  pellmore_install_link("${CMAKE_INSTALL_BINDIR}" "${PELLMORE_INSTALL_DIR}/${name}")
  set_property(GLOBAL APPEND PROPERTY PELLMORE_PROGRAMS_ON_PATH ${name})
  if(NOT arg_OWN_COMPONENT)
    set_property(GLOBAL APPEND PROPERTY PELLMORE_LINKED_PROGRAMS ${name})
  endif()
endfunction()

# pellmore_install_man_page(target page): gzips the section-1 page and
# installs it.
function(pellmore_install_man_page target page)
  pellmore_gzip(${target} "${page}" "${page}.gz")
  install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endfunction()

# pellmore_help2man_page(target summary): the program's section-1 manual
# page, made by help2man from its --help and --version (which gives its
# COPYRIGHT), with the SEE ALSO section of an include file written once
# every program is known (below). summary is the one-line description of the
# page's NAME section. An option's list of values is laid out as its own.
function(pellmore_help2man_page target summary)
  find_program(PELLMORE_HELP2MAN help2man)
  if(NOT PELLMORE_HELP2MAN)
    # The Debian package build-depends on it; a developer's build goes on.
    message(STATUS "help2man not found: no manual page for ${target}")
    return()
  endif()
  set(page "${PELLMORE_GENERATED_DIR}/man/${target}.1")
  set(include "${PELLMORE_GENERATED_DIR}/man/${target}.h2m")
  set_property(GLOBAL APPEND PROPERTY PELLMORE_HELP2MAN_PROGRAMS ${target})
  # Dated by the change log, as the hand-written pages are.
  add_custom_command(
    OUTPUT "${page}"
    COMMAND "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=${PELLMORE_SOURCE_DATE_EPOCH} "${PELLMORE_HELP2MAN}"
            --no-info --section=1 "--name=${summary}" "--include=${include}" "--output=${page}" $<TARGET_FILE:${target}>
    COMMAND perl "${PROJECT_SOURCE_DIR}/cmake/NestValueLists.pl" "${page}"
    DEPENDS ${target} "${include}" "${PROJECT_SOURCE_DIR}/cmake/NestValueLists.pl"
    VERBATIM)
  pellmore_install_man_page(${target}_man "${page}")
endfunction()

# pellmore_see_also(out program): the SEE ALSO lines of program's page: every
# other program on the PATH, the windowed ones first.
function(pellmore_see_also out program)
  get_property(others GLOBAL PROPERTY PELLMORE_PROGRAMS_ON_PATH)
  list(REMOVE_ITEM others ${program})
  list(TRANSFORM others APPEND " (1)")
  list(TRANSFORM others PREPEND ".BR ")
  list(JOIN others ",\n" lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# pellmore_window_program(variant): a windowed program: installed with its
# link, its desktop entry (named after the program's identity, which the
# program hands to Qt) and its hand-written manual page, written once every
# program is known (see below).
function(pellmore_window_program variant)
  pellmore_install_program(${variant})

  set(PELLMORE_NAME ${variant})
  set(PELLMORE_GOAL "${PELLMORE_GOAL_${variant}}")
  set(PELLMORE_ICON_NAME "${PELLMORE_APP_ID}")
  set(entry "${PELLMORE_GENERATED_DIR}/applications/${PELLMORE_ID_PREFIX}.${variant}.desktop")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/pellmore.desktop.in" "${entry}" @ONLY)
  install(FILES "${entry}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  set_property(GLOBAL APPEND PROPERTY PELLMORE_DESKTOP_IDS "${PELLMORE_ID_PREFIX}.${variant}.desktop")
  set_property(GLOBAL APPEND PROPERTY PELLMORE_WINDOW_PROGRAMS ${variant})
endfunction()

# The pages that need every program known: a windowed program's, from its
# template, and the SEE ALSO of each help2man page.
function(pellmore_write_man_pages)
  get_property(windowed GLOBAL PROPERTY PELLMORE_WINDOW_PROGRAMS)
  foreach(variant IN LISTS windowed)
    set(PELLMORE_NAME ${variant})
    set(PELLMORE_GOAL "${PELLMORE_GOAL_${variant}}")
    string(TOUPPER "${variant}" PELLMORE_NAME_UPPER)
    pellmore_see_also(PELLMORE_SEE_ALSO ${variant})
    set(page "${PELLMORE_GENERATED_DIR}/man/${variant}.1")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/pellmore.1.in" "${page}" @ONLY)
    pellmore_install_man_page(${variant}_man "${page}")
  endforeach()
  get_property(tools GLOBAL PROPERTY PELLMORE_HELP2MAN_PROGRAMS)
  foreach(tool IN LISTS tools)
    pellmore_see_also(seeAlso ${tool})
    file(CONFIGURE OUTPUT "${PELLMORE_GENERATED_DIR}/man/${tool}.h2m" CONTENT "[SEE ALSO]\n${seeAlso}\n" @ONLY)
  endforeach()
endfunction()

# pellmore_web_elements(out caption screenshot): a metainfo component's home
# page and screenshot elements, for the addresses a packager has set only: a
# software centre shows a broken image for a screenshot that does not load.
function(pellmore_web_elements out caption screenshot)
  set(elements "")
  if(PELLMORE_HOMEPAGE)
    string(APPEND elements "  <url type=\"homepage\">${PELLMORE_HOMEPAGE}</url>\n")
  endif()
  if(screenshot)
    string(APPEND elements "  <screenshots>\n    <screenshot type=\"default\">\n      <caption>${caption}</caption>\n"
                           "      <image>${screenshot}</image>\n    </screenshot>\n  </screenshots>\n")
  endif()
  set(${out} "${elements}" PARENT_SCOPE)
endfunction()

# The metainfo names every program with a link and every desktop entry, so
# it is written once all of them are known, at the end of the top folder.
function(pellmore_write_metainfo)
  get_property(programs GLOBAL PROPERTY PELLMORE_LINKED_PROGRAMS)
  get_property(entries GLOBAL PROPERTY PELLMORE_DESKTOP_IDS)
  list(TRANSFORM programs PREPEND "    <binary>")
  list(TRANSFORM programs APPEND "</binary>")
  list(JOIN programs "\n" PELLMORE_BINARIES)
  list(TRANSFORM entries PREPEND "  <launchable type=\"desktop-id\">")
  list(TRANSFORM entries APPEND "</launchable>")
  list(JOIN entries "\n" PELLMORE_LAUNCHABLES)
  set(goals "")
  foreach(variant IN LISTS PELLMORE_VARIANTS)
    list(APPEND goals "${variant} (${PELLMORE_GOAL_${variant}})")
  endforeach()
  list(JOIN goals ", " PELLMORE_PROGRAM_LIST)
  pellmore_web_elements(PELLMORE_WEB_ELEMENTS "The main window after a Quicksort run" "${PELLMORE_SCREENSHOT_URL}")
  set(metainfo "${PELLMORE_GENERATED_DIR}/${PELLMORE_APP_ID}.metainfo.xml")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/pellmore.metainfo.xml.in" "${metainfo}" @ONLY)
  install(FILES "${metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endfunction()

if(PELLMORE_BUILD_GUI)
  install(FILES "${PELLMORE_DATA_FILE}" DESTINATION "${PELLMORE_DATA_INSTALL_DIR}")
  pellmore_install_link("${PELLMORE_INSTALL_DIR}" "${PELLMORE_DATA_INSTALL_DIR}/Pellmore.dat")
  foreach(size IN LISTS PELLMORE_ICON_SIZES)
    install(FILES "${PELLMORE_ICON_THEME_DIR}/${size}x${size}/apps/${PELLMORE_APP_ID}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  cmake_language(DEFER CALL pellmore_write_metainfo)
  cmake_language(DEFER CALL pellmore_write_man_pages)

  # The documentation folder is Debian's: the licence as its copyright file,
  # the history as changelog.gz and the package's own as changelog.Debian.gz,
  # all three from the sources as they stand.
  if(PELLMORE_INSTALL_DOCS)
    set(doc "${PELLMORE_GENERATED_DIR}/doc")
    pellmore_gzip(pellmore_changelog "${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${doc}/changelog.gz")
    pellmore_gzip(pellmore_debian_changelog "${PROJECT_SOURCE_DIR}/debian/changelog" "${doc}/changelog.Debian.gz")
    install(FILES "${PROJECT_SOURCE_DIR}/debian/copyright" "${doc}/changelog.gz" "${doc}/changelog.Debian.gz"
            DESTINATION "${PELLMORE_DOC_DIR}")
  endif()
endif()

# cmake --build <dir> --target uninstall: removes what the last cmake
# --install of this build put in place.
add_custom_target(uninstall COMMAND "${CMAKE_COMMAND}" "-DBUILD_DIR=${CMAKE_BINARY_DIR}" -P
                                    "${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake" VERBATIM)
