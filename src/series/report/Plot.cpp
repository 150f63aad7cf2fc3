// SPDX-License-Identifier: MIT
#include "series/report/Plot.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

#include "series/Error.h"
#include "series/Names.h"
#include "series/NumberText.h"

namespace pellmore::series {

namespace {

// Qt's notes about the offscreen platform are not the user's business.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// A QGuiApplication on the offscreen platform, made only for drawing.
std::unique_ptr<QGuiApplication> drawingApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    qInstallMessageHandler(quietHandler);
    static int argc = 3;
    static char name[] = "pellmore-series", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// One decade below lo to one above hi, in powers of ten.
std::pair<int, int> decades(double lo, double hi) {
    int a = static_cast<int>(std::floor(std::log10(lo)));
    int b = static_cast<int>(std::ceil(std::log10(hi)));
    if (b <= a)
        ++b;
    return {a, b};
}

// Sorts by colour, builds by dash, orders by marker.
const QColor kSortColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
                               QColor(0xff, 0x7f, 0x0e), QColor(0x94, 0x67, 0xbd), QColor(0x55, 0x55, 0x55)};
const Qt::PenStyle kBuildDashes[] = {Qt::DashLine, Qt::SolidLine, Qt::DotLine};
static_assert(std::size(kSortColours) == kSorts.size() && std::size(kBuildDashes) == kBuilds.size(),
              "a colour for every sort and a dash for every build");

void drawMarker(QPainter& p, int order, QPointF at, qreal r) {
    if (order == kRandomOrder) {
        p.drawEllipse(at, r, r);
    } else {
        QPainterPath path;
        const qreal s = order == kAscendingOrder ? -1 : 1;  // ascending points up, descending down
        path.moveTo(at + QPointF(0, s * r * 1.2));
        path.lineTo(at + QPointF(-r * 1.1, -s * r * 0.8));
        path.lineTo(at + QPointF(r * 1.1, -s * r * 0.8));
        path.closeSubpath();
        p.drawPath(path);
    }
}

using LineKey = std::tuple<int, int, int>;              // build, sort, order
using Points = std::vector<std::pair<double, double>>;  // N and median seconds

// The rows with a positive median as one line each, and their extent.
struct PlotLines {
    std::map<LineKey, Points> lines;
    double nLo = 1e300, nHi = 0, tLo = 1e300, tHi = 0;
};

PlotLines collectLines(const std::vector<Row>& rows) {
    PlotLines d;
    for (const Row& r : rows) {
        if (!(r.stats.median > 0))
            continue;
        d.lines[{r.key.build, r.key.sort, r.key.order}].emplace_back(r.key.n, r.stats.median);
        d.nLo = std::min(d.nLo, double(r.key.n));
        d.nHi = std::max(d.nHi, double(r.key.n));
        d.tLo = std::min(d.tLo, r.stats.median);
        d.tHi = std::max(d.tHi, r.stats.median);
    }
    return d;
}

// Where the parts go: the plot area inside [left, right] x [top, bottom],
// the legend in columns on its right.
struct Layout {
    int width = 0, height = 0, lh = 0;  // lh: the height of a line of text
    int top = 0, bottom = 0, left = 0, right = 0;
    std::vector<std::pair<LineKey, QString>> legend;
    int legendWidth = 0, perColumn = 1, columnWidth = 0;
};

Layout layOut(int width, int height, const QFontMetrics& fm, const PlotLines& d) {
    Layout l;
    l.width = width;
    l.height = height;
    l.lh = fm.height();
    // The legend takes as many columns on the right as its entries need.
    for (const auto& [key, points] : d.lines) {
        const auto& [build, sort, order] = key;
        const QString label =
            QString::fromStdString(std::string(kBuilds.at(build).option) + " " + std::string(sortTitle(sort)) + " " +
                                   std::string(kOrders.at(order)));
        l.legend.emplace_back(key, label);
        l.legendWidth = std::max(l.legendWidth, fm.horizontalAdvance(label));
    }
    l.top = l.lh * 3;
    l.bottom = height - l.lh * 4;
    l.perColumn = std::max(1, (l.bottom - l.top) / l.lh);
    const int columns = l.legend.empty() ? 0 : static_cast<int>((l.legend.size() + l.perColumn - 1) / l.perColumn);
    l.columnWidth = l.legendWidth + l.lh * 4;
    l.left = fm.horizontalAdvance("100.0 ms") + l.lh * 2;
    l.right = std::max(l.left + 100, width - l.lh - columns * l.columnWidth);
    return l;
}

void drawTitles(QPainter& p, const Layout& l) {
    const int lh = l.lh;
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, l.width, lh * 2), Qt::AlignCenter, "Median time of one sort against N (log-log)");
    p.drawText(QRect(l.left, l.height - lh * 2, l.right - l.left, lh * 2), Qt::AlignCenter, "N, values sorted");
    p.save();
    p.translate(lh * 0.2, (l.top + l.bottom) / 2.0);
    p.rotate(-90);
    p.drawText(QRect(-(l.bottom - l.top) / 2, 0, l.bottom - l.top, lh), Qt::AlignCenter, "median seconds");
    p.restore();
}

