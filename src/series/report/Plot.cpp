// SPDX-License-Identifier: MIT
#include "series/report/Plot.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "platform/OutputFile.h"
#include "series/Error.h"
#include "series/Names.h"
#include "series/NumberText.h"

namespace pellmore::series {

namespace {

// Qt's notes about the offscreen platform are not the user's business.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Debug, info and warning messages are dropped. Critical and fatal ones still reach stderr, as
    // Qt aborts the process after a fatal message and its text would otherwise be lost.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// A QGuiApplication on the offscreen platform, made only for drawing. Each
// has an argument list of its own, as Qt takes the platform out of it.
struct DrawingApplication {
    // Writable arrays rather than string literals, because argv takes plain char pointers.
    static inline char name[] = "pellmore-series", option[] = "-platform", platform[] = "offscreen";
    int argc = 3;
    // The fourth element is the closing null that argv needs; argc leaves it out and stays at 3.
    char* argv[4] = {name, option, platform, nullptr};
    // Declared last on purpose: QGuiApplication keeps references to argc and argv, so both must be
    // built before it and destroyed after it.
    QGuiApplication application{argc, argv};
};

// Returns null when the process already has an application, which is then used as it is. Otherwise
// the caller must hold the result for as long as it uses fonts or paints, since destroying it ends
// the application.
std::unique_ptr<DrawingApplication> drawingApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    // Installed before the application is made, so that messages from its start-up are filtered
    // too.
    qInstallMessageHandler(quietHandler);
    return std::make_unique<DrawingApplication>();
}

// One decade below lo to one above hi, in powers of ten.
std::pair<int, int> decades(double lo, double hi) {
    // Both bounds must be above zero. For lo = 300 and hi = 20000 the logarithms are about 2.48
    // and 4.30, which gives {2, 5}: an axis from 100 to 100000.
    int a = static_cast<int>(std::floor(std::log10(lo)));
    int b = static_cast<int>(std::ceil(std::log10(hi)));
    // When lo and hi are the same power of ten, say 1000, both ends come out as 3. The axis is
    // widened to {3, 4}, as Axes divides by b - a.
    if (b <= a)
        ++b;
    return {a, b};
}

// Sorts by colour, builds by dash, orders by marker.
const QColor kSortColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
                               QColor(0xff, 0x7f, 0x0e), QColor(0x94, 0x67, 0xbd), QColor(0x55, 0x55, 0x55)};
const Qt::PenStyle kBuildDashes[] = {Qt::DashLine, Qt::SolidLine, Qt::DotLine};
// The tables are indexed by the sort and build numbers, and the dashes are read without a bounds
// check, so a new sort or build must bring its own entry here.
static_assert(std::size(kSortColours) == kSorts.size() && std::size(kBuildDashes) == kBuilds.size(),
              "a colour for every sort and a dash for every build");

// Paints with the pen and brush already set on p, so the caller decides whether the marker is
// filled or hollow. An order that is neither random nor ascending gets the triangle pointing down.
void drawMarker(QPainter& p, int order, QPointF at, qreal r) {
    if (order == kRandomOrder) {
        p.drawEllipse(at, r, r);
    } else {
        QPainterPath path;
        // Image y grows downwards, so a negative s puts the tip above the point. With r = 5 an
        // ascending marker has its tip 6 pixels above the point, its base 4 below, and is 11 wide.
        const qreal s = order == kAscendingOrder ? -1 : 1;  // ascending points up, descending down
        path.moveTo(at + QPointF(0, s * r * 1.2));
        path.lineTo(at + QPointF(-r * 1.1, -s * r * 0.8));
        path.lineTo(at + QPointF(r * 1.1, -s * r * 0.8));
        path.closeSubpath();
        p.drawPath(path);
    }
}

using LineKey = std::tuple<int, int, int>;              // build, sort, order
using Points = std::vector<std::pair<double, double>>;  // N and seconds

// A fitted line, over the counts it was fitted on.
struct FitLine {
    double nLo = 0, nHi = 0;
    GrowthFit fit;
    double at(double n) const { return std::exp(fit.logFactor + fit.exponent * std::log(n)); }
};

