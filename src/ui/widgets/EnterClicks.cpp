// SPDX-License-Identifier: MIT
// Enter on a focused button clicks it.
#include "ui/widgets/EnterClicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace pellmore::ui::widgets {

namespace {

// Watches the key presses of the one button it belongs to.
class EnterClicks : public QObject {
public:
    explicit EnterClicks(QAbstractButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A held key clicks once, as a held Space does.
        if (!key->isAutoRepeat())
            button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void clickOnEnter(QAbstractButton* button) { button->installEventFilter(new EnterClicks(button)); }

}  // namespace pellmore::ui::widgets
