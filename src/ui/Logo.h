// The program's pictures, drawn in code: the logo beside the title and the
// window icon. Both show bars being put in order.
#pragma once

#include <QIcon>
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

// The 32 x 32 icon, in colours of the 16-colour palette.
QIcon programIcon();

}  // namespace pellmore::ui
