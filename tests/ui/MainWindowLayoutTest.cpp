// SPDX-License-Identifier: MIT
// Every control of the main window against its layout table: kind, frame,
// caption, place and size in twips, Tag, font and whether Tab reaches it.
#include <QFontInfo>

#include "MainWindowFixture.h"
#include "platform/qt/Twips.h"

namespace pellmore::ui {
namespace {

// Builds the main window without its load event, so what is checked is the state left by
// construction. One table serves two tests: the first looks up each row by name and array index
// and compares the control's properties, and the second takes the order of the rows as the
// expected focus chain, so moving a row changes what that test demands. A third test covers
// read-only state, alignment, colours and wrapping, for which the table has no column. The
// fixture's TearDown deletes the window.
enum Focus { TabStop, ClickOnly, Never };

// One row of expectations: name and index find the control, the rest is compared with it. Left and
// top count from the parent's corner, so optSort 0 at 120, 360 lies inside frmSortType, and a row
// given another parent needs new values.
struct ControlCase {
    const char* name;
    int index;  // in its control array, or -1
    const char* kind;
    const char* parent;
    const char* caption;
    int left, top, width, height;
    double fontSize;  // 0: none of its own
    const char* tag;
    Focus focus;
};

// In tab order.
const ControlCase kControls[] = {
    {"tbNumIntegers", -1, "QLineEdit", "fmMain", "", 2340, 1920, 1815, 360, 12, "freeze", TabStop},
    {"btnGo", -1, "QPushButton", "fmMain", "&Go", 2580, 2400, 1335, 375, 8.25, "freeze", TabStop},
    {"optSort", 0, "QRadioButton", "frmSortType", "&Selection", 120, 360, 1095, 255, 8.25, "freeze", TabStop},
    {"optSort", 1, "QRadioButton", "frmSortType", "&Bubble", 120, 690, 1095, 255, 8.25, "freeze", TabStop},
    {"optSort", 2, "QRadioButton", "frmSortType", "&Insertion", 120, 1020, 1095, 255, 8.25, "freeze", TabStop},
    {"optSort", 3, "QRadioButton", "frmSortType", "S&hell", 120, 1350, 1095, 255, 8.25, "freeze", TabStop},
    {"optSort", 4, "QRadioButton", "frmSortType", "&Quicksort", 120, 1680, 1095, 255, 8.25, "freeze", TabStop},
    {"frmSortType", -1, "QGroupBox", "fmMain", "Sort Type", 720, 1320, 1335, 2175, 8.25, "freeze", Never},
    {"btnRead", -1, "QPushButton", "fmMain", "&Read about it", 4470, 2400, 1335, 375, 8.25, "freeze", ClickOnly},
    {"btnExit", -1, "QPushButton", "fmMain", "E&xit", 4470, 3120, 1335, 375, 8.25, "", ClickOnly},
    {"tbTime", -1, "QLineEdit", "fmMain", "", 2340, 3120, 1815, 360, 12, "", ClickOnly},
    {"Label1", -1, "QLabel", "fmMain", "Time taken (secs)", 2580, 2880, 1335, 255, 8.25, "", Never},
    {"Label2", -1, "QLabel", "fmMain", "Number of integers to sort", 2640, 1440, 1215, 495, 8.25, "", Never},
    {"tbBefore", -1, "QPlainTextEdit", "fmMain", "", 240, 3960, 8295, 1095, 8.25, "", ClickOnly},
    {"tbAfter", -1, "QPlainTextEdit", "fmMain", "", 240, 5640, 8295, 1095, 8.25, "", ClickOnly},
    {"Label3", -1, "QLabel", "fmMain", "Before sorting (up to first 100 integers)", 240, 3720, 2775, 255, 8.25, "",
     Never},
    {"label4", -1, "QLabel", "fmMain", "After sorting (up to first 100 integers)", 240, 5400, 6015, 255, 8.25, "",
     Never},
    {"lblMaxInteger", -1, "QLabel", "fmMain", "", 4200, 1920, 1815, 375, 8.25, "", Never},
    {"Picture1", -1, "pellmore::ui::Logo", "fmMain", "", 120, 120, 855, 855, 0, "", TabStop},
    {"Label5", -1, "QLabel", "fmMain", "Pellmore", 1080, 120, 2655, 855, 48, "", Never},
    {"Label6", -1, "QLabel", "fmMain", "J.Quillfeather Aug 2004", 7320, 120, 1335, 495, 8.25, "", Never},
    {"Frame1", -1, "QGroupBox", "fmMain", "Start with integers in ...", 6240, 2040, 1935, 1455, 8.25, "", Never},
    {"OptUse", 0, "QRadioButton", "Frame1", "random order", 120, 240, 1455, 420, 8.25, "", TabStop},
    {"OptUse", 2, "QRadioButton", "Frame1", "descending order", 120, 960, 1575, 420, 8.25, "", TabStop},
    {"OptUse", 1, "QRadioButton", "Frame1", "ascending order", 120, 600, 1455, 420, 8.25, "", TabStop},
};

// Returns the text a control shows, whichever property holds it. QAbstractButton covers both push
// buttons and radio buttons. A widget of another kind, such as Picture1, gives an empty string,
// which is why its row has an empty caption.
QString captionOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    return {};
}

// Members of a control array share one object name, so a lookup by name alone could not tell them
// apart; rows with an index of 0 or more go through option(), which compares the Index property
// too.
struct MainWindowLayout : MainWindowFixture {
    QWidget* find(const ControlCase& c) {
        if (c.index >= 0)
            return option(c.name, c.index);
        // Looked up as a plain QWidget, so that a control of the wrong class is still found and
        // fails on its kind.
        return control<QWidget>(c.name);
    }
};

// The load event would put the count range into lblMaxInteger, whose caption is expected to be
// empty here.
TEST_F(MainWindowLayout, EveryControlIsAsTheTableSays) {
    window = new fmMain(services);  // as created, before the load event
    const double dpi = platform::qt::logicalDpi();
    // At 96 dpi a pixel is 15 twips, so a left of 2340 becomes 156.
    auto px = [dpi](int twips) { return platform::qt::twipsToPixels(twips, dpi); };
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.index << ")");
        QWidget* w = find(c);
        // Stops the test here, because the checks below dereference the pointer.
        ASSERT_NE(w, nullptr);
        // Compares the name of the actual class, so a subclass that declares its own meta-object
        // would not pass for its base.
        EXPECT_STREQ(w->metaObject()->className(), c.kind);
        EXPECT_EQ(w->parentWidget()->objectName(), c.parent);
        EXPECT_EQ(captionOf(w), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->geometry(), QRect(px(c.left), px(c.top), px(c.width), px(c.height)));
        // A property that was never set also reads as an empty string, so a row with an empty tag
        // does not prove that Tag exists.
        EXPECT_EQ(w->property("Tag").toString(), c.tag);
        EXPECT_TRUE(w->isEnabled());
        switch (c.focus) {
        case TabStop:
            // Tested as a bit, since policies such as StrongFocus include Tab focus along with
            // others; the other two cases demand the exact policy.
            EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus);
            break;
        case ClickOnly:
            EXPECT_EQ(w->focusPolicy(), Qt::ClickFocus);
            break;
        case Never:
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
            break;
        }
        if (c.fontSize > 0) {
            // Captions set in a wider stand-in face may be drawn a little smaller.
            EXPECT_LE(w->font().pointSizeF(), c.fontSize);
            // The lower bound limits the shrinking: a 12 point row must stay above 8.4 points.
            EXPECT_GT(w->font().pointSizeF(), c.fontSize * 0.7);
            // family() gives the name that was asked for, not the face Qt found, so this holds on
            // a machine without these fonts.
            EXPECT_EQ(w->font().family(), c.fontSize == 48 ? "Brush Script MT" : "MS Sans Serif");
        }
    }
    EXPECT_TRUE(control<QLabel>("Label5")->font().italic());
    EXPECT_EQ(window->windowTitle(), "Pellmore");
    EXPECT_EQ(window->size(), QSize(px(8835), px(6900)));
    EXPECT_FALSE(window->windowIcon().isNull());
}

