# SPDX-License-Identifier: MIT
# pellmore_harden(target variant): Debian's hardening flags, as
# dpkg-buildflags gives them with hardening=+all, for every shipped target
# but the sort routines: a stack protector for functions with arrays or
# address-taken locals, checked string and memory calls, and the whole
# relocation table read-only once loaded. Position-independent executables
# are GCC's default on Debian already.
#
# A Debian package build adds dpkg-buildflags' own to every target through
# CXXFLAGS and LDFLAGS (debian/rules); these are the same flags, so that a
# developer's build is hardened alike.
#
# The sort routines are compiled apart (src/sort/CMakeLists.txt) with their
# build's flags alone: what a run times is the code of its optimisation goal,
# and a canary in a routine would be part of it. The rest takes the flags at
# no measured cost to the timed code or to start-up.
#
# _FORTIFY_SOURCE needs optimised code, so the unoptimised build goes
# without it, and so do the sanitizer builds, whose own checks replace it:
# there it is undefined again, in case the builder's CPPFLAGS define it.
option(PELLMORE_HARDEN "Build with Debian's hardening flags (all code but the sort routines)" ON)
function(pellmore_harden target variant)
  if(NOT PELLMORE_HARDEN)
    return()
  endif()
  target_compile_options(${target} PRIVATE -fstack-protector-strong -Wformat -Werror=format-security)
  if(NOT "-O0" IN_LIST PELLMORE_FLAGS_${variant} AND NOT PELLMORE_SANITIZE)
    target_compile_definitions(${target} PRIVATE _FORTIFY_SOURCE=2)
  else()
    target_compile_options(${target} PRIVATE -U_FORTIFY_SOURCE)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
  endif()
endfunction()