// The rows with a positive median as one line each, the skipped rows at
// their estimated time, the fits of the lines, and the extent of all.
struct PlotLines {
    std::map<LineKey, Points> lines, skipped;
    std::map<LineKey, FitLine> fits;
    // The lows start huge and the highs at zero, so the first point added replaces all four. With
    // no point added they keep these values, which do not form a range that Axes could use.
    double nLo = 1e300, nHi = 0, tLo = 1e300, tHi = 0;
    void add(std::map<LineKey, Points>& to, const RowKey& k, double seconds) {
        // A log scale has no place for zero or less. Writing the test as !(seconds > 0) turns away
        // NaN as well, and the second test infinity. The return comes before the map is touched,
        // so a row without a usable time leaves no empty line behind.
        if (!(seconds > 0) || !std::isfinite(seconds))
            return;
        to[{k.build, k.sort, k.order}].emplace_back(k.n, seconds);
        nLo = std::min(nLo, double(k.n));
        nHi = std::max(nHi, double(k.n));
        tLo = std::min(tLo, seconds);
        tHi = std::max(tHi, seconds);
    }
};

PlotLines collectLines(const std::vector<Row>& rows, const std::vector<SkippedRow>& skipped,
                       const std::vector<Growth>& fits) {
    PlotLines d;
    for (const Row& r : rows)
        d.add(d.lines, r.key, r.stats.median);
    for (const SkippedRow& s : skipped)
        d.add(d.skipped, s.key, s.estimatedSeconds);
    for (const Growth& g : fits) {
        const LineKey key{g.build, g.sort, g.order};
        const FitLine line{double(g.lowN), double(g.highN), g.fit};
        if (!d.lines.count(key) || g.lowN <= 0 || g.highN <= g.lowN)
            continue;
        const double t1 = line.at(line.nLo), t2 = line.at(line.nHi);
        if (!(t1 > 0) || !(t2 > 0) || !std::isfinite(t1) || !std::isfinite(t2))
            continue;
        d.fits[key] = line;
        d.tLo = std::min({d.tLo, t1, t2});
        d.tHi = std::max({d.tHi, t1, t2});
    }
    return d;
}

// One entry of the legend: its sample (a sort's colour, a build's dash, an
// order's marker, each when set; hollow for the skipped rows; a thin line
// for the fits) and its text.
struct LegendEntry {
    QString label;
    int sort = -1, build = -1, order = -1;
    bool hollow = false, fitted = false;
};

// Where the parts go: the plot area inside [left, right] x [top, bottom],
// the legend in one column on its right. With few lines the legend names
// each, with its fitted exponent; when those names would take more than a
// third of the width or more rows than the height holds, it names the
// sorts by colour, the builds by dash and the orders by marker instead,
// which stays short however many lines there are, and each fitted line
// carries its exponent at its end.
struct Layout {
    int width = 0, height = 0, lh = 0;  // lh: the height of a line of text
    int top = 0, bottom = 0, left = 0, right = 0;
    std::vector<LegendEntry> legend;
    bool namesLines = false;
    int legendLeft = 0, legendWidth = 0;
    // The first three line heights of an entry are kept for its sample. drawLegend and plotLayout
    // both take the text's place from here, so the reported rectangles follow what is drawn.
    QRect entryText(size_t i) const {
        return QRect(legendLeft + lh * 3, top + static_cast<int>(i) * lh, legendWidth - lh * 3, lh);
    }
};

std::string buildName(int build, const PlotExtras& extras) {
    const auto named = extras.buildNames.find(build);
    return named != extras.buildNames.end() ? named->second : buildOption(build);
}

QString exponentText(const GrowthFit& fit) {
    return QStringLiteral("N^") + QString::fromStdString(fixedDecimals(fit.exponent, 2));
}

