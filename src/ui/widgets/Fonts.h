// SPDX-License-Identifier: MIT
// The window fonts of the program and their stand-ins on this system.
#pragma once

#include <span>

#include <QFont>

class QWidget;

namespace pellmore::ui::widgets {

// Maps the program's font names to faces that are installed here. Called
// once at start-up, before any window is made.
void registerFontSubstitutes();

// "MS Sans Serif" at the given size, regular.
QFont sansSerif(double pointSize);

// The stand-in faces are wider than the fonts the windows were laid out
// for: a label or option whose caption would be cut is drawn a little
// smaller until it fits its box.
void shrinkToFit(QWidget* widget);
// The same for captions that belong together, which keep one size so that
// equal texts look equal: each starts from pointSize, and all take the size
// of the one that needs the smallest.
void fitTogether(std::span<QWidget* const> captions, double pointSize);

}  // namespace pellmore::ui::widgets
