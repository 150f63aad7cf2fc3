# SPDX-License-Identifier: MIT
# Reads the top entry of debian/changelog, the one record of the package's
# version and date, which its maintainer writes once per revision:
#
#   PELLMORE_DEB_VERSION          the package's version, "1.00-3"
#   PELLMORE_SOURCE_DATE_EPOCH    the entry's time in seconds since 1970, or
#                                 SOURCE_DATE_EPOCH when the builder sets it
#                                 (dpkg-buildpackage sets the same)
#   PELLMORE_MAN_DATE             its month, "January 2027", for the manual
#                                 pages
#
# Every date in what the build makes comes from here, so two builds of one
# commit make the same files. Configuring refuses an entry for another
# version than the programs', and a maintainer (the entry's signer or
# debian/control's Maintainer) whose address stands in for a real one.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
set(changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
file(STRINGS "${changelog}" lines)
list(GET lines 0 top)
if(NOT top MATCHES "^pellmore \\(([^ )]+)-([0-9]+)\\) ")
  message(FATAL_ERROR "debian/changelog must start with an entry \"pellmore (VERSION-REVISION) ...\"")
elseif(NOT CMAKE_MATCH_1 STREQUAL PELLMORE_VERSION_TEXT)
  message(FATAL_ERROR "debian/changelog's top entry is for ${CMAKE_MATCH_1}, the programs are ${PELLMORE_VERSION_TEXT}")
endif()
set(PELLMORE_DEB_VERSION "${CMAKE_MATCH_1}-${CMAKE_MATCH_2}")

# The top entry's trailer: " -- Name <address>  Day, DD Mon YYYY HH:MM:SS +ZZZZ".
foreach(line IN LISTS lines)
  if(line MATCHES "^ -- (.+ <[^>]+>)  (.+)$")
    set(signer "${CMAKE_MATCH_1}")
    set(date "${CMAKE_MATCH_2}")
    break()
  endif()
endforeach()
if(NOT DEFINED signer)
  message(FATAL_ERROR "debian/changelog's top entry has no \" -- Name <address>  date\" line")
endif()

# A maintainer's address must reach someone: none at a reserved or example
# domain, nor the "you@your.domain" of a template.
file(STRINGS "${PROJECT_SOURCE_DIR}/debian/control" maintainer REGEX "^Maintainer: ")
string(REPLACE "Maintainer: " "" maintainer "${maintainer}")
foreach(who IN ITEMS "${signer}" "${maintainer}")
  if(NOT who MATCHES "<[^@> ]+@([^@> ]+)>$")
    message(FATAL_ERROR "debian/: \"${who}\" is not a name and a mail address")
  endif()
  string(TOLOWER "${CMAKE_MATCH_1}" domain)
  if(NOT domain MATCHES "\\." OR domain MATCHES "(^|\\.)(example|invalid|localhost|local|test)$"
     OR domain MATCHES "(^|\\.)example\\.(com|net|org)$" OR domain STREQUAL "your.domain")
    message(FATAL_ERROR "debian/: the maintainer \"${who}\" has a placeholder address; give the package a"
                        " maintainer's real one (debian/control, and dch for debian/changelog)")
  endif()
endforeach()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(PELLMORE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND env LC_ALL=C date -u -d "${date}" +%s OUTPUT_VARIABLE PELLMORE_SOURCE_DATE_EPOCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND env LC_ALL=C date -u -d "@${PELLMORE_SOURCE_DATE_EPOCH}" "+%B %Y" OUTPUT_VARIABLE PELLMORE_MAN_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(CMAKE_SCRIPT_MODE_FILE)
  # Run alone (cmake -P), by the test of the checks above.
  message(NOTICE "${PELLMORE_SOURCE_DATE_EPOCH} ${PELLMORE_MAN_DATE}")
else()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}" "${PROJECT_SOURCE_DIR}/debian/control")
endif()
