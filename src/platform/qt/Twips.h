// SPDX-License-Identifier: MIT
// Twips (1/1440 inch) <-> pixels at the screen's logical DPI. Every layout
// value passes through here.
#pragma once

#include <cmath>

#include <QRect>

namespace pellmore::platform::qt {

inline constexpr double kTwipsPerInch = 1440.0;

inline int twipsToPixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}
inline double pixelsToTwips(double pixels, double dpi) { return pixels * kTwipsPerInch / dpi; }

// The primary screen's logical DPI (96 offscreen and under Xvfb).
double logicalDpi();

// A rectangle given in twips, in pixels.
QRect twipsRect(double left, double top, double width, double height);

}  // namespace pellmore::platform::qt
