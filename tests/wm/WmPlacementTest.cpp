// SPDX-License-Identifier: MIT
// The information window on a real X server, with a window manager (openbox)
// or without one, as run-under-x.sh sets up: its outer frame, title bar
// included, must be centred on the screen and 8000 x 6000 twips large. The
// offscreen platform has no frames, so only a real server shows this.
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/QtServices.h"
#include "platform/qt/Twips.h"
#include "ui/fmInfo.h"

QT_BEGIN_NAMESPACE
// Readable rectangles in the failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace pellmore::ui {
namespace {

using platform::qt::logicalDpi;
using platform::qt::twipsToPixels;

bool underWindowManager() { return qEnvironmentVariable("PELLMORE_WM") != QLatin1String("none"); }

// What xwininfo tells of a window: its absolute position, its size (with
// its border), and its parent.
struct ServerWindow {
    QRect outer;
    QString parent;
};

ServerWindow askServer(const QString& window) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-tree"), QStringLiteral("-stats"), QStringLiteral("-id"), window});
    if (!xwininfo.waitForFinished(10000))
        return {};
    const QString out = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    const auto field = [&out](const char* name) {
        const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        return re.match(out).captured(1).toInt();
    };
    const int border = 2 * field("Border width");
    return {QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width") + border,
                  field("Height") + border),
            QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(out).captured(1)};
}

// The outer rectangle of the window's frame as the X server has it, apart
// from Qt's own account: the window manager's frame is the client window's
// parent; with no window manager the parent is the root and the window is
// its own frame.
QRect frameFromServer(WId client) {
    const QString id = QStringLiteral("0x%1").arg(client, 0, 16);
    const ServerWindow window = askServer(id);
    if (!underWindowManager())
        return window.outer;
    return askServer(window.parent).outer;
}

TEST(fmInfoUnderX, OuterFrameIsCentredOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double dpi = logicalDpi();
    const double twipsPerPixel = 1440.0 / dpi;
    // (screen - 8000) / 2 and (screen - 6000) / 2, in twips, on the frame.
    const QRect expected(twipsToPixels((screen.width() * twipsPerPixel - 8000) / 2, dpi),
                         twipsToPixels((screen.height() * twipsPerPixel - 6000) / 2, dpi), twipsToPixels(8000, dpi),
                         twipsToPixels(6000, dpi));
    SCOPED_TRACE(testing::Message() << "screen " << screen.width() << " x " << screen.height()
                                    << (underWindowManager() ? ", openbox" : ", no window manager"));

    platform::qt::QtServices services;
    fmInfo& window = fmInfo::Load(services);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (underWindowManager()) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    const auto outer = [&window, dpi] {
        return QRect(twipsToPixels(window.outerLeft(), dpi), twipsToPixels(window.outerTop(), dpi),
                     twipsToPixels(window.outerWidth(), dpi), twipsToPixels(window.outerHeight(), dpi));
    };
    // The frame by the server's account, and by the window's read-back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameFromServer(window.winId()) == expected; }, 3000));
    EXPECT_EQ(frameFromServer(window.winId()), expected);
    EXPECT_EQ(outer(), expected);
    // Once it has stopped fitting itself to the frame it stays there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.placing(); }, 3000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(frameFromServer(window.winId()), expected);
    EXPECT_EQ(outer(), expected);
    if (underWindowManager()) {
        EXPECT_NE(window.geometry(), expected) << "the client area is not the frame";
    }

    auto* close = window.findChild<QPushButton*>(QStringLiteral("btnClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->x(), twipsToPixels(6405, dpi));
    window.close();
}

}  // namespace
}  // namespace pellmore::ui
