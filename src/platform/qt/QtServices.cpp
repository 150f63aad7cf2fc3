// SPDX-License-Identifier: MIT
// The services on Qt and the operating system.
#include "platform/qt/QtServices.h"

#include <chrono>
#include <ctime>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include "platform/ProgramFolder.h"
#include "platform/qt/Twips.h"

namespace pellmore::platform::qt {

// The bytes of the folder's path, not a text decoded from them: a name that
// is not UTF-8 must still open the file beside the program.
std::string QtServices::programFolder() { return executableFolder(); }

std::string QtServices::pathSeparator() { return QString(QDir::separator()).toStdString(); }

void QtServices::messageBox(const std::string& text, MessageIcon icon, const std::string& title) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Warning,
                    QString::fromStdString(title), shown, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Not every window manager hands the keyboard back to the window the
    // box belonged to; the user types on there at once.
    if (owner && owner->isVisible())
        owner->activateWindow();
}

float QtServices::secondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const auto fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    return static_cast<float>(seconds);
}

void QtServices::clearClipboard() { QGuiApplication::clipboard()->clear(); }

void QtServices::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

float QtServices::screenWidthTwips() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return static_cast<float>(pixelsToTwips(screen->geometry().width(), screen->logicalDotsPerInchX()));
}

float QtServices::screenHeightTwips() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return static_cast<float>(pixelsToTwips(screen->geometry().height(), screen->logicalDotsPerInchY()));
}

}  // namespace pellmore::platform::qt
