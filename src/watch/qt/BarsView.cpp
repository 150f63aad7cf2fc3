// SPDX-License-Identifier: MIT
// The picture of a run, a bar per value.
#include "watch/qt/BarsView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <QPainter>
#include <QPainterPath>

#include "sort/Catalogue.h"
#include "watch/Player.h"
#include "watch/StepWords.h"

namespace pellmore::watch::qt {

namespace {

// Paints one moment of a run from the player's values and its Focus, the set of positions the
// routine is at. A BarsView keeps the value range from setPlayer and passes it to drawRun on each
// paint, while the shorter drawRun works the range out from the values at that moment. The long
// drawRun first fixes the layout, then paints from back to front: bars, highlights, values, band
// with held line, and pointers. Positions run from 1 to N throughout, and slot 0 of the values is
// skipped.
constexpr int kBandHeight = 6;      // at zoom 1, as the sizes below
constexpr int kPointerHeight = 7;   // a pointer's triangle
constexpr int kLeastHighlight = 3;  // the least width of a lit position
constexpr int kLeastBar = 2;        // the least height of a bar, so a value at the zero line shows
constexpr int kMostLabelled = 40;   // at most this many values get their value under the bar
// Used both for the height kept free below the band and for the number of rows the names are
// spread over, so the two agree.
constexpr int kPointerRows = 2;
const QColor kBackground(0xff, 0xff, 0xff);
const QColor kPointerColour(0x20, 0x20, 0x20);
const QColor kTextColour(0x00, 0x00, 0x00);

// A named pointer under the bars: a position the routine works at.
struct Pointer {
    // Zero or less means the routine has no such position now; pointersOf drops these.
    int32_t position;
    const char* name;
    bool held;  // the position of a value the routine holds
};

// The pointers of a sort at its focus, the compared ones among them.
std::vector<Pointer> pointersOf(int16_t sort, const Focus& f) {
    std::vector<Pointer> all;
    switch (sort::sortCode(sort)) {
    case sort::SortCode::Selection:
        all = {{f[kPassPosition], "i", false}, {f[kScanUp], "j", false}, {f[kMinimumPosition], "min", true}};
        break;
    case sort::SortCode::Bubble:
        // The compared pair itself supplies both pointers, so drawRun paints them in the compared
        // colour.
        all = {{f[kComparedRight], "j", false}, {f[kComparedLeft], "j+1", false}};
        break;
    case sort::SortCode::Insertion:
        // The smallest so far starts as the value at 1, before any mark.
        if (f[kInsertPosition] == 0)
            all = {{f[kScanUp], "i", false}, {f[kMinimumPosition] != 0 ? f[kMinimumPosition] : 1, "min", true}};
        else
            all = {{f[kInsertPosition], "i", true}, {f[kScanDown], "left", false}};
        break;
    case sort::SortCode::Shell:
        all = {{f[kChain], "chain", false}, {f[kInsertPosition], "j", true}, {f[kScanDown], "left", false}};
        break;
    case sort::SortCode::Quick:
        all = {{f[kLo], "lo", false},
               {f[kHi], "hi", false},
               {f[kScanUp], "i", false},
               {f[kScanDown], "j", false},
               {f[kPivotPosition], "p", true}};
        break;
    }
    // Only the lower bound is checked here; drawRun skips positions beyond N. The order of what
    // remains matters, as names are given their rows in this order.
    std::erase_if(all, [](const Pointer& p) { return p.position <= 0; });
    return all;
}

}  // namespace

BarsView::BarsView(QWidget* parent) : QWidget(parent) {
    // Qt then does not clear the widget before a paint, so paintEvent must cover all of it, which
    // its fillRect does even without a player.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

QColor BarsView::barColour() { return {0x8c, 0x8c, 0x8c}; }
QColor BarsView::comparedColour() { return {0x1f, 0x2f, 0x86}; }
QColor BarsView::writtenColour() { return {0xf2, 0xb7, 0x05}; }
QColor BarsView::bandColour() { return {0x2a, 0x9d, 0x8f}; }
QColor BarsView::heldColour() { return {0x9b, 0x1d, 0x6a}; }

void BarsView::setPlayer(const Player* player) {
    player_ = player;
    // Without a player or values the range is 0 to 1, so it is never empty.
    low_ = 0;
    high_ = 1;
    if (player_ && player_->count() > 0) {
        const auto& v = player_->values();
        // Starts after slot 0. The count check above matters: with no values there would be no
        // element to point to. The range is taken only here, so the bars keep one scale while the
        // run plays.
        const auto [lo, hi] = std::minmax_element(v.begin() + 1, v.end());
        low_ = std::min(0, *lo);
        high_ = std::max(0, *hi);
        // Only when every value is 0; drawRun divides by the width of the range.
        if (high_ == low_)
            high_ = low_ + 1;
    }
    update();
}

void BarsView::setZoom(double zoom) {
    zoom_ = zoom;
    update();
}

void BarsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (!player_)
        return;
    QFont font = this->font();
    // Works on a copy of the widget's font, so the zoom does not build up from one paint to the
    // next.
    font.setPointSizeF(font.pointSizeF() * zoom_);
    drawRun(painter, *player_, rect(), font, zoom_, low_, high_);
}

void drawRun(QPainter& painter, const Player& p, const QRect& where, const QFont& font, double scale) {
    const auto& v = p.values();
    int32_t low = 0, high = 1;
    if (p.count() > 0) {
        const auto [lo, hi] = std::minmax_element(v.begin() + 1, v.end());
        low = std::min(0, *lo);
        // low + 1 counts only when every value is 0 and keeps the range from being empty. For
        // values from -5 to -2 the range is -5 to 0.
        high = std::max({0, *hi, low + 1});
    }
    drawRun(painter, p, where, font, scale, low, high);
}

void drawRun(QPainter& painter, const Player& p, const QRect& where, const QFont& font, double scale, int32_t low_,
             int32_t high_) {
    // low_ and high_ are parameters here, not the view's fields: this is a free function that also
    // draws without a BarsView.
    const Focus& f = p.focus();
    const int32_t N = p.count();
    const int16_t sort = p.sort();
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    // Never less than one pixel, so no mark vanishes at a small scale. At scale 1.5 a size of 7
    // becomes 11.
    const auto scaled = [scale](int pixels) { return std::max(1, static_cast<int>(std::lround(pixels * scale))); };
    const int line = metrics.height();

    // From the top: the caption, the bars, their values, the band, the
    // pointers with their names.
    const QRect area = where.adjusted(scaled(4), scaled(2), -scaled(4), -scaled(2));
    const int pointersHeight = scaled(kPointerHeight) + kPointerRows * line;
    const int columnWidth = N > 0 ? area.width() / N : 0;
    const auto valueText = [&](int32_t i) { return QString::number(p.values()[static_cast<size_t>(i)]); };
    // All values are labelled or none: a single text too wide for its column turns the labels off
    // for the whole picture.
    bool labelled = N > 0 && N <= kMostLabelled;
    for (int32_t i = 1; labelled && i <= N; ++i)
        labelled = metrics.horizontalAdvance(valueText(i)) + 2 <= columnWidth;
    // The values only where the bars keep most of the height.
    labelled = labelled && area.height() > 8 * line;
    const int valuesHeight = labelled ? line : 0;
    // What is left after the caption line above and the values, band and pointers below. A new row
    // of marks must be taken off here too, or it runs out of the area.
    const QRect plot(area.left(), area.top() + line + 2, area.width(),
                     area.height() - line - 2 - valuesHeight - scaled(kBandHeight) - 4 - pointersHeight);
    // Returns before the caption, so an area that is too small, or a run without values, shows
    // nothing.
    if (plot.width() <= 0 || plot.height() <= 0 || N <= 0)
        return;

    painter.setPen(kTextColour);
    painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(focusWords(sort, f, p.finished())));

