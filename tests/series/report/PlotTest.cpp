// SPDX-License-Identifier: MIT
// The plot as a person reads it: at the smallest, the default and a wide
// size, with one line, a few and many, the title and every legend entry lie
// inside the image and beside the frame, and the entries' texts are there
// in the written PNG's pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <filesystem>
#include <string>
#include <vector>

#include "series/Error.h"
#include "series/Names.h"
#include "series/Statistics.h"
#include "series/report/Plot.h"
#include "series/report/Summary.h"

namespace pellmore::series {
namespace {

// lineCount lines of three points each: builds, then sorts, then orders.
std::vector<Row> rowsOfLines(int lineCount) {
    std::vector<Row> rows;
    for (int line = 0; line < lineCount; ++line) {
        const int build = line % 3, sort = line / 3 % kCatalogueSorts, order = line / 15 % 3;
        for (const int32_t n : {100, 1000, 10000}) {
            Row row;
            row.key = {build, sort, order, n};
            row.seconds = {1e-9 * n * (line + 1), 1.1e-9 * n * (line + 1)};
            row.stats = summarize(row.seconds);
            rows.push_back(row);
        }
    }
    return rows;
}

bool inside(const PixelRect& r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height;
}

// Pixels of text, dark on the white background.
int darkPixels(const QImage& image, const PixelRect& r) {
    int dark = 0;
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, image.height()); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, image.width()); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

TEST(SeriesPlot, TitleAndLegendLieInsideTheImageBesideTheFrame) {
    const std::string png =
        (std::filesystem::temp_directory_path() / ("pellmore-plot-test-" + std::to_string(::getpid()) + ".png"))
            .string();
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{400, 300}, Size{1200, 800}, Size{3000, 600}}) {
        for (const int lineCount : {1, 6, 30}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
                         std::to_string(lineCount) + " lines");
            const std::vector<Row> rows = rowsOfLines(lineCount);
            const PlotLayout layout = plotLayout(size.width, size.height, rows);
            EXPECT_TRUE(inside(layout.title, size.width, size.height));
            EXPECT_TRUE(inside(layout.legend, size.width, size.height));
            EXPECT_GE(layout.legendTexts.size(), lineCount == 1 ? 1u : 3u);
            // The frame keeps most of the width, and ends before the legend.
            EXPECT_LT(layout.frame.x + layout.frame.width, layout.legend.x);
            EXPECT_GE(layout.frame.width, size.width / 2);
            EXPECT_LE(layout.legend.y + layout.legend.height, layout.frame.y + layout.frame.height)
                << "the legend stays above the axis' labels";

            writePlot(png, size.width, size.height, rows);
            const QImage image(QString::fromStdString(png));
            ASSERT_EQ(image.size(), QSize(size.width, size.height));
            EXPECT_GT(darkPixels(image, layout.title), 50);
            for (const PixelRect& text : layout.legendTexts) {
                EXPECT_TRUE(inside(text, size.width, size.height));
                EXPECT_GE(text.x, layout.legend.x);
                EXPECT_LE(text.x + text.width, layout.legend.x + layout.legend.width);
                EXPECT_GT(darkPixels(image, text), 10) << "entry at " << text.x << "," << text.y;
            }
        }
    }
    std::filesystem::remove(png);
}

// Skipped rows stand on the plot, as hollow markers with an entry of their own.
TEST(SeriesPlot, SkippedRowsHaveAnEntry) {
    const std::vector<Row> rows = rowsOfLines(2);
    const PlotLayout without = plotLayout(1200, 800, rows);
    const PlotLayout with = plotLayout(1200, 800, rows, {SkippedRow{{0, 1, 0, 100000}, 0.5}});
    EXPECT_EQ(with.legendTexts.size(), without.legendTexts.size() + 1);
}

std::string scratch(const std::string& ending) {
    return (std::filesystem::temp_directory_path() / ("pellmore-plot-test-" + std::to_string(::getpid()) + ending))
        .string();
}

