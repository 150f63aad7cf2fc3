// SPDX-License-Identifier: MIT
// What a screen reader learns beyond the names and roles Qt gives the
// controls: the role of a widget whose kind Qt cannot tell (a top-level
// window, a picture), the new state of an option its access key selects, and
// results that appear without a move of the focus.
#pragma once

#include <QAccessible>
#include <QTimer>
#include <QWidget>

class QAbstractButton;

namespace pellmore::ui {

// Gives widget an accessible role of its own. Call it before anything asks
// for the widget's accessible interface, which is made once and kept.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// The access key of option selects it at once and then gives it the focus.
// Qt's own order (focus, then the check a click animation later) lets a
// screen reader speak the option as it was before the key.
void selectBeforeFocusOnAccessKey(QAbstractButton* option);

// While it lives, a screen reader is not told of the caret and selection
// moves of one widget. For a focus-in handler that selects text: Qt tells of
// the move of the focus only after the handler, and a screen reader that
// hears of the selection first takes it for the move and reads only the
// selected text, without the box's name. The focus event that follows makes
// it read the box with its selection.
class QuietCaret {
public:
    explicit QuietCaret(QObject* widget);
    ~QuietCaret();
    QuietCaret(const QuietCaret&) = delete;
    QuietCaret& operator=(const QuietCaret&) = delete;

private:
    QObject* previous_;
};

// A view that shows where something else is, such as a list whose lit line
// follows a run, tells a screen reader of its current item and selection
// only while it has the focus itself; otherwise a screen reader takes each
// change for a move of the focus.
void quietUnlessFocused(QWidget* view);

// A notification of a window that screen readers speak each time it is
// shown. It has no size, so nothing on screen changes. It is shown a moment
// after it is asked for: a screen reader passes over what appears elsewhere
// than at the focus while it still has much to catch up on, such as the
// hundreds of changes a run makes to the preview boxes.
class Announcement : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDelayMs = 500;

    explicit Announcement(QWidget* window);

    // Tells text once the moment has passed; a newer text replaces it, and
    // until then a screen reader still finds the text told before.
    void announce(const QString& text);
    // Tells text at once, for a handler that keeps the thread until its end:
    // the text goes with the events, so a screen reader need not ask the
    // busy program for it.
    void announceNow(const QString& text);

private:
    void tell(const QString& text);

    QTimer delay_;
    QString pending_;
};

}  // namespace pellmore::ui
