// SPDX-License-Identifier: MIT
#include "watch/qt/Handout.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "watch/qt/BarsView.h"

namespace pellmore::watch::qt {

namespace {

// Renders a landscape page as an image, for paper rather than the screen. Lengths are given in
// millimetres and turned into pixels for the chosen dpi. The rectangle free holds the space not
// yet used: title and step take theirs from the top, the legend from the bottom, and the lanes
// divide what remains, so the order of these parts decides the layout. Each lane's picture comes
// from the same drawRun that serves the window.
constexpr double kPageWidthMm = 297;  // A4, landscape
constexpr double kPageHeightMm = 210;
constexpr double kMarginMm = 12;
constexpr double kMmPerInch = 25.4;

QFont sized(double points, bool bold = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

QImage renderHandout(const HandoutPage& page, int dpi) {
    dpi = std::clamp(dpi, kScreenDpi, kMostHandoutDpi);
    // Rounds to the nearest pixel: with dpi at 300, the 297 mm width becomes 3508.
    const auto pixels = [dpi](double mm) { return static_cast<int>(mm / kMmPerInch * dpi + 0.5); };
    QImage image(pixels(kPageWidthMm), pixels(kPageHeightMm), QImage::Format_RGB32);
    // Point sizes are then true sizes on paper.
    image.setDotsPerMeterX(static_cast<int>(dpi / kMmPerInch * 1000 + 0.5));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    // For marks sized in pixels only; fonts are set in points and already grow with the image's
    // resolution.
    const double scale = static_cast<double>(dpi) / kScreenDpi;
    QRect free = image.rect().adjusted(pixels(kMarginMm), pixels(kMarginMm), -pixels(kMarginMm), -pixels(kMarginMm));

    // Takes a line of text off the top of what is free.
    const auto line = [&](const QString& text, const QFont& font) {
        painter.setFont(font);
        // Measured with the same wrapping as it is drawn with, so a title of two lines pushes down
        // what follows by both.
        const QRect used = painter.boundingRect(free, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        painter.drawText(free, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        free.setTop(used.bottom() + pixels(2));
    };
    line(page.title, sized(20, true));
    if (!page.step.isEmpty())
        line(page.step, sized(13));

    // The legend along the bottom, a swatch before each entry.
    const std::pair<QColor, const char*> legend[] = {
        {BarsView::comparedColour(), "compared"},
        {BarsView::writtenColour(), "written"},
        {BarsView::heldColour(), "held: the pivot, the smallest so far, the value inserted"},
        {BarsView::bandColour(), "finished or worked on"},
    };
    const QFont legendFont = sized(11);
    painter.setFont(legendFont);
    const int legendHeight = painter.fontMetrics().height();
    int x = free.left();
    const int legendY = free.bottom() - legendHeight;
    for (const auto& [colour, text] : legend) {
        // The swatch is half a line high and starts a quarter down, which centres it on the text:
        // at a height of 40, a square of 20, 10 down, with the words 30 to the right of its left
        // edge.
        painter.fillRect(x, legendY + legendHeight / 4, legendHeight / 2, legendHeight / 2, colour);
        x += legendHeight * 3 / 4;
        const QString words = QLatin1String(text);
        painter.setPen(Qt::black);
        painter.drawText(x, legendY, painter.fontMetrics().horizontalAdvance(words) + 1, legendHeight,
                         Qt::AlignLeft | Qt::AlignVCenter, words);
        x += painter.fontMetrics().horizontalAdvance(words) + legendHeight;
    }
    free.setBottom(legendY - pixels(3));

    // The lanes share the rest, each its name, picture and counters.
    const int lanes = static_cast<int>(page.lanes.size());
    // A page without lanes must not divide by zero; it keeps its title and legend.
    const int laneHeight = lanes > 0 ? free.height() / lanes : 0;
    for (int i = 0; i < lanes; ++i) {
        const HandoutLane& lane = page.lanes[static_cast<size_t>(i)];
        QRect box(free.left(), free.top() + i * laneHeight, free.width(), laneHeight - pixels(2));
        painter.setPen(Qt::black);
        if (lanes > 1) {
            painter.setFont(sized(13, true));
            const int nameHeight = painter.fontMetrics().height();
            painter.drawText(box.left(), box.top(), box.width(), nameHeight, Qt::AlignLeft, lane.name);
            // Name and counters each shrink the box before drawRun gets it, so the picture cannot
            // cover them.
            box.setTop(box.top() + nameHeight);
        }
        painter.setFont(sized(12));
        const int countersHeight = painter.fontMetrics().height();
        painter.drawText(box.left(), box.bottom() - countersHeight, box.width(), countersHeight, Qt::AlignLeft,
                         lane.counters);
        box.setBottom(box.bottom() - countersHeight - pixels(1));
        // The player must not be null. Without a given range, each lane is scaled to its own
        // values, so bar heights are not comparable between lanes whose ranges differ.
        drawRun(painter, *lane.player, box, sized(11), scale);
        // drawRun leaves its own font and pen in the painter, so the frame here and the texts of
        // the next lane set theirs anew.
        painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    return image;
}

}  // namespace pellmore::watch::qt
