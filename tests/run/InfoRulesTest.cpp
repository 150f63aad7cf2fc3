// SPDX-License-Identifier: MIT
// The information window's rules without a window: the refusal, the layout
// arithmetic and the four printed lines.
#include <cfloat>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "run/InfoRules.h"
#include "support/FakeControls.h"
#include "support/FakePrintSurface.h"
#include "support/FakeServices.h"

namespace pellmore::run {
namespace {

using fakes::FakePrintSurface;
using ::testing::ElementsAre;

// Covers what happens around showing the information text, with fakes that record boxes, focus
// moves and each printed line with its position. The refusal returns true when the caller must
// stop. The layout functions are plain arithmetic that raises an Error on invalid or overflowing
// results. For printing, startInfoSurface has to run first: it clears the surface and sets the
// position from which printInfoLines moves down, block after block.
TEST(ReadAboutItRefusal, WithoutSortTypeWarnsThenFocusesTheFirstOption) {
    fakes::FakeServices services;
    fakes::FakeControl optSort0("optSort");
    std::vector<std::string> focusLog;
    fakes::FakeControl::focusLog = &focusLog;
    // An impossible count, so the later 0 proves that the hook ran while the box was open.
    size_t focusMovesDuringBox = 99;
    services.onMessageBox = [&](const fakes::RecordedBox&) { focusMovesDuringBox = focusLog.size(); };

    EXPECT_TRUE(refuseReadWithoutSortType(-1, services, optSort0));
    // The pointer is static and shared by the fake controls. It must be reset before the local
    // vector goes away, or a later test would write through a dangling pointer.
    fakes::FakeControl::focusLog = nullptr;

    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Please select a Sort Type before clicking 'Read about it'");
    EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(services.boxes[0].title, "Pellmore");
    EXPECT_EQ(focusMovesDuringBox, 0u) << "the focus moves only once the box is closed";
    EXPECT_THAT(focusLog, ElementsAre("optSort"));
}

TEST(ReadAboutItRefusal, AnyChosenSortTypeGoesAhead) {
    // Sort types count from 0, so 0 is a real choice and must not be treated like the -1 that
    // means none.
    for (int16_t sortType = 0; sortType <= 4; ++sortType) {
        fakes::FakeServices services;
        fakes::FakeControl optSort0("optSort");
        int focusMoves = 0;
        optSort0.onFocus = [&] { ++focusMoves; };
        EXPECT_FALSE(refuseReadWithoutSortType(sortType, services, optSort0)) << sortType;
        EXPECT_TRUE(services.boxes.empty()) << sortType;
        EXPECT_EQ(focusMoves, 0) << sortType;
    }
}

struct CentringCase {
    float screen, size, edge;
};

// The last but one is a screen narrower than the window: both sides overhang
// equally.
TEST(InfoLayout, CentresOnTheScreenAndOverhangsANarrowOne) {
    // The edge is half the difference: (19200 - 8000) / 2 = 5600. It is neither clamped at 0, as
    // (6000 - 8000) / 2 = -1000 shows, nor rounded to a whole unit, as 0.5 shows.
    const CentringCase cases[] = {
        {19200, 8000, 5600}, {15360, 6000, 4680}, {8000, 8000, 0}, {6000, 8000, -1000}, {8001, 8000, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centredEdge(c.screen, c.size), c.edge) << c.screen << " - " << c.size;
}

TEST(InfoLayout, CloseButtonSitsAMarginFromTheRightEdge) {
    // The margin is 500: 8000 - 1095 - 500 = 6405. A window too narrow for the button gives a
    // negative position instead of 0.
    EXPECT_EQ(closeButtonLeft(8000, 1095), 6405);
    EXPECT_EQ(closeButtonLeft(1000, 1095), -595);
}

TEST(InfoLayout, FloatingPointFailuresRaiseTheError) {
    const auto expectFloatingPointError = [](auto&& layout, const char* what) {
        try {
            layout();
            ADD_FAILURE() << what << " raised nothing";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.kind(), platform::ErrorKind::FloatingPoint) << what;
        }
    };
    expectFloatingPointError([] { centredEdge(INFINITY, INFINITY); }, "centring, inf - inf");
    // Both operands are finite, so this covers overflow, where the centring case covers an invalid
    // operation.
    expectFloatingPointError([] { closeButtonLeft(-FLT_MAX, FLT_MAX); }, "button left, overflow");
    FakePrintSurface huge;
    // The first line sits two line heights down, so doubling this height overflows.
    huge.lineHeight = FLT_MAX;
    expectFloatingPointError([&] { startInfoSurface(huge); }, "first line, 2 x FLT_MAX");
}

class InfoLines : public ::testing::Test {
protected:
    void SetUp() override {
        surface.lineHeight = 225;
        // Starting away from the margin and the top shows that startInfoSurface sets both
        // coordinates itself.
        surface.setCurrentX(1234);
        surface.setCurrentY(4321);
        startInfoSurface(surface);
    }
    FakePrintSurface surface;
};

TEST_F(InfoLines, StartClearsAndPlacesTheFirstLineTwoLinesDown) {
    EXPECT_EQ(surface.clears, 1);
    EXPECT_EQ(surface.currentX(), 500);
    EXPECT_EQ(surface.currentY(), 450);
}

TEST_F(InfoLines, PrintsFourLinesFromTheMarginItemsJoinedAsGiven) {
    // The count and variable texts are passed as separate items, and the spaces around them belong
    // to the fixed pieces. Callers therefore pass bare text without padding.
    printInfoLines(surface, "SELECTION sort", "12", "4 variables");

    ASSERT_EQ(surface.lines.size(), 4u);
    EXPECT_THAT(surface.lines[0].items, ElementsAre("SELECTION sort"));
    EXPECT_THAT(surface.lines[1].items, ElementsAre("This algorithm uses ", "12", " lines of VB code"));
    EXPECT_THAT(surface.lines[2].items, ElementsAre("and ", "4 variables"));
    EXPECT_THAT(surface.lines[3].items, ElementsAre("to sort the array."));
    EXPECT_EQ(surface.lines[1].text(), "This algorithm uses 12 lines of VB code");
}

TEST_F(InfoLines, EachBlockFollowsTheLastAtTheMargin) {
    printInfoLines(surface, "SELECTION sort", "12", "4 variables");
    printInfoLines(surface, "QUICKSORT sorti", "53", "8 variables plus a 100 element array");

    ASSERT_EQ(surface.lines.size(), 8u);
    for (size_t i = 0; i < surface.lines.size(); ++i) {
        EXPECT_EQ(surface.lines[i].x, 500) << "line " << i;
        // Line i lies at 225 * (2 + i): the first at 450, the fifth, which opens the second block,
        // at 1350. No gap separates the blocks.
        EXPECT_EQ(surface.lines[i].y, 225 * (2 + static_cast<float>(i))) << "line " << i;
    }
    EXPECT_EQ(surface.lines[4].text(), "QUICKSORT sorti");
    EXPECT_EQ(surface.lines[6].text(), "and 8 variables plus a 100 element array");
    // After eight lines the position is one line below the last, 2250, ready for another block.
    EXPECT_EQ(surface.currentY(), 225 * 10);
    EXPECT_EQ(surface.clears, 1) << "a further block clears nothing";
}

}  // namespace
}  // namespace pellmore::run