QString lineName(const LineKey& key, const PlotLines& d, const PlotExtras& extras) {
    const auto& [build, sort, order] = key;
    QString name = QString::fromStdString(buildName(build, extras) + " " + std::string(sortTitle(sort)) + " " +
                                          std::string(kOrders.at(order)));
    if (const auto fit = d.fits.find(key); fit != d.fits.end())
        name += QStringLiteral(", ") + exponentText(fit->second.fit);
    return name;
}

std::vector<LegendEntry> lineEntries(const PlotLines& d, const PlotExtras& extras) {
    std::vector<LegendEntry> entries;
    for (const auto& [key, points] : d.lines)
        entries.push_back({lineName(key, d, extras), std::get<1>(key), std::get<0>(key), std::get<2>(key)});
    return entries;
}

std::vector<LegendEntry> keyEntries(const PlotLines& d, const PlotExtras& extras) {
    std::set<int> sorts, builds, orders;
    for (const auto* lines : {&d.lines, &d.skipped})
        for (const auto& [key, points] : *lines) {
            builds.insert(std::get<0>(key));
            sorts.insert(std::get<1>(key));
            orders.insert(std::get<2>(key));
        }
    std::vector<LegendEntry> entries;
    for (int sort : sorts)
        entries.push_back({QString::fromStdString(std::string(sortTitle(sort))), sort, -1, -1});
    for (int build : builds)
        entries.push_back({QString::fromStdString(buildName(build, extras)), -1, build, -1});
    for (int order : orders)
        entries.push_back({QString::fromStdString(std::string(kOrders.at(order))), -1, -1, order});
    return entries;
}

Layout layOut(int width, int height, const QFontMetrics& fm, const PlotLines& d, const PlotExtras& extras) {
    Layout l;
    l.width = width;
    l.height = height;
    l.lh = fm.height();
    l.top = l.lh * 3;
    l.bottom = height - l.lh * 4;
    const int rowsThatFit = std::max(1, (l.bottom - l.top) / l.lh);
    const auto widthOf = [&](const std::vector<LegendEntry>& entries) {
        int widest = 0;
        for (const LegendEntry& e : entries)
            widest = std::max(widest, fm.horizontalAdvance(e.label));
        return l.lh * 3 + widest + l.lh / 2;
    };
    std::vector<LegendEntry> closing;
    if (!d.fits.empty())
        closing.push_back({QStringLiteral("fitted line"), -1, -1, -1, false, true});
    if (!d.skipped.empty())
        closing.push_back({QStringLiteral("skipped, estimated"), -1, -1, kRandomOrder, true});
    l.legend = lineEntries(d, extras);
    l.namesLines = true;
    l.legend.insert(l.legend.end(), closing.begin(), closing.end());
    if (static_cast<int>(l.legend.size()) > rowsThatFit || widthOf(l.legend) > width / 3) {
        l.legend = keyEntries(d, extras);
        l.namesLines = false;
        l.legend.insert(l.legend.end(), closing.begin(), closing.end());
        l.legend.resize(std::min(l.legend.size(), static_cast<size_t>(rowsThatFit)));
    }
    l.legendWidth = l.legend.empty() ? 0 : std::min(widthOf(l.legend), width / 3);
    l.legendLeft = width - l.lh - l.legendWidth;
    l.left = fm.horizontalAdvance("100.0 ms") + l.lh * 2;
    l.right = l.legend.empty() ? width - l.lh : l.legendLeft - l.lh;
    // Room at the right of the frame for the exponents written at the
    // fitted lines' ends.
    if (!l.namesLines && !d.fits.empty())
        l.right -= fm.horizontalAdvance("N^0.00");
    return l;
}

QString titleOf(const PlotExtras& extras) {
    const QString title = QStringLiteral("Median time of one sort against N (log-log)");
    return extras.label.empty() ? title : QString::fromStdString(extras.label) + QStringLiteral(": ") + title;
}

