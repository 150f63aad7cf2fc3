// SPDX-License-Identifier: MIT
// What a screen reader learns beyond the names and roles Qt gives the
// controls: the role of a widget whose kind Qt cannot tell (a top-level
// window, a picture), and results that appear without a move of the focus.
#pragma once

#include <QAccessible>
#include <QTimer>
#include <QWidget>

namespace pellmore::ui {

// Gives widget an accessible role of its own. Call it before anything asks
// for the widget's accessible interface, which is made once and kept.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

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

    // Tells text once the moment has passed; a newer text replaces it.
    void announce(const QString& text);

private:
    QTimer delay_;
};

}  // namespace pellmore::ui