QByteArray contentsOf(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each format by its ending: a PNG picture of the asked size, an SVG with a
// marker for every point, a PDF of one page of the asked size; vector text
// stays at least 9 pt printed 16 cm wide.
TEST(SeriesPlot, EachFormatHoldsTheSameLines) {
    const std::vector<Row> rows = rowsOfLines(4);  // random order: a circle per point
    const PlotExtras extras{summaryFacts(rows, 0).growth, "Lab 3", {}};
    ASSERT_EQ(extras.fits.size(), 4u);

    const std::string png = scratch(".png"), svg = scratch(".svg"), pdf = scratch(".PDF");
    writePlot(png, 900, 600, rows, {}, extras);
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(900, 600));

    writePlot(svg, 900, 600, rows, {}, extras);
    const PlotLayout layout = plotLayout(900, 600, rows, {}, extras, PlotFormat::Svg);
    QXmlStreamReader xml(contentsOf(svg));
    int circles = 0, texts = 0;
    double smallestFont = 1e9;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"svg") {
            EXPECT_EQ(xml.attributes().value("viewBox"), u"0 0 900 600");
        }
        circles +=
            xml.name() == u"circle" && xml.attributes().value("cx").toDouble() <= layout.frame.x + layout.frame.width;
        texts += xml.name() == u"text";
        if (xml.attributes().hasAttribute("font-size"))
            smallestFont = std::min(smallestFont, xml.attributes().value("font-size").toDouble());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(circles, 4 * 3) << "the points of four lines, in the frame";
    EXPECT_GT(texts, 4);
    const double printedPoints = smallestFont / 900 * 16 / 2.54 * 72;  // 900 units printed 16 cm wide
    EXPECT_GE(printedPoints, 9);
    EXPECT_EQ(layout.fontPixels, static_cast<int>(smallestFont));

    writePlot(pdf, 900, 600, rows, {}, extras);
    const QByteArray document = contentsOf(pdf);
    EXPECT_TRUE(document.startsWith("%PDF-"));
    EXPECT_EQ(document.count("/Type /Page\n"), 1) << "one page";
    EXPECT_TRUE(document.contains("/MediaBox [0 0 675.000000 450.000000]")) << "900 x 600 at 96 to the inch";

    for (const std::string& path : {png, svg, pdf})
        std::filesystem::remove(path);
    EXPECT_THROW(writePlot(scratch(".jpg"), 900, 600, rows), SeriesError);
    EXPECT_FALSE(std::filesystem::exists(scratch(".jpg")));
}

// The fitted line is drawn in its sort's colour, there where the measured
// line is not: on a bent series the two part in the middle.
TEST(SeriesPlot, FittedLinesAreInThePicture) {
    std::vector<Row> rows;
    for (const int32_t n : {100, 1000, 10000, 100000}) {
        Row row;
        row.key = {kFastBuild, kInsertionSort, kRandomOrder, n};
        row.seconds = {n <= 1000 ? 1e-9 * n * n : 1e-3 * n / 1000};
        row.stats = summarize(row.seconds);
        rows.push_back(row);
    }
    const PlotExtras extras{summaryFacts(rows, 0).growth, {}, {}};
    const PlotLayout layout = plotLayout(1200, 800, rows, {}, extras);
    ASSERT_EQ(layout.fits.size(), 1u);
    const std::string png = scratch(".png");
    writePlot(png, 1200, 800, rows, {}, extras);
    const QImage image(QString::fromStdString(png));
    std::filesystem::remove(png);
    const PixelLine& fit = layout.fits.front();
    for (const double along : {0.3, 0.5, 0.7}) {
        const int x = static_cast<int>(fit.x1 + (fit.x2 - fit.x1) * along);
        const int y = static_cast<int>(fit.y1 + (fit.y2 - fit.y1) * along);
        int coloured = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                coloured += QColor(image.pixel(x + dx, y + dy)).saturation() > 60;
        EXPECT_GT(coloured, 0) << "no line at " << x << "," << y;
    }
    const std::string plain = scratch(".png");
    writePlot(plain, 1200, 800, rows);
    const QImage without(QString::fromStdString(plain));
    std::filesystem::remove(plain);
    const int x = static_cast<int>((fit.x1 + fit.x2) / 2), y = static_cast<int>((fit.y1 + fit.y2) / 2);
    EXPECT_LT(QColor(without.pixel(x, y)).saturation(), 60) << "without the fit, no line there";
}

}  // namespace
}  // namespace pellmore::series
