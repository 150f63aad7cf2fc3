// SPDX-License-Identifier: MIT
#include "series/Plot.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "series/Formats.h"
#include "series/Names.h"
#include "series/Workers.h"

namespace pellmore::series {

namespace {

// Qt's notes about the offscreen platform are not the user's business.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Debug, info and warning messages are dropped. After a fatal message Qt aborts once the
    // handler returns, so this print is the last trace of the reason.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// A QGuiApplication on the offscreen platform, made only for drawing.
std::unique_ptr<QGuiApplication> drawingApplication() {
    // Qt allows one application object per process, so an existing one is reused and the caller
    // gets null, with nothing to own.
    if (QCoreApplication::instance())
        return nullptr;
    // Installed before the application is built, so that messages from its construction are
    // filtered too.
    qInstallMessageHandler(quietHandler);
    // QGuiApplication keeps references to argc and argv, so they must outlive it; hence the
    // statics.
    static int argc = 3;
    static char name[] = "pellmore-series", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// One decade below lo to one above hi, in powers of ten.
std::pair<int, int> decades(double lo, double hi) {
    // Both bounds must be positive. 1500 to 40000 gives exponents 3 and 5, an axis from 1000 to
    // 100000.
    int a = static_cast<int>(std::floor(std::log10(lo)));
    int b = static_cast<int>(std::ceil(std::log10(hi)));
    // A single value on a power of ten, such as 1000, gives 3 and 3; widening to 3 and 4 keeps the
    // axis span from being zero, by which x and y in draw() divide.
    if (b <= a)
        ++b;
    return {a, b};
}

// Sorts by colour, builds by dash, orders by marker.
const QColor kSortColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
                               QColor(0xff, 0x7f, 0x0e), QColor(0x94, 0x67, 0xbd), QColor(0x55, 0x55, 0x55)};
// Indexed directly by the build code, without the wrap-around the colours have, so a new build
// code needs an entry here.
const Qt::PenStyle kBuildDashes[] = {Qt::DashLine, Qt::SolidLine, Qt::DotLine};

void drawMarker(QPainter& p, int order, QPointF at, qreal r) {
    if (order == 0) {
        p.drawEllipse(at, r, r);
    } else {
        QPainterPath path;
        // Painter y grows downwards: with s = -1 the tip lies 1.2 r above the centre and the base
        // 0.8 r below it.
        const qreal s = order == 1 ? -1 : 1;  // ascending points up, descending down
        path.moveTo(at + QPointF(0, s * r * 1.2));
        path.lineTo(at + QPointF(-r * 1.1, -s * r * 0.8));
        path.lineTo(at + QPointF(r * 1.1, -s * r * 0.8));
        path.closeSubpath();
        p.drawPath(path);
    }
}

QImage draw(int width, int height, const std::vector<Row>& rows) {
    using Key = std::tuple<int, int, int>;  // build, sort, order
    // The map's key order sets both the painting order, where later lines cover earlier ones, and
    // the order of the legend.
    std::map<Key, std::vector<std::pair<double, double>>> lines;
    double nLo = 1e300, nHi = 0, tLo = 1e300, tHi = 0;
    for (const Row& r : rows) {
        // A logarithmic axis cannot place zero or less; written as a negation, the test also drops
        // NaN.
        if (!(r.stats.median > 0))
            continue;
        lines[{r.key.build, r.key.sort, r.key.order}].emplace_back(r.key.n, r.stats.median);
        nLo = std::min(nLo, double(r.key.n));
        nHi = std::max(nHi, double(r.key.n));
        tLo = std::min(tLo, r.stats.median);
        tHi = std::max(tHi, r.stats.median);
    }

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(std::clamp(height / 55, 10, 22));
    p.setFont(font);
    const QFontMetrics fm(font);
    const int lh = fm.height();

    // The legend takes as many columns on the right as its entries need.
    std::vector<std::pair<Key, QString>> legend;
    int legendWidth = 0;
    for (const auto& [key, points] : lines) {
        const auto& [build, sort, order] = key;
        const QString label =
            QString::fromStdString(std::string(kBuilds.at(build).option) + " " + std::string(sortTitle(sort)) + " " +
                                   std::string(kOrders.at(order)));
        legend.emplace_back(key, label);
        legendWidth = std::max(legendWidth, fm.horizontalAdvance(label));
    }
    const int top = lh * 3, bottom = height - lh * 4;
    // At least one row, since the column count and the legend positions divide by this. With 40
    // rows a column, 41 entries round up to 2 columns.
    const int perColumn = std::max(1, (bottom - top) / lh);
    const int columns = legend.empty() ? 0 : static_cast<int>((legend.size() + perColumn - 1) / perColumn);
    const int columnWidth = legendWidth + lh * 4;
    const int left = fm.horizontalAdvance("100.0 ms") + lh * 2;
    // A wide legend may not squeeze the plot area below 100 pixels.
    const int right = std::max(left + 100, width - lh - columns * columnWidth);

    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, width, lh * 2), Qt::AlignCenter, "Median time of one sort against N (log-log)");
    p.drawText(QRect(left, height - lh * 2, right - left, lh * 2), Qt::AlignCenter, "N, values sorted");
    p.save();
    // After the quarter turn the painter's x axis runs up the image, so the text box is as wide as
    // the plot is high and centred on the origin. The saved state is restored before anything else
    // is drawn.
    p.translate(lh * 0.2, (top + bottom) / 2.0);
    p.rotate(-90);
    p.drawText(QRect(-(bottom - top) / 2, 0, bottom - top, lh), Qt::AlignCenter, "median seconds");
    p.restore();

