// The main window: the count box, the sort and arrangement options, Go,
// Read about it, Exit and the three output boxes.
#pragma once

#include <QWidget>

#include "data/DataSet.h"
#include "platform/Services.h"
#include "platform/qt/QtControls.h"

class QLineEdit;
class QPushButton;
class QGroupBox;
class QRadioButton;

namespace pellmore::ui {

class fmMain : public QWidget {
    Q_OBJECT

public:
    explicit fmMain(platform::Services& services, QWidget* parent = nullptr);

    // The load event: reads the data file, then sets the window up.
    void Form_Load();

    const data::DataSet& dataSet() const { return data_; }

private:
    void btnExit_Click();
    // Defined in fmMain_btnRead.cpp, beside the information window it opens.
    void btnRead_Click();

    platform::Services& services_;
    platform::qt::QtWindow window_{this};
    data::DataSet data_;

    QLineEdit* tbNumIntegers = nullptr;
    QPushButton* btnGo = nullptr;
    QGroupBox* frmSortType = nullptr;
    QRadioButton* optSort[5] = {};
    QPushButton* btnRead = nullptr;
    QPushButton* btnExit = nullptr;
};

}  // namespace pellmore::ui
