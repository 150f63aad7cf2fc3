# SPDX-License-Identifier: MIT
# PELLMORE_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer; the run-time checks of the program stay as they
# are beside them.
option(PELLMORE_SANITIZE "Build with ASan + UBSan" OFF)
if(PELLMORE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
