// SPDX-License-Identifier: MIT
// Pellmore: times five classic in-memory sorts on the integers of
// "Pellmore.dat".

#include <QApplication>

#include "build/Identity.h"
#include "platform/qt/QtServices.h"
#include "ui/HandlerGuard.h"
#include "ui/Logo.h"
#include "ui/fmMain.h"
#include "ui/widgets/Fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Ties the windows to the program's desktop entry (its icon and name in
    // docks and task switchers, the application id on Wayland).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(pellmore::build::desktopFileName()));
    pellmore::ui::widgets::registerFontSubstitutes();
    QApplication::setWindowIcon(pellmore::ui::programIcon());
    pellmore::platform::qt::QtServices services;

    // The window deletes itself when it is closed; the program ends when no
    // window is left.
    auto* window = new pellmore::ui::fmMain(services);
    // The caption is "Pellmore" in every build; a screen reader names the
    // build, so the three can be told apart.
    window->setAccessibleName(QString::fromUtf8(pellmore::build::spokenName()));
    pellmore::ui::runGuarded(services, [window] { window->Form_Load(); });
    window->show();
    return app.exec();
}