void drawTitles(QPainter& p, const Layout& l, const QString& title) {
    const int lh = l.lh;
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, l.width, lh * 2), Qt::AlignCenter, title);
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
    // Needs at least one collected point, as decades takes logarithms of the extent. The layout is
    // held by reference and must outlive the axes.
    Axes(const Layout& l, const PlotLines& d) : l_(l) {
        std::tie(nA, nB) = decades(d.nLo, d.nHi);
        std::tie(tA, tB) = decades(d.tLo, d.tHi);
    }
    // With nA = 2, nB = 5, left = 100 and right = 700, n = 1000 lies one decade of three along:
    // 100 + 1 / 3 * 600 = 300.
    double x(double n) const { return l_.left + (std::log10(n) - nA) / (nB - nA) * (l_.right - l_.left); }
    // Subtracted from the bottom because image y grows downwards, so longer times come out higher.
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
            // The last decade ends the axis, so its 2 and 5 would fall outside the frame. From 2
            // to 4 the lines stand at 100, 200, 500, 1000, 2000, 5000 and 10000.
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
            // The box reaches 60 pixels to either side of the line, so the label is centred under
            // it. Rounding comes before the cast because pow may land just below a whole number,
            // which a plain cast would cut down by one.
            p.drawText(QRectF(a.x(n) - 60, l.bottom + lh * 0.3, 120, lh), Qt::AlignHCenter | Qt::AlignTop,
                       QString::fromStdString(groupedDigits(static_cast<uint64_t>(std::llround(n)))));
        });
    drawGridLines(
        p, a.tA, a.tB, [&](double t) { p.drawLine(QPointF(l.left, a.y(t)), QPointF(l.right, a.y(t))); },
        [&](double t) {
            p.drawText(QRectF(0, a.y(t) - lh / 2.0, l.left - lh * 0.5, lh), Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromStdString(humanSeconds(t)));
        });
    // The frame goes on after the grid, or the grey lines at the first and last decades would
    // cover its edges.
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRectF(l.left, l.top, l.right - l.left, l.bottom - l.top));
}

QColor sortColour(int sort) { return kSortColours[static_cast<size_t>(sort) % std::size(kSortColours)]; }

void drawLines(QPainter& p, const PlotLines& d, const Axes& a, qreal marker) {
    for (const auto& [key, points] : d.lines) {
        const auto& [build, sort, order] = key;
        auto sorted = points;
        std::sort(sorted.begin(), sorted.end());
        const QColor colour = sortColour(sort);
        p.setPen(QPen(colour, 2, kBuildDashes[static_cast<size_t>(build) % std::size(kBuildDashes)]));
        for (size_t i = 1; i < sorted.size(); ++i)
            p.drawLine(QPointF(a.x(sorted[i - 1].first), a.y(sorted[i - 1].second)),
                       QPointF(a.x(sorted[i].first), a.y(sorted[i].second)));
        p.setPen(QPen(colour, 1.5));
        p.setBrush(colour);
        for (const auto& [n, t] : sorted)
            drawMarker(p, order, QPointF(a.x(n), a.y(t)), marker);
        p.setBrush(Qt::NoBrush);
    }
    for (const auto& [key, points] : d.skipped) {
        p.setPen(QPen(sortColour(std::get<1>(key)), 1.5));
        for (const auto& [n, t] : points)
            drawMarker(p, std::get<2>(key), QPointF(a.x(n), a.y(t)), marker);
    }
}

PixelLine fitEnds(const FitLine& f, const Axes& a) {
    return {a.x(f.nLo), a.y(f.at(f.nLo)), a.x(f.nHi), a.y(f.at(f.nHi))};
}