// N and seconds to image coordinates, both on log scales of whole decades.
class Axes {
public:
    Axes(const Layout& l, const PlotLines& d) : l_(l) {
        std::tie(nA, nB) = decades(d.nLo, d.nHi);
        std::tie(tA, tB) = decades(d.tLo, d.tHi);
    }
    double x(double n) const { return l_.left + (std::log10(n) - nA) / (nB - nA) * (l_.right - l_.left); }
    double y(double t) const { return l_.bottom - (std::log10(t) - tA) / (tB - tA) * (l_.bottom - l_.top); }
    int nA = 0, nB = 0, tA = 0, tB = 0;

private:
    const Layout& l_;
};

// A line at every decade from from to to, labelled, and fainter ones at 2
// and 5 times each.
template <class Line, class Label>
void drawGridLines(QPainter& p, int from, int to, const Line& line, const Label& label) {
    for (int d = from; d <= to; ++d) {
        for (double m : {1.0, 2.0, 5.0}) {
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
}

void drawGrid(QPainter& p, const Layout& l, const Axes& a) {
    const int lh = l.lh;
    drawGridLines(
        p, a.nA, a.nB, [&](double n) { p.drawLine(QPointF(a.x(n), l.top), QPointF(a.x(n), l.bottom)); },
        [&](double n) {
            p.drawText(QRectF(a.x(n) - 60, l.bottom + lh * 0.3, 120, lh), Qt::AlignHCenter | Qt::AlignTop,
                       QString::fromStdString(groupedDigits(static_cast<uint64_t>(std::llround(n)))));
        });
    drawGridLines(
        p, a.tA, a.tB, [&](double t) { p.drawLine(QPointF(l.left, a.y(t)), QPointF(l.right, a.y(t))); },
        [&](double t) {
            p.drawText(QRectF(0, a.y(t) - lh / 2.0, l.left - lh * 0.5, lh), Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromStdString(humanSeconds(t)));
        });
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRectF(l.left, l.top, l.right - l.left, l.bottom - l.top));
}

QColor sortColour(int sort) { return kSortColours[static_cast<size_t>(sort)]; }

void drawLines(QPainter& p, const PlotLines& d, const Axes& a, qreal marker) {
    for (const auto& [key, points] : d.lines) {
        const auto& [build, sort, order] = key;
        auto sorted = points;
        std::sort(sorted.begin(), sorted.end());
        const QColor colour = sortColour(sort);
        p.setPen(QPen(colour, 2, kBuildDashes[build]));
        for (size_t i = 1; i < sorted.size(); ++i)
            p.drawLine(QPointF(a.x(sorted[i - 1].first), a.y(sorted[i - 1].second)),
                       QPointF(a.x(sorted[i].first), a.y(sorted[i].second)));
        p.setPen(QPen(colour, 1.5));
        p.setBrush(colour);
        for (const auto& [n, t] : sorted)
            drawMarker(p, order, QPointF(a.x(n), a.y(t)), marker);
        p.setBrush(Qt::NoBrush);
    }
}

void drawLegend(QPainter& p, const Layout& l, qreal marker) {
    const int lh = l.lh;
    for (size_t i = 0; i < l.legend.size(); ++i) {
        const auto& [key, label] = l.legend[i];
        const auto& [build, sort, order] = key;
        const int column = static_cast<int>(i) / l.perColumn, line = static_cast<int>(i) % l.perColumn;
        const qreal lx = l.right + lh + column * l.columnWidth, ly = l.top + line * lh + lh / 2.0;
        const QColor colour = sortColour(sort);
        p.setPen(QPen(colour, 2, kBuildDashes[build]));
        p.drawLine(QPointF(lx, ly), QPointF(lx + lh * 2.5, ly));
        p.setPen(QPen(colour, 1.5));
        p.setBrush(colour);
        drawMarker(p, order, QPointF(lx + lh * 1.25, ly), marker);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::black);
        p.drawText(QRectF(lx + lh * 3, ly - lh / 2.0, l.legendWidth + lh, lh), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

QImage draw(int width, int height, const std::vector<Row>& rows) {
    const PlotLines lines = collectLines(rows);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(std::clamp(height / 55, 10, 22));
    p.setFont(font);
    const Layout layout = layOut(width, height, QFontMetrics(font), lines);

    drawTitles(p, layout);
    if (lines.lines.empty()) {
        p.drawText(QRect(layout.left, layout.top, layout.right - layout.left, layout.bottom - layout.top),
                   Qt::AlignCenter, "no rows were measured");
        return image;
    }
    const Axes axes(layout, lines);
    drawGrid(p, layout, axes);
    const qreal marker = std::max(2.5, layout.lh / 4.0);
    drawLines(p, lines, axes, marker);
    drawLegend(p, layout, marker);
    return image;
}

}  // namespace

void writePlot(const std::string& path, int width, int height, const std::vector<Row>& rows) {
    const auto application = drawingApplication();
    const QImage image = draw(width, height, rows);
    QSaveFile file(QString::fromStdString(path));
    const auto fail = [&](const QString& why) {
        file.cancelWriting();
        throw SeriesError("cannot write the plot to '" + path + "': " + why.toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (!image.save(&file, "PNG"))
        fail(file.errorString().isEmpty() ? QStringLiteral("the image could not be encoded") : file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

}  // namespace pellmore::series
