// Pellmore: times five classic in-memory sorts on the integers of
// "Pellmore.dat".

#include <QApplication>

#include "platform/qt/QtServices.h"
#include "ui/fmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pellmore::platform::qt::QtServices services;
    auto* window = new pellmore::ui::fmMain(services);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
    return app.exec();
}
