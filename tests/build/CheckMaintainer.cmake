# SPDX-License-Identifier: MIT
# Configuring reads debian/changelog's top entry and refuses a maintainer
# whose address stands in for a real one: DebianChangelog.cmake is run on a
# small fixture of debian/changelog and debian/control per case, and must
# fail for each placeholder and pass for a real address, giving the entry's
# date as the build's date.
#
#   cmake -DMODULE=.../DebianChangelog.cmake -DWORK_DIR=... -P CheckMaintainer.cmake

cmake_minimum_required(VERSION 3.25)

# check(expect signer maintainer): expect is "ok" or "refused".
function(check expect signer maintainer)
  set(dir "${WORK_DIR}/case")
  file(REMOVE_RECURSE "${dir}")
  file(WRITE "${dir}/debian/changelog"
       "pellmore (1.00-3) unstable; urgency=medium\n\n  * An entry.\n\n -- ${signer}  Fri, 01 Jan 2027 20:50:00 +0000\n")
  file(WRITE "${dir}/debian/control" "Source: pellmore\nMaintainer: ${maintainer}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=SOURCE_DATE_EPOCH "${CMAKE_COMMAND}"
                          "-DPROJECT_SOURCE_DIR=${dir}" -DPELLMORE_VERSION_TEXT=1.00 -P "${MODULE}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "ok" AND NOT rc EQUAL 0)
    message(SEND_ERROR "\"${signer}\" / \"${maintainer}\" was refused: ${err}")
  elseif(expect STREQUAL "ok" AND NOT err MATCHES "1798836600 January 2027")
    message(SEND_ERROR "the entry's date was not read: ${err}")
  elseif(expect STREQUAL "refused" AND rc EQUAL 0)
    message(SEND_ERROR "\"${signer}\" / \"${maintainer}\" was taken")
  elseif(expect STREQUAL "refused" AND NOT err MATCHES "placeholder|not a name and a mail address|has no \" -- Name <address>")
    message(SEND_ERROR "\"${signer}\" / \"${maintainer}\" was refused for another reason: ${err}")
  endif()
endfunction()

set(real "Pellmore Project <maintainers@pellmore.org>")
check(ok "${real}" "${real}")
foreach(placeholder "Your Name <you@your.domain>" "A Tester <test-build@pellmore.invalid>" "A <a@example.org>"
                    "A <a@mail.example.com>" "A <a@host.example>" "A <a@localhost>" "A <a@build.local>" "A <a@box>"
                    "No Address")
  check(refused "${placeholder}" "${real}")
  check(refused "${real}" "${placeholder}")
endforeach()