    // Subtracted as double because the difference of two 32-bit values may not fit in 32 bits.
    const double span = static_cast<double>(high_) - low_;
    const auto yOf = [&](int32_t v) {
        // QRect's bottom() is the last row inside, so the + 1 gives the edge below it. With a
        // range of 0 to 100 and a height of 200, the value 50 lies 100 pixels above that edge.
        return plot.bottom() + 1 - static_cast<int>((static_cast<double>(v) - low_) / span * plot.height());
    };
    const int zeroY = yOf(0);
    // Position i (1..N) takes the columns [left(i), left(i + 1)).
    const auto left = [&](int64_t i) { return plot.left() + static_cast<int>((i - 1) * plot.width() / N); };
    const auto middle = [&](int32_t i) { return (left(i) + left(int64_t{i} + 1)) / 2; };
    // Single bars need two pixels each on average; below that, columns of pixels are drawn
    // instead.
    const bool bars = N <= plot.width() / 2;
    // A bar from the zero line to its value, kLeastBar high at least.
    const auto barSpan = [&](int32_t v) {
        int top = std::min(yOf(v), zeroY), bottom = std::max(yOf(v), zeroY);
        // A short bar grows away from the zero line, up for 0 and above, down for negative values,
        // so its sign stays visible.
        if (bottom - top < kLeastBar) {
            if (v >= 0)
                top = bottom - kLeastBar;
            else
                bottom = top + kLeastBar;
        }
        return std::pair{top, bottom};
    };
    const auto drawPosition = [&](int32_t i, const QColor& colour, int leastWidth) {
        int x0 = left(i);
        int x1 = std::max(x0 + 1, left(int64_t{i} + 1));
        if (bars && x1 - x0 >= 4)
            --x1;  // a gap between bars where they are wide enough
        // A highlight too narrow to see is widened about the middle of its position and may cover
        // its neighbours.
        if (x1 - x0 < leastWidth) {
            x0 = middle(i) - leastWidth / 2;
            x1 = x0 + leastWidth;
        }
        const auto [top, bottom] = barSpan(p.values()[static_cast<size_t>(i)]);
        // A QRect made from two points includes both, hence the - 1 on the right and at the
        // bottom.
        painter.fillRect(QRect(QPoint(x0, top), QPoint(x1 - 1, bottom - 1)), colour);
    };

