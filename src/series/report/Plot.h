// SPDX-License-Identifier: MIT
// The series as a picture: a log-log plot of median time against N, one
// line per (build, sort, order), drawn with QPainter on an image with no
// display.
#pragma once

#include <string>
#include <vector>

#include "series/Row.h"

namespace pellmore::series {

// Writes the plot as a PNG of width x height pixels to path, whole or not at
// all: the rows' medians as lines, and the skipped rows as hollow markers at
// their estimated time of one run. The plot of a run cut short leaves path
// as it was and is kept beside it (as ReplacingFile::keepPartial names it);
// its name is returned. Throws SeriesError with the reason when it cannot.
std::string writePlot(const std::string& path, int width, int height, const std::vector<Row>& rows,
                      const std::vector<SkippedRow>& skipped = {}, bool cutShort = false);

// Where the plot puts its parts, in pixels from the image's top left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
struct PlotLayout {
    PixelRect title;                     // the title's text
    PixelRect frame;                     // the frame around the lines
    PixelRect legend;                    // the legend, samples and texts
    std::vector<PixelRect> legendTexts;  // the text of each legend entry
};
PlotLayout plotLayout(int width, int height, const std::vector<Row>& rows, const std::vector<SkippedRow>& skipped = {});

}  // namespace pellmore::series
