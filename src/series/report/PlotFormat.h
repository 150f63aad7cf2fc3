// SPDX-License-Identifier: MIT
// The file formats a plot is written in, chosen by the file name's ending:
// a PNG picture for the screen, or a vector figure (SVG, PDF) for a report.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace pellmore::series {

enum class PlotFormat { Png, Svg, Pdf };

inline constexpr std::string_view kPlotEndings = ".png, .svg or .pdf";

// The format path's ending names, in any case; none for any other ending.
inline std::optional<PlotFormat> plotFormatOf(std::string_view path) {
    const size_t dot = path.find_last_of("./");
    if (dot == std::string_view::npos || path[dot] != '.')
        return std::nullopt;
    std::string ending(path.substr(dot + 1));
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending == "png")
        return PlotFormat::Png;
    if (ending == "svg")
        return PlotFormat::Svg;
    if (ending == "pdf")
        return PlotFormat::Pdf;
    return std::nullopt;
}

}  // namespace pellmore::series
