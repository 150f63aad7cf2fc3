// SPDX-License-Identifier: MIT
// The one QApplication of the window tests, on Qt's offscreen platform
// (96 logical DPI, a window is active once shown), with the program's font
// stand-ins registered as at start-up. The X server tests build it with
// PELLMORE_TEST_PLATFORM "xcb", for the display their script starts.
#include <QApplication>

#ifndef PELLMORE_TEST_PLATFORM
#define PELLMORE_TEST_PLATFORM "offscreen"
#endif

#include <gtest/gtest.h>

#include "ui/widgets/Fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", PELLMORE_TEST_PLATFORM);
    QApplication app(argc, argv);
    pellmore::ui::widgets::registerFontSubstitutes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
