// The window fonts of the program and their stand-ins on this system.
#pragma once

#include <QFont>

namespace pellmore::platform::qt {

// Maps the program's font names to faces that are installed here. Called
// once at start-up, before any window is made.
void registerFontSubstitutes();

// "MS Sans Serif" at the given size, regular.
QFont sansSerif(double pointSize);

}  // namespace pellmore::platform::qt