    if (bars) {
        for (int32_t i = 1; i <= N; ++i)
            drawPosition(i, BarsView::barColour(), 1);
    } else {
        // Several values share a column: it spans them all.
        const std::vector<int32_t>& v = p.values();
        for (int x = 0; x < plot.width(); ++x) {
            // Maps a pixel column back to positions. With N = 1000 and 400 pixels, column 0 covers
            // 1 to 2 and column 1 covers 3 to 5.
            const int64_t first = int64_t{x} * N / plot.width() + 1;
            // With fewer values than pixels the second term can fall below first, as 0 does in
            // column 0 for 300 values on 400 pixels; max keeps one value in the column.
            const int64_t last = std::max(first, (int64_t{x} + 1) * N / plot.width());
            const auto [lo, hi] = std::minmax_element(v.begin() + first, v.begin() + last + 1);
            // The top comes from the largest value and the bottom from the smallest. As each span
            // reaches the zero line, a column of positive values only still stands on it.
            const int top = barSpan(*hi).first;
            const int bottom = barSpan(*lo).second;
            painter.fillRect(plot.left() + x, top, 1, std::max(1, bottom - top), BarsView::barColour());
        }
    }
    if (!p.finished()) {
        for (const int32_t i : {f[kComparedLeft], f[kComparedRight]})
            if (i >= 1 && i <= N)
                drawPosition(i, BarsView::comparedColour(), scaled(kLeastHighlight));
        // Painted after the compared pair, so a position both compared and written shows as
        // written.
        if (f[kWritten] >= 1 && f[kWritten] <= N)
            drawPosition(f[kWritten], BarsView::writtenColour(), scaled(kLeastHighlight));
    }
    if (labelled) {
        painter.setPen(kTextColour);
        for (int32_t i = 1; i <= N; ++i)
            painter.drawText(QRect(left(i), plot.bottom() + 2, left(int64_t{i} + 1) - left(i), line),
                             Qt::AlignHCenter | Qt::AlignTop, valueText(i));
    }

