// SPDX-License-Identifier: MIT
// The control adapters over widgets, found by the name and Tag `markControl`
// gives them.
#include "platform/qt/QtControls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>

namespace pellmore::platform::qt {

// Setting the property, whatever its text, makes it valid, and that is what QtWindow::controls()
// tests; a widget that never came through here is left out of its list.
void markControl(QWidget* widget, const char* name, const char* tag) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setProperty("Tag", QString::fromLatin1(tag));
}

// The base class holds its widget by QPointer, which turns null when Qt destroys the widget, so
// name() and tag() then give an empty string and enabled() gives false.
std::string QtControl::name() const { return widget_ ? widget_->objectName().toStdString() : std::string(); }
std::string QtControl::tag() const {
    return widget_ ? widget_->property("Tag").toString().toStdString() : std::string();
}
bool QtControl::enabled() const { return widget_ && widget_->isEnabled(); }
void QtControl::setEnabled(bool on) {
    if (widget_)
        widget_->setEnabled(on);
}
void QtControl::setFocus() {
    if (!widget_)
        return;
    // Read before the move: afterwards, a control that already had the focus could not be told
    // from one that has just received it.
    QWidget* before = QApplication::focusWidget();
    // As after a move by the keyboard, the control draws its focus mark.
    widget_->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    widget_->setFocus(Qt::OtherFocusReason);
    // True only when the focus was elsewhere and has now arrived here, the case in which Qt sends
    // the focus-in itself.
    const bool delivered = before != widget_ && QApplication::focusWidget() == widget_;
    // A disabled control cannot take the focus, so its handler is not run in place of the missing
    // event either.
    if (!delivered && widget_->isEnabled() && focusHandler_)
        focusHandler_();
}

QtLineBox::QtLineBox(QLineEdit* edit) : QtControl(edit), edit_(edit) {}
std::string QtLineBox::text() const { return edit_->text().toStdString(); }
void QtLineBox::setText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }
// QLineEdit gives -1 as the selection start when nothing is selected, so the caret position stands
// in for it.
int QtLineBox::selStart() const { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }
int QtLineBox::selLength() const { return edit_->selectionLength(); }
void QtLineBox::setSelStart(int start) { edit_->setCursorPosition(start); }
// The selection keeps its present start, so set the start first: setSelStart(2) then
// setSelLength(3) selects positions 2 to 5.
void QtLineBox::setSelLength(int length) { edit_->setSelection(selStart(), length); }
std::string QtLineBox::selText() const { return edit_->selectedText().toStdString(); }

QtMultiLineBox::QtMultiLineBox(QPlainTextEdit* edit) : QtControl(edit), edit_(edit) {}
std::string QtMultiLineBox::text() const { return edit_->toPlainText().toStdString(); }
void QtMultiLineBox::setText(const std::string& text) {
    const QString next = QString::fromStdString(text);
    const QString shown = edit_->toPlainText();
    // A text that only grows, as a preview does value by value, is added to
    // at its end: the box lays out, and tells screen readers, only what is new.
    if (!shown.isEmpty() && next.size() > shown.size() && next.startsWith(shown)) {
        // A cursor of its own does the insertion. With "1, 2" shown and "1, 2, 3" asked for, only
        // ", 3" is inserted.
        QTextCursor end(edit_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(next.sliced(shown.size()));
        return;
    }
    // Reached for a first text, and for one that is shorter, equal or different at the front; the
    // whole document is replaced.
    edit_->setPlainText(next);
}
int QtMultiLineBox::selStart() const { return edit_->textCursor().selectionStart(); }
int QtMultiLineBox::selLength() const {
    QTextCursor c = edit_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}
void QtMultiLineBox::setSelStart(int start) {
    QTextCursor c = edit_->textCursor();
    c.setPosition(start);
    // textCursor() returns a copy, so the move has no effect on the box until the cursor is set
    // back.
    edit_->setTextCursor(c);
}
void QtMultiLineBox::setSelLength(int length) {
    QTextCursor c = edit_->textCursor();
    int start = c.selectionStart();
    // The first move drops any old selection and puts the anchor at start; the second keeps that
    // anchor and extends. Start 4 and length 3 give anchor 4, position 7.
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}
std::string QtMultiLineBox::selText() const { return edit_->textCursor().selectedText().toStdString(); }

QtLabel::QtLabel(QLabel* label) : QtControl(label), label_(label) {}
std::string QtLabel::caption() const { return label_->text().toStdString(); }
void QtLabel::setCaption(const std::string& caption) { label_->setText(QString::fromStdString(caption)); }

QtOption::QtOption(QRadioButton* button) : QtControl(button), button_(button) {}
bool QtOption::value() const { return button_->isChecked(); }
void QtOption::select() { button_->setChecked(true); }

// repaint() paints before it returns, where update() would wait for the event loop.
void QtWindow::repaintNow() { window_->repaint(); }

std::vector<Control*> QtWindow::controls() {
    std::vector<Control*> all;
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        if (!widget->property("Tag").isValid())
            continue;  // a widget's own parts, not a control
        // Indexing adds an empty entry for a widget not met before, which the test below fills; a
        // bound adapter is kept. Bind before calling this, because a later bind() destroys the
        // plain adapter whose pointer was handed out.
        auto& adapter = adapters_[widget];
        if (!adapter)
            adapter = std::make_unique<QtControl>(widget);
        all.push_back(adapter.get());
    }
    return all;
}

}  // namespace pellmore::platform::qt
