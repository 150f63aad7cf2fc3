// SPDX-License-Identifier: MIT
// Enter on a focused command button.
#pragma once

class QAbstractButton;

namespace pellmore::ui::widgets {

// Return or the keypad's Enter typed on the focused button clicks it, as
// Space does. The button stays no default button: Enter typed anywhere else
// in its window does not reach it.
void clickOnEnter(QAbstractButton* button);

}  // namespace pellmore::ui::widgets
