// SPDX-License-Identifier: MIT
// The window fonts of the program and their stand-ins on this system.
#pragma once

#include <span>

#include <QFont>

class QRadioButton;
class QWidget;

namespace pellmore::platform::qt {

// Maps the program's font names to faces that are installed here. Called
// once at start-up, before any window is made.
void registerFontSubstitutes();

// "MS Sans Serif" at the given size, regular.
QFont sansSerif(double pointSize);

// The stand-in faces are wider than the fonts the windows were laid out
// for: a label or option whose caption would be cut is drawn a little
// smaller until it fits its box.
void shrinkToFit(QWidget* widget);
// The same for an option group, whose members keep one size: that of the
// member that needs the smallest.
void shrinkGroupToFit(std::span<QRadioButton* const> group);

}  // namespace pellmore::platform::qt
