// SPDX-License-Identifier: MIT
// The main window: the count box, the sort and arrangement options, Go,
// Read about it, Exit and the three output boxes. Its state (DataCount,
// DataValues, SortValues, SortType, StartOrder) is plain fields of the window.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QWidget>

#include "platform/Services.h"
#include "platform/qt/QtControls.h"
#include "run/MainState.h"
#include "run/Orders.h"
#include "sort/Catalogue.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace pellmore::ui {

class Announcement;
class Logo;

class fmMain : public QWidget, private run::MainState {
    Q_OBJECT

public:
    // Builds the window with every control; it deletes itself when closed.
    explicit fmMain(platform::Services& services, QWidget* parent = nullptr);

    // The load event: reads the data file, then sets the window up.
    void Form_Load();

    const run::MainState& state() const { return *this; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Box>
    class Noting;

    void btnGo_Click();
    // Defined in fmMain_btnRead.cpp, beside the information window it opens.
    void btnRead_Click();
    void btnExit_Click();
    void optSort_Click(int16_t Index);
    void OptUse_Click(int16_t Index);
    void tbNumIntegers_GotFocus();

    // The window set-up after a good load: prompt, no sort type, random order.
    void setUpWindow();
    void createControls();
    void connectHandlers();
    // Runs a handler at the edge of the event loop: a failure that escapes
    // it is shown in a critical box and the program goes on.
    void handle(const std::function<void()>& handler);

    platform::Control& optSortControl(int16_t Index) { return *optSortOption_[Index]; }

    platform::Services& services_;
    platform::qt::QtWindow window_{this};

    // The controls, in tab order.
    QLineEdit* tbNumIntegers = nullptr;
    QPushButton* btnGo = nullptr;
    QGroupBox* frmSortType = nullptr;
    QRadioButton* optSort[sort::kSortCount] = {};
    QPushButton* btnRead = nullptr;
    QPushButton* btnExit = nullptr;
    QLineEdit* tbTime = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* tbBefore = nullptr;
    QPlainTextEdit* tbAfter = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* label4 = nullptr;
    QLabel* lblMaxInteger = nullptr;
    Logo* Picture1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* OptUse[run::kWindowOrderCount] = {};
    QButtonGroup* optSortGroup_ = nullptr;
    QButtonGroup* OptUseGroup_ = nullptr;

    // The controls as the logic sees them.
    platform::qt::QtLineBox* tbNumIntegersBox_ = nullptr;
    Noting<platform::qt::QtMultiLineBox>* tbBeforeBox_ = nullptr;
    platform::qt::QtMultiLineBox* tbAfterBox_ = nullptr;
    Noting<platform::qt::QtLineBox>* tbTimeBox_ = nullptr;
    platform::qt::QtLabel* lblMaxIntegerLabel_ = nullptr;
    platform::qt::QtOption* optSortOption_[sort::kSortCount] = {};
    platform::qt::QtOption* OptUseOption_[run::kWindowOrderCount] = {};

    // Tells a screen reader a run's result, which appears without a move of
    // the focus.
    Announcement* announcement_ = nullptr;

    // The 8.25-point labels and the options, drawn in one size that lets
    // every one of them show whole.
    std::vector<QWidget*> fittedCaptions_;

    // A primary-button click that gave the count box the focus is
    // swallowed, so the whole count the focus handler selected stays
    // selected.
    bool swallowingClick_ = false;
};

}  // namespace pellmore::ui
