// SPDX-License-Identifier: MIT
// The series as a picture: a log-log plot of median time against N, one
// line per (build, sort, order) with its fitted growth, drawn with QPainter
// with no display, as a PNG picture or as an SVG or PDF figure.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "series/Row.h"
#include "series/report/PlotFormat.h"
#include "series/report/Summary.h"

namespace pellmore::series {

// What the plot shows beside the rows: each line's fitted growth, drawn
// over the counts it was fitted on and named in the legend; the run's
// label, in the title; each build's name with its flags ("fast -O2"), in
// the legend, for the builds that have one.
struct PlotExtras {
    std::vector<Growth> fits;
    std::string label;
    std::map<int, std::string> buildNames;
};

// Writes the plot of width x height pixels to path, in the format its name
// ends in, whole or not at all: the rows' medians as lines, their fits as
// thin lines, and the skipped rows as hollow markers at their estimated
// time of one run. A vector figure's text is sized for print: at least
// 9 pt with the figure 16 cm wide. The plot of a run cut short leaves path
// as it was and is kept beside it (as ReplacingFile::keepPartial names it).
// Returns the file written; throws SeriesError with the reason when it
// cannot.
std::string writePlot(const std::string& path, int width, int height, const std::vector<Row>& rows,
                      const std::vector<SkippedRow>& skipped = {}, const PlotExtras& extras = {},
                      bool cutShort = false);

// Where the plot puts its parts, in pixels from the image's top left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
struct PixelLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct PlotLayout {
    PixelRect title;                     // the title's text
    PixelRect frame;                     // the frame around the lines
    PixelRect legend;                    // the legend, samples and texts
    std::vector<PixelRect> legendTexts;  // the text of each legend entry
    std::vector<PixelLine> fits;         // each fitted line, end to end
    int fontPixels = 0;                  // the height of the text's font
};
PlotLayout plotLayout(int width, int height, const std::vector<Row>& rows, const std::vector<SkippedRow>& skipped = {},
                      const PlotExtras& extras = {}, PlotFormat format = PlotFormat::Png);

}  // namespace pellmore::series
