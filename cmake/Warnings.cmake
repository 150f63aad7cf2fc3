# SPDX-License-Identifier: MIT
# pellmore_warnings(target): the warning set every target of ours builds with.
# PELLMORE_WERROR turns them into errors; the ci presets, which scripts/test
# and so CI build, turn it on, so a change that warns does not pass.
option(PELLMORE_WERROR "Treat compiler warnings as errors" OFF)
function(pellmore_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
  if(PELLMORE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
