// SPDX-License-Identifier: MIT
// Twips ↔ pixels at the screen's DPI, the one place that converts.
#include "platform/qt/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace pellmore::platform::qt {

// Scales twips to pixels on both axes by the primary screen's vertical DPI, or by 96 when there is
// no screen.
double logicalDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QRect twipsRect(double left, double top, double width, double height) {
    const double dpi = logicalDpi();
    // Each value rounds separately: at 96 DPI, 8 twips become 1 pixel.
    return QRect(twipsToPixels(left, dpi), twipsToPixels(top, dpi), twipsToPixels(width, dpi),
                 twipsToPixels(height, dpi));
}

}  // namespace pellmore::platform::qt
