// SPDX-License-Identifier: MIT
// What a careful user sees of the focus and the selection in the main
// window: the time box's selection only with the focus, the focus mark after
// a refusal, and a popup menu over the count box that changes nothing.
#include "MainWindowFixture.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>

namespace pellmore::ui {
namespace {

constexpr const char* kFiveValues = "30\n-4\n12\n7\n-100\n";

using MainWindowFocus = MainWindowFixture;

// How many pixels of the widget, as drawn now, pass the test.
template <class Test>
int pixelsWhere(QWidget* widget, Test test) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y));
    return count;
}
int pixelsOf(QWidget* widget, const QColor& colour) {
    return pixelsWhere(widget, [&](const QColor& c) { return c.rgb() == colour.rgb(); });
}
// Text drawn in blue: the glyphs' smoothed pixels are shades of it.
int bluePixels(QWidget* widget) {
    return pixelsWhere(widget, [](const QColor& c) { return c.blue() > 200 && c.red() < 100 && c.green() < 100; });
}

TEST_F(MainWindowFocus, TimeBoxShowsItsSelectionOnlyWhileItHasTheFocus) {
    openWith(kFiveValues);
    services.clockReadings = {10.0f, 10.5f};
    QTest::keyClicks(countBox(), "4");
    QTest::mouseClick(option("optSort", 4), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    auto* time = control<QLineEdit>("tbTime");
    ASSERT_EQ(time->text(), "0.5");
    ASSERT_NE(QApplication::focusWidget(), time);
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);

    // The text stays selected, for the clipboard, but shows blue on the face.
    EXPECT_EQ(time->selectedText(), "0.5");
    EXPECT_EQ(pixelsOf(time, highlight), 0);
    EXPECT_GT(bluePixels(time), 0);

    time->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), time);
    EXPECT_EQ(time->selectedText(), "0.5");
    EXPECT_GT(pixelsOf(time, highlight), 0);

    control<QPushButton>("btnGo")->setFocus();
    EXPECT_EQ(pixelsOf(time, highlight), 0);
}

// A refusal moves the focus as keyboard navigation does, so the control
// shows its focus mark at once.
TEST_F(MainWindowFocus, RefusalLeavesAFocusMarkOnTheControlToCorrect) {
    openWith(kFiveValues);
    QRadioButton* selection = option("optSort", 0);
    const QImage unfocused = selection->grab().toImage();
    QTest::keyClicks(countBox(), "2");
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);  // no sort type
    ASSERT_EQ(QApplication::focusWidget(), selection);
    EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_NE(selection->grab().toImage(), unfocused) << "no focus mark on Selection";

    // The same after a count refusal that sends the focus to the count box.
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    QTest::mouseClick(selection, Qt::LeftButton);
    countBox()->setText("9");
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), countBox());
    EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange));
}

// Right-clicking the count box opens its menu; closing the menu gives the
// focus back to the box, which is no move of the focus and keeps the
// results.
TEST_F(MainWindowFocus, DismissingAPopupMenuOverTheCountBoxKeepsTheResults) {
    openWith(kFiveValues);
    ASSERT_TRUE(runFromCountBox("3", 1));
    const QString before = text("tbBefore"), after = text("tbAfter"), time = text("tbTime");
    ASSERT_EQ(QApplication::focusWidget(), countBox());

    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), countBox()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(countBox(), &menuEvent);
    ASSERT_TRUE(eventually([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    QApplication::activePopupWidget()->close();
    ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == countBox(); }));
    // Every event the closing menu left behind, focus changes included, is
    // handled before the results are read.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(text("tbBefore"), before);
    EXPECT_EQ(text("tbAfter"), after);
    EXPECT_EQ(text("tbTime"), time);
}

}  // namespace
}  // namespace pellmore::ui
