// SPDX-License-Identifier: MIT
// What a screen reader learns of the watch window's choices beyond what Qt
// tells: a combo box's current text as its value, and the speed slider's
// position as the rate it stands for.
#pragma once

class QComboBox;
class QSlider;

namespace pellmore::watch::qt {

// The combo box offers its current text through a text interface, where a
// screen reader looks for a combo box's value, and tells each change of it
// as a text change, which a screen reader speaks while the box has the
// focus. Its name stays its label's.
void exposeComboValue(QComboBox* combo);

// The slider's value, for a screen reader, is the rate its position stands
// for: ten to the power of the position over positionsPerDecade.
void exposeRate(QSlider* slider, int positionsPerDecade);

}  // namespace pellmore::watch::qt