// The fitted lines, thin and solid in their sort's colour; when the legend
// does not name each line, the exponent stands at the line's end, the
// exponents moved apart where lines end close together.
void drawFits(QPainter& p, const Layout& l, const PlotLines& d, const Axes& a) {
    struct EndLabel {
        double x, y;
        QColor colour;
        QString text;
    };
    std::vector<EndLabel> labels;
    for (const auto& [key, f] : d.fits) {
        const PixelLine e = fitEnds(f, a);
        const QColor colour = sortColour(std::get<1>(key));
        p.setPen(QPen(colour, 1, Qt::SolidLine));
        p.drawLine(QPointF(e.x1, e.y1), QPointF(e.x2, e.y2));
        labels.push_back({e.x2, e.y2, colour, exponentText(f.fit)});
    }
    if (l.namesLines)
        return;
    std::sort(labels.begin(), labels.end(), [](const EndLabel& x, const EndLabel& y) { return x.y < y.y; });
    for (size_t i = 1; i < labels.size(); ++i)
        labels[i].y = std::max(labels[i].y, labels[i - 1].y + l.lh);
    for (size_t i = labels.size(); i-- > 0;)  // kept within the frame, the lowest first
        labels[i].y = std::min(labels[i].y, i + 1 < labels.size() ? labels[i + 1].y - l.lh : double(l.bottom));
    for (const EndLabel& label : labels) {
        p.setPen(label.colour);
        p.drawText(QRectF(label.x + l.lh * 0.2, label.y - l.lh / 2.0, l.lh * 6, l.lh), Qt::AlignLeft | Qt::AlignVCenter,
                   label.text);
    }
}

void drawLegend(QPainter& p, const Layout& l, qreal marker) {
    const int lh = l.lh;
    for (size_t i = 0; i < l.legend.size(); ++i) {
        const LegendEntry& e = l.legend[i];
        const qreal lx = l.legendLeft, ly = l.top + static_cast<int>(i) * lh + lh / 2.0;
        const QColor colour = e.sort >= 0 ? sortColour(e.sort) : QColor(Qt::black);
        if (e.fitted) {
            p.setPen(QPen(colour, 1, Qt::SolidLine));
            p.drawLine(QPointF(lx, ly), QPointF(lx + lh * 2.5, ly));
        } else if (!e.hollow && (e.sort >= 0 || e.build >= 0)) {
            p.setPen(QPen(
                colour, 2,
                e.build >= 0 ? kBuildDashes[static_cast<size_t>(e.build) % std::size(kBuildDashes)] : Qt::SolidLine));
            p.drawLine(QPointF(lx, ly), QPointF(lx + lh * 2.5, ly));
        }
        if (e.order >= 0) {
            p.setPen(QPen(colour, 1.5));
            p.setBrush(e.hollow ? QBrush(Qt::NoBrush) : QBrush(colour));
            drawMarker(p, e.order, QPointF(lx + lh * 1.25, ly), marker);
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(Qt::black);
        p.drawText(l.entryText(i), Qt::AlignLeft | Qt::AlignVCenter, e.label);
    }
}

// The text's height in pixels: for a picture, after the image's height;
// for a vector figure, at least 9 pt once the figure is printed 16 cm
// wide, where a report puts it.
int fontPixels(int width, int height, PlotFormat format) {
    const int picture = std::clamp(height / 55, 10, 22);
    if (format == PlotFormat::Png)
        return picture;
    constexpr double kPrintedPoints = 9, kPrintedCentimetres = 16, kPointsPerCentimetre = 72 / 2.54;
    return std::max(picture,
                    static_cast<int>(std::ceil(width * kPrintedPoints / (kPrintedCentimetres * kPointsPerCentimetre))));
}

QFont plotFont(int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// Draws the whole plot with p, on a device of width x height pixels.
void draw(QPainter& p, int width, int height, PlotFormat format, const PlotLines& lines, const PlotExtras& extras) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(plotFont(fontPixels(width, height, format)));
    const Layout layout = layOut(width, height, QFontMetrics(p.font()), lines, extras);
    p.fillRect(QRect(0, 0, width, height), Qt::white);
    drawTitles(p, layout, titleOf(extras));
    if (lines.lines.empty() && lines.skipped.empty()) {
        p.drawText(QRect(layout.left, layout.top, layout.right - layout.left, layout.bottom - layout.top),
                   Qt::AlignCenter, "no rows were measured");
        return;
    }
    const Axes axes(layout, lines);
    drawGrid(p, layout, axes);
    const qreal marker = std::max(2.5, layout.lh / 4.0);
    drawLines(p, lines, axes, marker);
    drawFits(p, layout, lines, axes);
    drawLegend(p, layout, marker);
}

// Plain numbers instead of a QRect keep Qt out of Plot.h and of the code that includes it.
PixelRect pixelRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The plot in its format, written to file; false when the painting or the
// encoding failed.
bool writeAs(PlotFormat format, QIODevice& file, int width, int height, const PlotLines& lines,
             const PlotExtras& extras) {
    switch (format) {
    case PlotFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setResolution(96);
        svg.setTitle(titleOf(extras));
        svg.setDescription(QStringLiteral("made by pellmore-series"));
        QPainter p;
        if (!p.begin(&svg))
            return false;
        draw(p, width, height, format, lines, extras);
        return p.end();
    }
    case PlotFormat::Pdf: {
        // A page of the plot's size at 96 pixels an inch, with no margins,
        // so that the painter's pixels are the plot's.
        QPdfWriter pdf(&file);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(width * 72.0 / 96, height * 72.0 / 96), QPageSize::Point, QString(),
                                  QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(titleOf(extras));
        pdf.setCreator(QStringLiteral("pellmore-series"));
        QPainter p;
        if (!p.begin(&pdf))
            return false;
        draw(p, pdf.width(), pdf.height(), format, lines, extras);
        return p.end();
    }
    case PlotFormat::Png:
        break;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw SeriesError("not enough memory to draw a plot of " + std::to_string(width) + " × " +
                          std::to_string(height) + " pixels");
    QPainter p(&image);
    draw(p, width, height, format, lines, extras);
    p.end();
    return image.save(&file, "PNG");
}

}  // namespace

