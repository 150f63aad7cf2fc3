// SPDX-License-Identifier: MIT
// A line edit that shows its selection as a classic text box does.
#pragma once

class QLineEdit;

namespace pellmore::ui::widgets {

// Like a classic text box, the edit shows its selection only while it has
// the focus; the text stays selected all the same. Call it once its colours
// are set.
void showSelectionOnlyWithFocus(QLineEdit* edit);

}  // namespace pellmore::ui::widgets
