// SPDX-License-Identifier: MIT
// The logo and the window icon, drawn in code.
#include "ui/Logo.h"

#include <array>

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace pellmore::ui {

namespace {

// Bar heights of the picture, in eighths of its height: the first three
// already in order, the last two still to be sorted.
constexpr std::array<int, 5> kBars{2, 3, 4, 7, 5};

// Draws the bars and a base line into a square of side size.
void drawBars(QPainter& p, int size, const QColor& sorted, const QColor& unsorted, const QColor& base) {
    const int n = static_cast<int>(kBars.size());
    const double slot = size / (n + 1.0);
    const double barWidth = slot * 0.7;
    const double bottom = size * 7.0 / 8.0;
    for (int i = 0; i < n; ++i) {
        const double height = size * kBars[i] / 8.0 * 0.85;
        const QRectF bar(slot * (i + 0.65), bottom - height, barWidth, height);
        p.fillRect(bar, i < 3 ? sorted : unsorted);
    }
    p.fillRect(QRectF(slot * 0.4, bottom, size - slot * 0.8, size / 16.0), base);
}

}  // namespace

Logo::Logo(QWidget* parent) : QWidget(parent) {}

void Logo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int size = qMin(width(), height());
    drawBars(p, size, QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 128));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

QImage programIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawBars(p, size, QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 0));
    p.end();
    return image;
}

QIcon programIcon() { return QIcon(QPixmap::fromImage(programIconImage(32))); }

}  // namespace pellmore::ui
