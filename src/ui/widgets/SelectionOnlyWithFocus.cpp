// SPDX-License-Identifier: MIT
// A line edit shows its selection only while focused.
#include "ui/widgets/SelectionOnlyWithFocus.h"

#include <QEvent>
#include <QLineEdit>
#include <QPalette>

namespace pellmore::ui::widgets {

namespace {

// Swaps a line edit's palette between the one with its selection colours,
// while it has the focus, and one that draws selected text like the rest.
class SelectionOnlyWithFocus final : public QObject {
public:
    explicit SelectionOnlyWithFocus(QLineEdit* edit) : QObject(edit), focused_(edit->palette()) {
        unfocused_ = focused_;
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            unfocused_.setColor(group, QPalette::Highlight, focused_.color(group, QPalette::Base));
            unfocused_.setColor(group, QPalette::HighlightedText, focused_.color(group, QPalette::Text));
        }
        edit->setPalette(edit->hasFocus() ? focused_ : unfocused_);
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            static_cast<QWidget*>(watched)->setPalette(event->type() == QEvent::FocusIn ? focused_ : unfocused_);
        return false;
    }

private:
    QPalette focused_, unfocused_;
};

}  // namespace

void showSelectionOnlyWithFocus(QLineEdit* edit) { new SelectionOnlyWithFocus(edit); }

}  // namespace pellmore::ui::widgets
