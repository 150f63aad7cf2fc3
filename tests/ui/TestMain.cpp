// SPDX-License-Identifier: MIT
// The one QApplication of the window tests, on Qt's offscreen platform
// (96 logical DPI, a window is active once shown), with the program's font
// stand-ins registered as at start-up.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/qt/Fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pellmore::platform::qt::registerFontSubstitutes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
