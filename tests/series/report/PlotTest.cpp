// SPDX-License-Identifier: MIT
// The plot as a person reads it: at the smallest, the default and a wide
// size, with one line, a few and many, the title and every legend entry lie
// inside the image and beside the frame, and the entries' texts are there
// in the written PNG's pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "series/Names.h"
#include "series/Statistics.h"
#include "series/report/Plot.h"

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

}  // namespace
}  // namespace pellmore::series
