// SPDX-License-Identifier: MIT
#include "watch/qt/BarsView.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "watch/Player.h"
#include "watch/StepWords.h"

namespace pellmore::watch::qt {

namespace {

constexpr int kCaptionHeight = 18;
constexpr int kBandHeight = 8;
const QColor kBackground(0xff, 0xff, 0xff);

}  // namespace

BarsView::BarsView(QWidget* parent) : QWidget(parent) {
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
    low_ = 0;
    high_ = 1;
    if (player_ && player_->count() > 0) {
        const auto& v = player_->values();
        const auto [lo, hi] = std::minmax_element(v.begin() + 1, v.end());
        low_ = std::min(0, *lo);
        high_ = std::max(0, *hi);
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
    const Player& p = *player_;
    const Focus& f = p.focus();
    const int32_t N = p.count();
    const int16_t sort = p.sort();
    const QRect plot = rect().adjusted(4, kCaptionHeight, -4, -kBandHeight - 4);
    if (plot.width() <= 0 || plot.height() <= 0 || N <= 0)
        return;

    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(4, 0, width() - 8, kCaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(focusWords(sort, f, p.finished())));

    const double span = static_cast<double>(high_) - low_;
    const auto yOf = [&](int32_t v) {
        return plot.bottom() + 1 - static_cast<int>((static_cast<double>(v) - low_) / span * plot.height());
    };
    const int zeroY = yOf(0);
    // Position i (1..N) takes the columns [left(i), left(i + 1)).
    const auto left = [&](int64_t i) { return plot.left() + static_cast<int>((i - 1) * plot.width() / N); };
    const bool bars = N <= plot.width() / 2;
    const auto drawPosition = [&](int32_t i, const QColor& colour) {
        const int x0 = left(i);
        int x1 = std::max(x0 + 1, left(int64_t{i} + 1));
        if (bars && x1 - x0 >= 4)
            --x1;  // a gap between bars where they are wide enough
        const int32_t v = p.values()[static_cast<size_t>(i)];
        const int y = yOf(v);
        painter.fillRect(QRect(QPoint(x0, std::min(y, zeroY)), QPoint(x1 - 1, std::max(y, zeroY) - 1)), colour);
    };

    if (bars) {
        for (int32_t i = 1; i <= N; ++i)
            drawPosition(i, barColour());
    } else {
        // Several values share a column: it spans them all.
        const std::vector<int32_t>& v = p.values();
        for (int x = 0; x < plot.width(); ++x) {
            const int64_t first = int64_t{x} * N / plot.width() + 1;
            const int64_t last = std::max(first, (int64_t{x} + 1) * N / plot.width());
            const auto [lo, hi] = std::minmax_element(v.begin() + first, v.begin() + last + 1);
            const int top = std::min(zeroY, yOf(*hi));
            const int bottom = std::max(zeroY, yOf(*lo));
            painter.fillRect(plot.left() + x, top, 1, std::max(1, bottom - top), barColour());
        }
    }
    if (!p.finished()) {
        for (const int32_t i : {f[kComparedLeft], f[kComparedRight]})
            if (i >= 1 && i <= N)
                drawPosition(i, comparedColour());
        if (f[kWritten] >= 1 && f[kWritten] <= N)
            drawPosition(f[kWritten], writtenColour());
    }

    // Below the bars: the part the routine has finished or works on.
    const int bandY = plot.bottom() + 3;
    const auto band = [&](int32_t from, int32_t to) {
        if (from > to || to < 1 || from > N)
            return;
        from = std::max(from, 1);
        to = std::min(to, N);
        painter.fillRect(QRect(QPoint(left(from), bandY), QPoint(left(int64_t{to} + 1) - 1, bandY + kBandHeight - 3)),
                         bandColour());
    };
    const auto heldLine = [&](int32_t value, int32_t from, int32_t to) {
        painter.setPen(QPen(heldColour(), 1, Qt::DashLine));
        const int y = yOf(value);
        painter.drawLine(left(std::max(from, 1)), y, left(int64_t{std::min(to, N)} + 1) - 1, y);
    };
    const auto heldMark = [&](int32_t i) {
        if (i < 1 || i > N)
            return;
        const int x = (left(i) + left(int64_t{i} + 1)) / 2;
        QPainterPath triangle;
        triangle.moveTo(x, plot.top() - 1);
        triangle.lineTo(x - 4, plot.top() - 7);
        triangle.lineTo(x + 4, plot.top() - 7);
        triangle.closeSubpath();
        painter.fillPath(triangle, heldColour());
    };
    if (p.finished()) {
        band(1, N);
        return;
    }
    if (f[kLine] < 0)
        return;
    switch (sort) {
    case 0:
        band(1, f[kPassPosition] - 1);
        heldMark(f[kMinimumPosition]);
        break;
    case 1:
        band(f[kPassPosition] + 2, N);
        break;
    case 2:
        if (f[kInsertPosition] == 0) {
            heldMark(f[kMinimumPosition]);
        } else {
            band(1, f[kInsertPosition] - 1);
            heldLine(f[kInsertValue], 1, f[kInsertPosition]);
        }
        break;
    case 3:
        if (f[kGap] > 0 && f[kChain] > 0) {
            for (int64_t i = f[kChain]; i <= N; i += f[kGap])
                band(static_cast<int32_t>(i), static_cast<int32_t>(i));
        }
        if (f[kInsertPosition] != 0)
            heldLine(f[kInsertValue], f[kChain], f[kInsertPosition]);
        break;
    default:
        band(f[kLo], f[kHi]);
        if (f[kPivotPosition] != 0) {
            heldLine(f[kPivotValue], f[kLo], f[kHi]);
            heldMark(f[kPivotPosition]);
        }
        break;
    }
}

}  // namespace pellmore::watch::qt