    // Below the bars: the part the routine has finished or works on.
    const int bandY = plot.bottom() + 3 + valuesHeight;
    const auto band = [&](int32_t from, int32_t to) {
        // An empty part is normal, such as 1 to 0 before the first position is finished. The
        // checks come before the clipping, which would otherwise pull a part outside 1 to N back
        // into view.
        if (from > to || to < 1 || from > N)
            return;
        from = std::max(from, 1);
        to = std::min(to, N);
        painter.fillRect(
            QRect(QPoint(left(from), bandY), QPoint(left(int64_t{to} + 1) - 1, bandY + scaled(kBandHeight))),
            BarsView::bandColour());
    };
    const auto heldLine = [&](int32_t value, int32_t from, int32_t to) {
        // Drawn at the held value's own height, so bars can be compared with it by eye.
        painter.setPen(QPen(BarsView::heldColour(), std::max(1.0, scale), Qt::DashLine));
        const int y = yOf(value);
        painter.drawLine(left(std::max(from, 1)), y, left(int64_t{std::min(to, N)} + 1) - 1, y);
    };
    // A finished run gets the full band and no pointers.
    if (p.finished()) {
        band(1, N);
        return;
    }
    // A negative kLine leaves the caption and bars but no band, held line or pointers.
    if (f[kLine] < 0)
        return;
    switch (sort::sortCode(sort)) {
    case sort::SortCode::Selection:
        // The positions before the current pass: at pass position 4 the band covers 1 to 3.
        band(1, f[kPassPosition] - 1);
        break;
    case sort::SortCode::Bubble:
        band(f[kPassPosition] + 2, N);
        break;
    case sort::SortCode::Insertion:
        // Zero means no value is being inserted; pointersOf makes the same distinction.
        if (f[kInsertPosition] != 0) {
            band(1, f[kInsertPosition] - 1);
            heldLine(f[kInsertValue], 1, f[kInsertPosition]);
        }
        break;
    case sort::SortCode::Shell:
        // The gap must be above zero, or the loop below would not advance.
        if (f[kGap] > 0 && f[kChain] > 0) {
            // Each position of the chain gets its own piece of band: chain 2 with gap 4 and N = 12
            // marks 2, 6 and 10. The 64-bit index lets the last step pass N without overflowing.
            for (int64_t i = f[kChain]; i <= N; i += f[kGap])
                band(static_cast<int32_t>(i), static_cast<int32_t>(i));
        }
        if (f[kInsertPosition] != 0)
            heldLine(f[kInsertValue], f[kChain], f[kInsertPosition]);
        break;
    case sort::SortCode::Quick:
        band(f[kLo], f[kHi]);
        if (f[kPivotPosition] != 0)
            heldLine(f[kPivotValue], f[kLo], f[kHi]);
        break;
    }

    // The pointers: a triangle under the position, its name below, in the
    // first row where it does not run into another name.
    const int pointerY = bandY + scaled(kBandHeight) + 3;
    std::array<int, kPointerRows> rowEnds;
    // The lowest int lets the first name of each row fit wherever it starts.
    rowEnds.fill(std::numeric_limits<int>::min());
    const int tip = scaled(kPointerHeight);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetrics boldMetrics(bold, painter.device());
    for (const Pointer& pointer : pointersOf(sort, f)) {
        if (pointer.position > N)
            continue;
        const int x = middle(pointer.position);
        const bool compared = pointer.position == f[kComparedLeft] || pointer.position == f[kComparedRight];
        // Held comes first: a held value's pointer keeps its colour even while its position is
        // compared.
        const QColor colour = pointer.held ? BarsView::heldColour()
                              : compared   ? BarsView::comparedColour()
                                           : kPointerColour;
        QPainterPath triangle;
        triangle.moveTo(x, pointerY);
        const int half = tip * 2 / 3;  // whole pixels
        triangle.lineTo(x - half, pointerY + tip);
        triangle.lineTo(x + half, pointerY + tip);
        triangle.closeSubpath();
        painter.fillPath(triangle, colour);
        const QString name = QLatin1String(pointer.name);
        const int width = boldMetrics.horizontalAdvance(name);
        // Near the edges the name moves inward to stay in the area, while its triangle stays under
        // the position.
        const int x0 = std::clamp(x - width / 2, area.left(), area.right() - width);
        size_t row = 0;
        // A name needs three free pixels after the last one in its row: if that ended at 120, one
        // starting at 121 goes a row down. The last row takes whatever is left, without a test.
        while (row + 1 < rowEnds.size() && rowEnds[row] > x0 - 3)
            ++row;
        rowEnds[row] = x0 + width;
        painter.setPen(colour);
        painter.drawText(QRect(x0, pointerY + tip + static_cast<int>(row) * line, width + 1, line),
                         Qt::AlignLeft | Qt::AlignTop, name);
    }
}

}  // namespace pellmore::watch::qt