    // Must come before the axes are worked out: without points the bounds still hold their
    // starting values, and the logarithm of 0 is not finite.
    if (lines.empty()) {
        p.drawText(QRect(left, top, right - left, bottom - top), Qt::AlignCenter, "no rows were measured");
        return image;
    }
    const auto [nA, nB] = decades(nLo, nHi);
    const auto [tA, tB] = decades(tLo, tHi);
    // Maps the exponent linearly onto pixels: with decades 3 to 5, 10000 lands halfway between
    // left and right. The y mapping subtracts from bottom, so longer times are higher up.
    auto x = [&, nA = nA, nB = nB](double n) { return left + (std::log10(n) - nA) / (nB - nA) * (right - left); };
    auto y = [&, tA = tA, tB = tB](double t) { return bottom - (std::log10(t) - tA) / (tB - tA) * (bottom - top); };

    // The grid: a line at every decade, labelled, and fainter ones at 2 and 5.
    const auto grid = [&p](int from, int to, const auto& line, const auto& label) {
        for (int d = from; d <= to; ++d) {
            for (double m : {1.0, 2.0, 5.0}) {
                // The last decade gets only its own line, as 2 and 5 times it would fall outside
                // the frame.
                if (d == to && m > 1)
                    break;
                const double value = m * std::pow(10.0, d);
                p.setPen(QPen(m == 1 ? QColor(190, 190, 190) : QColor(230, 230, 230), 1));
                line(value);
                if (m == 1) {
                    p.setPen(Qt::black);
                    label(value);
                }
            }
        }
    };
    grid(
        nA, nB, [&](double n) { p.drawLine(QPointF(x(n), top), QPointF(x(n), bottom)); },
        [&](double n) {
            // Rounded rather than truncated, so that a power that comes out just under a whole
            // number still gets the right label.
            p.drawText(QRectF(x(n) - 60, bottom + lh * 0.3, 120, lh), Qt::AlignHCenter | Qt::AlignTop,
                       QString::fromStdString(groupedDigits(static_cast<uint64_t>(std::llround(n)))));
        });
    grid(
        tA, tB, [&](double t) { p.drawLine(QPointF(left, y(t)), QPointF(right, y(t))); },
        [&](double t) {
            p.drawText(QRectF(0, y(t) - lh / 2.0, left - lh * 0.5, lh), Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromStdString(humanSeconds(t)));
        });
    p.setPen(QPen(Qt::black, 1));
    // Drawn after the grid, so the black frame covers the grey lines at the edges.
    p.drawRect(QRectF(left, top, right - left, bottom - top));

    const qreal marker = std::max(2.5, lh / 4.0);
    for (const auto& [key, points] : lines) {
        const auto& [build, sort, order] = key;
        // A copy, because the map is read through a const reference. Sorting by N joins
        // neighbouring points whatever order the rows came in; equal N are ordered by time.
        auto sorted = points;
        std::sort(sorted.begin(), sorted.end());
        // The 6 must match the length of kSortColours. Codes 0 and 6 share a colour.
        const QColor colour = kSortColours[sort % 6];
        p.setPen(QPen(colour, 2, kBuildDashes[build]));
        for (size_t i = 1; i < sorted.size(); ++i)
            p.drawLine(QPointF(x(sorted[i - 1].first), y(sorted[i - 1].second)),
                       QPointF(x(sorted[i].first), y(sorted[i].second)));
        // A solid pen again, so that the build's dash pattern does not break up the marker
        // outlines.
        p.setPen(QPen(colour, 1.5));
        p.setBrush(colour);
        for (const auto& [n, t] : sorted)
            drawMarker(p, order, QPointF(x(n), y(t)), marker);
        p.setBrush(Qt::NoBrush);
    }

    for (size_t i = 0; i < legend.size(); ++i) {
        const auto& [key, label] = legend[i];
        const auto& [build, sort, order] = key;
        const int column = static_cast<int>(i) / perColumn, line = static_cast<int>(i) % perColumn;
        const qreal lx = right + lh + column * columnWidth, ly = top + line * lh + lh / 2.0;
        const QColor colour = kSortColours[sort % 6];
        p.setPen(QPen(colour, 2, kBuildDashes[build]));
        p.drawLine(QPointF(lx, ly), QPointF(lx + lh * 2.5, ly));
        p.setPen(QPen(colour, 1.5));
        p.setBrush(colour);
        drawMarker(p, order, QPointF(lx + lh * 1.25, ly), marker);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::black);
        p.drawText(QRectF(lx + lh * 3, ly - lh / 2.0, legendWidth + lh, lh), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    return image;
}

}  // namespace

void writePlot(const std::string& path, int width, int height, const std::vector<Row>& rows) {
    // Held to the end of the function although it is not used by name: the fonts in draw() need a
    // living application. Declared first, it is destroyed last.
    const auto application = drawingApplication();
    const QImage image = draw(width, height, rows);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an earlier plot as it was.
    QSaveFile file(QString::fromStdString(path));
    // Always throws, so the steps below run only if the one before succeeded.
    const auto fail = [&](const QString& why) {
        file.cancelWriting();
        throw SeriesError("cannot write the plot to '" + path + "': " + why.toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (!image.save(&file, "PNG"))
        fail(file.errorString().isEmpty() ? QStringLiteral("the image could not be encoded") : file.errorString());
    // Errors in flushing or renaming show up only here, so the plot counts as written only after
    // this succeeds.
    if (!file.commit())
        fail(file.errorString());
}

}  // namespace pellmore::series
