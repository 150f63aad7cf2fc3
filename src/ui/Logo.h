// SPDX-License-Identifier: MIT
// The program's pictures, drawn in code: the logo beside the title and the
// window icon. Both show bars being put in order.
#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>

namespace pellmore::ui {

// A borderless picture box that draws the logo to fit its size.
class Logo : public QWidget {
    Q_OBJECT

public:
    explicit Logo(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The icon: the logo's bars in colours of the 16-colour palette, drawn
// without smoothing on a transparent square of side size.
QImage programIconImage(int size);
// The window icon, 32 x 32.
QIcon programIcon();

}  // namespace pellmore::ui