// The focus chain (what Tab follows) visits the focusable controls in the
// table's order.
TEST_F(MainWindowLayout, FocusChainFollowsTheTabOrder) {
    window = new fmMain(services);
    // Click-only controls are expected too, because the chain links them even though Tab passes
    // over them. A control outside an array is written with -1, as in btnGo(-1).
    QStringList expected, chain;
    for (const ControlCase& c : kControls)
        if (c.focus != Never)
            expected << QStringLiteral("%1(%2)").arg(c.name).arg(c.index);
    // The chain is a ring, so the walk ends when it is back at the window. Widgets without a Tag
    // property are left out, which keeps helper widgets inside a control from adding entries.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && !w->property("Tag").isNull())
            chain << QStringLiteral("%1(%2)")
                         .arg(w->objectName())
                         .arg(w->property("Index").isValid() ? w->property("Index").toInt() : -1);
    EXPECT_EQ(chain, expected);
}

TEST_F(MainWindowLayout, ReadOnlyBoxesAndTheTimeColours) {
    window = new fmMain(services);
    auto* time = control<QLineEdit>("tbTime");
    EXPECT_TRUE(time->isReadOnly());
    // Masked, because alignment() also carries the vertical flags.
    EXPECT_EQ(time->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(time->palette().color(QPalette::Text), QColor(0, 0, 255));
    // The box takes the button face colour as its background, so it looks like part of the window
    // and not like a field to type in.
    EXPECT_EQ(time->palette().color(QPalette::Base), window->palette().color(QPalette::Button));
    EXPECT_EQ(countBox()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_FALSE(countBox()->isReadOnly());
    for (const char* name : {"tbBefore", "tbAfter"}) {
        auto* box = control<QPlainTextEdit>(name);
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
}

}  // namespace
}  // namespace pellmore::ui
