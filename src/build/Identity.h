// SPDX-License-Identifier: MIT
// What the desktop knows the running program by. Each program's build
// generates the definition from src/build/Identity.cpp.in.
#pragma once

namespace pellmore::build {

// The name of the desktop entry that starts this program, without
// ".desktop"; the same name as the installed entry's file.
const char* desktopFileName();

// The program's name as a screen reader says it, the build spelt apart from
// the product: "Pellmore FAST" for PellmoreFAST.
const char* spokenName();

}  // namespace pellmore::build
