// SPDX-License-Identifier: MIT
// The Qt side of the platform: the real message box, the clipboard, and the
// control adapters the logic works through.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/qt/QtControls.h"
#include "platform/qt/QtServices.h"
#include "support/FakeServices.h"
#include "ui/HandlerGuard.h"

namespace pellmore::platform::qt {
namespace {

TEST(QtServicesTest, MessageBoxIsModalAndReturnsWhenClosed) {
    QtServices services;
    QString shownText, shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    // The timer is queued before the box exists and fires only when events are next handled, which
    // is inside messageBox's own modal loop. Without the click on Ok the call below would never
    // return. The text, title and icon are copied out because the box is no longer there to ask
    // once the call is over.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    // The CR LF pair goes in as the logic writes it and must arrive in the box as a single line
    // feed.
    services.messageBox("first line\r\nsecond line", MessageIcon::Warning, "Pellmore");
    EXPECT_EQ(shownText, "first line\nsecond line");
    EXPECT_EQ(shownTitle, "Pellmore");
    EXPECT_EQ(shownIcon, QMessageBox::Warning);
}

TEST(QtServicesTest, ClipboardHoldsThePlainTextPutOnIt) {
    QtServices services;
    services.setClipboardText("earlier");
    // Text is put on first so that the empty result shows a real clearing and not a clipboard that
    // was empty from the start.
    services.clearClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    services.setClipboardText("0.0078125");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.0078125");
}

TEST(QtWindowTest, ListsEveryMarkedControlFramesIncluded) {
    QWidget window;
    auto* frame = new QGroupBox(&window);
    markControl(frame, "frmSortType", "freeze");
    auto* edit = new QLineEdit(frame);
    markControl(edit, "tbNumIntegers", "freeze");
    QtWindow platformWindow(&window);
    // Only the edit is bound. The frame is left unbound, so the list below has to include a marked
    // control that nobody asked for by type.
    QtLineBox& box = platformWindow.bind<QtLineBox>(edit);

    const std::vector<Control*> controls = platformWindow.controls();
    ASSERT_EQ(controls.size(), 2u) << "the line edit's own parts are no controls";
    EXPECT_EQ(controls[0]->name(), "frmSortType");
    EXPECT_EQ(controls[1], &box) << "a bound control is listed through its adapter";
    // Qt disables a widget's children along with it, so switching off the frame through its
    // adapter must reach the edit inside.
    controls[0]->setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
}

TEST(HandlerGuardTest, ShowsAnEscapedFailureInACriticalBox) {
    fakes::FakeServices services;
    // One failure is the platform's own Error and the other a plain standard exception. Both must
    // end inside runGuarded as a box with the exception's text, or the second call would never be
    // reached.
    ui::runGuarded(services, [] { throw Error(ErrorKind::Overflow, "Overflow"); });
    ui::runGuarded(services, [] { throw std::length_error("too long"); });
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[0].text, "Overflow");
    EXPECT_EQ(services.boxes[0].icon, MessageIcon::Critical);
    EXPECT_EQ(services.boxes[0].title, "Pellmore");
    EXPECT_EQ(services.boxes[1].text, "too long");
}

}  // namespace
}  // namespace pellmore::platform::qt
