# SPDX-License-Identifier: MIT
# cmake --install lays the programs out as a freedesktop program does:
#
#   lib/pellmore/            the programs side by side with "Pellmore.dat",
#                            which each reads from its own folder
#   bin/                     a relative link to each program that users start
#   share/applications/      a desktop entry per windowed program
#   share/icons/hicolor/     the icon in every size
#   share/metainfo/          the AppStream component that names them all
#   share/man/man1/          a manual page per program, gzipped
#   share/bash-completion/   the series tool's bash completion
#   share/doc/pellmore/      the licence (Debian's copyright format) and the
#                            history, gzipped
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
set(PELLMORE_MAINTAINER "Pellmore Project <maintainers@example.org>" CACHE STRING
    "Maintainer of the Debian package, name and mail address")
set(PELLMORE_HOMEPAGE "https://pellmore.example.org" CACHE STRING
    "Web address of the project, without a final slash; the metainfo's screenshot lies below it")
set(PELLMORE_GENERATED_DIR "${CMAKE_BINARY_DIR}/packaging")
# Named after the package, as Debian wants, not after the project.
set(PELLMORE_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/pellmore")

# Symbols are kept in the build tree (the code-size report reads them) and
# dropped from the installed programs.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")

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
  file(RELATIVE_PATH goal "/${CMAKE_INSTALL_BINDIR}" "/${PELLMORE_INSTALL_DIR}/${name}")
  set(link "${PELLMORE_GENERATED_DIR}/bin/${name}")
  file(MAKE_DIRECTORY "${PELLMORE_GENERATED_DIR}/bin")
  file(CREATE_LINK "${goal}" "${link}" SYMBOLIC)
  install(FILES "${link}" DESTINATION "${CMAKE_INSTALL_BINDIR}")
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
# page, made by help2man from its --help and --version. summary is the
# one-line description of the page's NAME section.
function(pellmore_help2man_page target summary)
  find_program(PELLMORE_HELP2MAN help2man)
  if(NOT PELLMORE_HELP2MAN)
    message(STATUS "help2man not found: no manual page for ${target}")
    return()
  endif()
  set(page "${PELLMORE_GENERATED_DIR}/man/${target}.1")
  add_custom_command(
    OUTPUT "${page}"
    COMMAND "${PELLMORE_HELP2MAN}" --no-info --section=1 "--name=${summary}" "--output=${page}"
            $<TARGET_FILE:${target}>
    DEPENDS ${target}
    VERBATIM)
  pellmore_install_man_page(${target}_man "${page}")
endfunction()

# pellmore_window_program(variant): a windowed program: installed with its
# link, its desktop entry (named after the program's identity, which the
# program hands to Qt) and its hand-written manual page.
function(pellmore_window_program variant)
  pellmore_install_program(${variant})

  set(PELLMORE_NAME ${variant})
  set(PELLMORE_GOAL "${PELLMORE_GOAL_${variant}}")
  set(PELLMORE_ICON_NAME "${PELLMORE_APP_ID}")
  set(entry "${PELLMORE_GENERATED_DIR}/applications/${PELLMORE_ID_PREFIX}.${variant}.desktop")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/pellmore.desktop.in" "${entry}" @ONLY)
  install(FILES "${entry}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  set_property(GLOBAL APPEND PROPERTY PELLMORE_DESKTOP_IDS "${PELLMORE_ID_PREFIX}.${variant}.desktop")

  string(TOUPPER "${variant}" PELLMORE_NAME_UPPER)
  set(others ${PELLMORE_VARIANTS})
  list(REMOVE_ITEM others ${variant})
  list(TRANSFORM others APPEND " (1)")
  list(TRANSFORM others PREPEND ".BR ")
  list(JOIN others ",\n" PELLMORE_SEE_ALSO)
  set(page "${PELLMORE_GENERATED_DIR}/man/${variant}.1")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/pellmore.1.in" "${page}" @ONLY)
  pellmore_install_man_page(${variant}_man "${page}")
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
  set(metainfo "${PELLMORE_GENERATED_DIR}/${PELLMORE_APP_ID}.metainfo.xml")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/pellmore.metainfo.xml.in" "${metainfo}" @ONLY)
  install(FILES "${metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endfunction()

if(PELLMORE_BUILD_GUI)
  install(FILES "${PELLMORE_DATA_FILE}" DESTINATION "${PELLMORE_INSTALL_DIR}")
  foreach(size IN LISTS PELLMORE_ICON_SIZES)
    install(FILES "${PELLMORE_ICON_THEME_DIR}/${size}x${size}/apps/${PELLMORE_APP_ID}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  cmake_language(DEFER CALL pellmore_write_metainfo)

  # The documentation folder is Debian's: the licence as its copyright file,
  # the history as changelog.gz and the package's own as changelog.Debian.gz.
  set(PELLMORE_DEB_VERSION "${PELLMORE_VERSION_TEXT}-1")
  set(doc "${PELLMORE_GENERATED_DIR}/doc")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in" "${doc}/changelog.Debian" @ONLY)
  pellmore_gzip(pellmore_changelog "${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${doc}/changelog.gz")
  pellmore_gzip(pellmore_debian_changelog "${doc}/changelog.Debian" "${doc}/changelog.Debian.gz")
  # The licence's terms, from "Permission" on, as the copyright file's
  # licence paragraph: each line indented, an empty one written " .".
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" terms)
  string(FIND "${terms}" "Permission" start)
  string(SUBSTRING "${terms}" ${start} -1 terms)
  string(STRIP "${terms}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " PELLMORE_LICENSE_TEXT " ${terms}")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${doc}/copyright" @ONLY)
  install(FILES "${doc}/copyright" "${doc}/changelog.gz" "${doc}/changelog.Debian.gz"
          DESTINATION "${PELLMORE_DOC_DIR}")
endif()
