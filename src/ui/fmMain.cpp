#include "ui/fmMain.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/Loader.h"
#include "platform/qt/Twips.h"
#include "sort/Catalogue.h"

namespace pellmore::ui {

using platform::qt::markControl;
using platform::qt::QtControl;
using platform::qt::twipsRect;

fmMain::fmMain(platform::Services& services, QWidget* parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Pellmore"));
    resize(twipsRect(0, 0, 8835, 6900).size());

    tbNumIntegers = new QLineEdit(this);
    markControl(tbNumIntegers, "tbNumIntegers", "freeze");
    tbNumIntegers->setGeometry(twipsRect(2340, 1920, 1815, 360));

    btnGo = new QPushButton(QStringLiteral("&Go"), this);
    markControl(btnGo, "btnGo", "freeze");
    btnGo->setGeometry(twipsRect(2580, 2400, 1335, 375));

    frmSortType = new QGroupBox(QStringLiteral("Sort Type"), this);
    markControl(frmSortType, "frmSortType", "freeze");
    frmSortType->setGeometry(twipsRect(720, 1320, 1335, 2175));
    for (int i = 0; i < sort::kSortCount; ++i) {
        optSort[i] = new QRadioButton(QString::fromUtf8(sort::kCatalogue[i].optionCaption.data()), frmSortType);
        markControl(optSort[i], "optSort", "freeze");
        optSort[i]->setGeometry(twipsRect(120, 360 + 330 * i, 1095, 255));
    }

    btnRead = new QPushButton(QStringLiteral("&Read about it"), this);
    markControl(btnRead, "btnRead", "freeze");
    btnRead->setGeometry(twipsRect(4470, 2400, 1335, 375));

    btnExit = new QPushButton(QStringLiteral("E&xit"), this);
    markControl(btnExit, "btnExit");
    btnExit->setGeometry(twipsRect(4470, 3120, 1335, 375));
    connect(btnExit, &QPushButton::clicked, this, &fmMain::btnExit_Click);

    for (QWidget* w : std::initializer_list<QWidget*>{tbNumIntegers, btnGo, frmSortType, btnRead, btnExit})
        window_.add(std::make_unique<QtControl>(w));
    for (QRadioButton* o : optSort)
        window_.add(std::make_unique<QtControl>(o));
}

void fmMain::Form_Load() {
    data::loadUnderTrap(services_, window_, data_, [] {});
}

void fmMain::btnExit_Click() { close(); }

}  // namespace pellmore::ui
