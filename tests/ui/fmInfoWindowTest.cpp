// SPDX-License-Identifier: MIT
// The information window on Qt (offscreen): its layout in twips, its print
// surface, and closing it.
#include <cmath>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/qt/QtPrintSurface.h"
#include "platform/qt/Twips.h"
#include "support/FakePrintSurface.h"
#include "support/FakeServices.h"
#include "ui/fmInfo.h"

namespace pellmore::ui {
namespace {

using platform::qt::logicalDpi;
using platform::qt::pixelsToTwips;
using platform::qt::twipsToPixels;

// There are 1440 twips to the inch, so at 96 DPI a pixel is 15 twips: px(6405) is 427 and px(120)
// is 8. Expected values go through the same conversion as the window, so they hold at other DPIs
// too.
int px(double twips) { return twipsToPixels(twips, logicalDpi()); }

// Deletes a window that a test left open.
void dispose(QPointer<fmInfo>& window) {
    // The window may already have closed and deleted itself, in which case the pointer is null.
    // Otherwise close() schedules the deletion and the call below carries it out, leaving the
    // caller's pointer null.
    if (window)
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Loads and shows the window; true once it is the active window.
bool shownActive(fmInfo* window) {
    // Form_Load comes before show, so the window appears with its final size and place.
    window->Form_Load();
    window->show();
    window->activateWindow();
    // Handles events while it waits and gives false on a timeout. Tests of focus and keys need an
    // active window, so they stop when this fails.
    return QTest::qWaitForWindowActive(window);
}

// All in twips: the size of a screen and the outer left and top edge expected on it.
struct ScreenCase {
    float width, height, left, top;
};

TEST(fmInfoWindow, FormLoadSizesCentresAndPlacesClose) {
    // Each edge is half of what the 8000 by 6000 window leaves over: (19200 - 8000) / 2 = 5600 and
    // (15360 - 6000) / 2 = 4680. On the smallest screen (6000 - 8000) / 2 = -1000, which must stay
    // negative and not be pulled in to 0.
    const ScreenCase cases[] = {
        {19200, 15360, 5600, 4680},
        {12000, 9000, 2000, 1500},
        {6000, 4500, -1000, -750},  // smaller than the window: it overhangs every edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        fakes::FakeServices services;
        // The screen size has to be set before Form_Load, which works out the centred place from
        // it.
        services.screenWidth = c.width;
        services.screenHeight = c.height;
        QPointer<fmInfo> window = new fmInfo(services);
        window->Form_Load();
        window->show();

        EXPECT_EQ(window->outerWidth(), 8000);
        EXPECT_EQ(window->outerHeight(), 6000);
        EXPECT_EQ(window->outerLeft(), c.left);
        EXPECT_EQ(window->outerTop(), c.top);
        const QRect frame = window->frameGeometry();
        EXPECT_EQ(frame, QRect(px(c.left), px(c.top), px(8000), px(6000))) << "the frame, not the client area";

        auto* close = window->findChild<QPushButton*>("btnClose");
        ASSERT_NE(close, nullptr);
        // Relative to the client area, unlike the frame above. At 96 DPI this is 427, 8, 73, 25,
        // whole pixels without rounding.
        EXPECT_EQ(close->geometry(), QRect(px(6405), px(120), px(1095), px(375)));
        dispose(window);
    }
}

TEST(fmInfoWindow, CaptionButtonAndIcon) {
    fakes::FakeServices services;
    QPointer<fmInfo> window = new fmInfo(services);
    window->Form_Load();

    EXPECT_EQ(window->windowTitle(), "Information about the algorithm");
    // Without a parent it is a window of its own and does not go away with another one.
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_TRUE(window->windowIcon().availableSizes().contains(QSize(16, 16)));
    auto* close = window->findChild<QPushButton*>("btnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    EXPECT_FALSE(close->isDefault());
    EXPECT_FALSE(close->autoDefault());
    dispose(window);
}

TEST(fmInfoWindow, ShownItHoldsTheFocusOnClose) {
    fakes::FakeServices services;
    QPointer<fmInfo> window = new fmInfo(services);
    ASSERT_TRUE(shownActive(window));
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QPushButton*>("btnClose"));
    dispose(window);
}

// Enter on the focused Close clicks it, as Space does.
TEST(fmInfoWindow, EnterOnCloseClosesIt) {
    fakes::FakeServices services;
    QPointer<fmInfo> info = new fmInfo(services);
    ASSERT_TRUE(shownActive(info));
    auto* close = info->findChild<QPushButton*>(QStringLiteral("btnClose"));
    ASSERT_EQ(QApplication::focusWidget(), close);
    // The keypad's Enter is a different key from Return. Close has default and autoDefault off,
    // the flags through which a QPushButton usually takes Enter, so this checks that the key works
    // without them.
    QTest::keyClick(close, Qt::Key_Enter, Qt::KeypadModifier);
    // Right after the key press the window may be deleted already or only hidden, and both count
    // as closed. The deferred delete below settles it.
    EXPECT_TRUE(info.isNull() || !info->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(info.isNull());
}

TEST(fmInfoWindow, PrintsBlocksBelowEachOtherOnItsSurface) {
    fakes::FakeServices services;
    fakes::FakePrintSurface surface;
    // A round line height makes the expected positions exact and independent of any font.
    surface.lineHeight = 210;
    // The surface is a local object that the window only borrows, so the window is disposed of
    // before the test ends and the surface goes.
    QPointer<fmInfo> window = new fmInfo(services, &surface);
    window->Form_Load();
    window->show();
    window->PrintInfo("SELECTION sort", "12", "4 variables");
    window->PrintInfo("QUICKSORT sorti", "53", "8 variables plus a 100 element array");

    // The one clear belongs to loading. A clear by PrintInfo would wipe the block before it.
    EXPECT_EQ(surface.clears, 1);
    ASSERT_EQ(surface.lines.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(surface.lines[i].x, 500);
        // The first line is at 210 * 2 = 420. The second block begins with i = 4 at 1260, directly
        // below the first, and the last line is at 1890.
        EXPECT_EQ(surface.lines[i].y, 210 * (2 + static_cast<float>(i)));
    }
    // Index 5 is the second line of the second block, with its separate items joined.
    EXPECT_EQ(surface.lines[5].text(), "This algorithm uses 53 lines of VB code");
    dispose(window);
}

// The smallest rectangle that holds everything but the background, in the
// window's pixels (the image may have more on a scaled screen).
QRect inkBounds(const QImage& image, QColor background) {
    // Starts as a null rectangle. Uniting that with a pixel gives just the pixel, so no
    // first-pixel case is needed, and an image of pure background leaves it empty.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    const qreal ratio = image.devicePixelRatio();
    // With a ratio of 2, image pixel 7 becomes 3.5 and so window pixel 3.
    const auto logical = [ratio](int v) { return static_cast<int>(std::floor(v / ratio)); };
    // right() and bottom() name the last pixel inside, and the two-point constructor takes them
    // the same way, so a single dot stays 1 by 1. An empty result is passed on untouched for
    // isEmpty to find.
    return bounds.isEmpty() ? bounds
                            : QRect(QPoint(logical(bounds.left()), logical(bounds.top())),
                                    QPoint(logical(bounds.right()), logical(bounds.bottom())));
}

// Works on the window's real print surface, where the fake one above records calls only. Positions
// are read from the surface in twips and the drawing is judged by its pixels.
class fmInfoSurface : public ::testing::Test {
protected:
    void SetUp() override {
        window = new fmInfo(services);
        window->Form_Load();
        window->show();
        // Measured on the loaded window, so that it is in the font the surface prints with.
        h = window->surface().textHeight("H");
        // The colour of the unprinted client area. Any pixel that differs from it counts as ink in
        // inkBounds.
        background = window->palette().color(QPalette::Window);
    }
    void TearDown() override { dispose(window); }

    // The window's client area as drawn now, without the Close button.
    QImage shown() {
        // The button would count as ink and spoil the bounds, so it is hidden for the picture and
        // brought back afterwards.
        window->findChild<QPushButton*>("btnClose")->hide();
        QImage image = window->grab().toImage();
        window->findChild<QPushButton*>("btnClose")->show();
        return image;
    }

    fakes::FakeServices services;
    QPointer<fmInfo> window;
    float h = 0;
    QColor background;
};

TEST_F(fmInfoSurface, LineHeightIsTheFontsAndTheFirstLineTwoDown) {
    EXPECT_EQ(h, static_cast<float>(pixelsToTwips(QFontMetrics(window->font()).height(), logicalDpi())));
    EXPECT_EQ(window->surface().currentX(), 500);
    EXPECT_EQ(window->surface().currentY(), 2 * h);
    window->PrintInfo("SELECTION sort", "12", "4 variables");
    EXPECT_EQ(window->surface().currentY(), 6 * h);
    // A finished line puts x back to 0 and not to the margin, so x must be set to 500 again before
    // each line that should begin there.
    EXPECT_EQ(window->surface().currentX(), 0);
}

TEST_F(fmInfoSurface, DrawsTheLinesInTheirBandsFromTheMargin) {
    window->PrintInfo("SELECTION sort", "12", "4 variables");
    const QRect ink = inkBounds(shown(), background);
    ASSERT_FALSE(ink.isEmpty());
    // The block fills the lines from 2 to 6 line heights, and no glyph may reach outside that
    // band.
    EXPECT_GE(ink.top(), px(2 * h));
    EXPECT_LT(ink.bottom(), px(6 * h));
    // A glyph's ink need not begin exactly at the print position, hence one pixel of play to the
    // left and three to the right.
    EXPECT_GE(ink.left(), px(500) - 1);
    EXPECT_LE(ink.left(), px(500) + 3);
}

TEST_F(fmInfoSurface, ItemsOfALineFollowEachOtherWithNothingBetween) {
    auto& surface = window->surface();
    surface.clear();
    surface.setCurrentX(500);
    surface.printLine({"This algorithm uses ", "12", " lines of VB code"});
    const QRect pieces = inkBounds(shown(), background);
    // Clearing removes the first version and returns to y = 0, so both versions are drawn at the
    // same height and their bounds can be compared.
    surface.clear();
    surface.setCurrentX(500);
    surface.printLine({"This algorithm uses 12 lines of VB code"});
    const QRect whole = inkBounds(shown(), background);
    // Glyphs at fractional positions may shade a pixel differently.
    EXPECT_LE(std::abs(pieces.left() - whole.left()), 1);
    EXPECT_LE(std::abs(pieces.right() - whole.right()), 1);
    EXPECT_EQ(pieces.top(), whole.top());
    EXPECT_EQ(pieces.bottom(), whole.bottom());
}

TEST_F(fmInfoSurface, KeepsTheTextThroughResizingAndHiding) {
    window->PrintInfo("SELECTION sort", "12", "4 variables");
    const QImage before = shown();
    ASSERT_FALSE(inkBounds(before, background).isEmpty());
    // Far smaller than the text. The surface has to keep what lies outside the window, or it would
    // be missing after the return to the old size.
    window->resize(100, 50);
    window->hide();
    window->showMinimized();
    window->showNormal();
    // The picture may have more pixels than the window has units on a scaled screen. Its size is
    // brought back to window units so that both pictures match in size.
    window->resize(before.deviceIndependentSize().toSize());
    EXPECT_EQ(shown(), before);
}

TEST_F(fmInfoSurface, ClearErasesAndGoesToTheCorner) {
    window->PrintInfo("SELECTION sort", "12", "4 variables");
    window->surface().clear();
    EXPECT_EQ(window->surface().currentX(), 0);
    EXPECT_EQ(window->surface().currentY(), 0);
    EXPECT_TRUE(inkBounds(shown(), background).isEmpty());
}

TEST(fmInfoLifetime, LoadIsOnceUntilClosedThenFresh) {
    fakes::FakeServices services;
    ASSERT_EQ(fmInfo::loaded(), nullptr);
    QPointer<fmInfo> first = &fmInfo::Load(services);
    first->show();
    first->PrintInfo("SELECTION sort", "12", "4 variables");
    // A second load that centred the window again would undo this shift and show in the position
    // check.
    first->move(first->pos() + QPoint(40, 40));
    const QPoint moved = first->frameGeometry().topLeft();

    EXPECT_EQ(&fmInfo::Load(services), first.data()) << "a loaded window is not loaded again";
    EXPECT_EQ(first->frameGeometry().topLeft(), moved);
    const float h = first->surface().textHeight("H");
    EXPECT_EQ(first->surface().currentY(), 6 * h);

    QTest::mouseClick(first->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    // Close only schedules the deletion, so this handles events until the pointer is null.
    QTRY_VERIFY(first.isNull());
    EXPECT_EQ(fmInfo::loaded(), nullptr);

    QPointer<fmInfo> second = &fmInfo::Load(services);
    // Two line heights is the place of a window just loaded: nothing of the first window's block
    // is carried over.
    EXPECT_EQ(second->surface().currentY(), 2 * h);
    EXPECT_EQ(second->outerLeft(), (services.screenWidth - 8000) / 2);
    second->show();
    second->close();  // as the close box does
    EXPECT_EQ(fmInfo::loaded(), nullptr) << "unloaded on closing, before it is deleted";
    // No events were handled since close(), so the second window still exists here. Load must
    // nevertheless make a new one and not revive it.
    EXPECT_NE(&fmInfo::Load(services), second.data());
    fmInfo::loaded()->close();
    QTRY_VERIFY(second.isNull());
}

TEST(fmInfoLifetime, AWindowWhoseLoadFailedIsNotLoaded) {
    fakes::FakeServices services;
    // The fake throws this error when asked for the screen height, which loading needs for
    // centring, so the load breaks off after the window object was made.
    services.failures.emplace("screenHeightTwips", platform::Error(platform::ErrorKind::Platform, "no screen"));
    EXPECT_THROW(fmInfo::Load(services), platform::Error);
    EXPECT_EQ(fmInfo::loaded(), nullptr);
    // Qt lists every top-level widget, shown or not, so a half-loaded window left behind would
    // turn up here.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<fmInfo*>(w), nullptr) << "the failed window is gone";

    services.failures.clear();
    QPointer<fmInfo> window = &fmInfo::Load(services);
    EXPECT_EQ(window->outerTop(), (services.screenHeight - 6000) / 2) << "loaded afresh";
    dispose(window);
}

}  // namespace
}  // namespace pellmore::ui