PlotLayout plotLayout(int width, int height, const std::vector<Row>& rows, const std::vector<SkippedRow>& skipped,
                      const PlotExtras& extras, PlotFormat format) {
    const auto application = drawingApplication();
    const QFont font = plotFont(fontPixels(width, height, format));
    const QFontMetrics fm(font);
    const PlotLines lines = collectLines(rows, skipped, extras.fits);
    const Layout l = layOut(width, height, fm, lines, extras);
    PlotLayout layout;
    layout.fontPixels = font.pixelSize();
    layout.title = pixelRect(fm.boundingRect(QRect(0, 0, width, l.lh * 2), Qt::AlignCenter, titleOf(extras)));
    layout.frame = {l.left, l.top, l.right - l.left, l.bottom - l.top};
    for (size_t i = 0; i < l.legend.size(); ++i)
        layout.legendTexts.push_back(
            pixelRect(fm.boundingRect(l.entryText(i), Qt::AlignLeft | Qt::AlignVCenter, l.legend[i].label)));
    if (!l.legend.empty())
        layout.legend = {l.legendLeft, l.top, l.legendWidth, static_cast<int>(l.legend.size()) * l.lh};
    if (!lines.lines.empty()) {
        const Axes axes(l, lines);
        for (const auto& [key, f] : lines.fits)
            layout.fits.push_back(fitEnds(f, axes));
    }
    return layout;
}

std::string writePlot(const std::string& path, int width, int height, const std::vector<Row>& rows,
                      const std::vector<SkippedRow>& skipped, const PlotExtras& extras, bool cutShort) {
    const auto format = plotFormatOf(path);
    if (!format)
        throw SeriesError("cannot write the plot to '" + path + "': its name must end in " + std::string(kPlotEndings));
    const auto application = drawingApplication();
    const PlotLines lines = collectLines(rows, skipped, extras.fits);
    QByteArray figure;
    QBuffer buffer(&figure);
    if (!buffer.open(QIODevice::WriteOnly) || !writeAs(*format, buffer, width, height, lines, extras))
        throw SeriesError("cannot write the plot to '" + path + "': the figure could not be encoded");
    try {
        platform::ReplacingFile file(path);
        file.write(std::string_view(figure.constData(), static_cast<size_t>(figure.size())));
        if (cutShort)
            return file.keepPartial();
        file.commit();
        return path;
    } catch (const platform::OutputError& error) {
        throw SeriesError("cannot write the plot to '" + path + "': " + error.what());
    }
}

}  // namespace pellmore::series
