// SPDX-License-Identifier: MIT
// Opens the main window offscreen on fake services and finds its controls.
#pragma once

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "support/FakeServices.h"
#include "ui/fmMain.h"

namespace pellmore::ui {

struct MainWindowFixture : testing::Test {
    fakes::FakeServices services;
    QPointer<fmMain> window;

    // Creates the window, runs its load event and shows it, active.
    void open() {
        window = new fmMain(services);
        window->Form_Load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void openWith(const std::string& dataFile) {
        services.addDataFile(dataFile);
        open();
    }
    void TearDown() override {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class W>
    W* control(const char* name) const {
        W* found = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A member of the optSort or OptUse array.
    QRadioButton* option(const char* array, int index) const {
        for (QRadioButton* o : window->findChildren<QRadioButton*>(QString::fromLatin1(array)))
            if (o->property("Index").toInt() == index)
                return o;
        ADD_FAILURE() << array << "(" << index << ")";
        return nullptr;
    }
    QLineEdit* countBox() const { return control<QLineEdit>("tbNumIntegers"); }
    QString text(const char* name) const {
        if (auto* line = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return line->text();
        return control<QPlainTextEdit>(name)->toPlainText();
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.data(),
                        static_cast<Qt::Key>(key), modifiers);
    }
    // Waits, handling events, until the condition holds (a button's click
    // arrives after its animation).
    static bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 3000); }

    // Types count, clicks the sort option and starts the run with Alt+G from
    // the count box, which keeps the focus; true once the time is shown.
    bool runFromCountBox(const char* count, int sortCode) {
        QTest::keyClicks(countBox(), count);
        QTest::mouseClick(option("optSort", sortCode), Qt::LeftButton);
        countBox()->setFocus();
        press(Qt::Key_G, Qt::AltModifier);
        return eventually([&] { return !text("tbTime").isEmpty(); });
    }
};

}  // namespace pellmore::ui
