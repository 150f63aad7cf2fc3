// The one QApplication of the X server tests, on the xcb platform against
// the display run-under-x.sh started, with the program's font stand-ins.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/qt/Fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    pellmore::platform::qt::registerFontSubstitutes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
