// SPDX-License-Identifier: MIT
#include "support/FakeControls.h"

#include <algorithm>

namespace pellmore::fakes {

// Carries out the state changes of the fake controls and then calls the optional callbacks, so a
// handler sees the new state. The text box keeps its selection inside the text throughout.
std::vector<std::string>* FakeControl::focusLog = nullptr;

void FakeControl::setFocus() {
    if (focusLog)
        focusLog->push_back(name_);
    if (onFocus)
        onFocus();
}

void FakeTextBox::setText(const std::string& text) {
    text_ = text;
    // A start of 5 becomes 3 when the new text is "abc".
    selStart_ = std::min<int>(selStart_, static_cast<int>(text_.size()));
    selLength_ = 0;
    history.push_back(text);
}

void FakeTextBox::setSelStart(int start) {
    selStart_ = std::clamp(start, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
}

void FakeTextBox::setSelLength(int length) {
    // The limit depends on the start, so set the start first.
    selLength_ = std::clamp(length, 0, static_cast<int>(text_.size()) - selStart_);
}

std::string FakeTextBox::selText() const {
    return text_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
}

void FakeOption::select() {
    for (FakeOption* other : group)
        if (other != this)
            other->value_ = false;
    // The options cleared above do not run their own onClick.
    value_ = true;
    if (onClick)
        onClick();
}

void FakeWindow::repaintNow() {
    ++repaints;
    if (onRepaint)
        onRepaint();
}

}  // namespace pellmore::fakes
