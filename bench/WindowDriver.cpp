// SPDX-License-Identifier: MIT
// Times a windowed program's own routine through its own window: preloaded
// into Pellmore, PellmoreFAST or PellmoreSMALL run offscreen, it waits for
// the main window, asks it for COUNT values of SORT in ORDER (random,
// ascending or descending; random when left out) RUNS times through its
// controls (count box, options, Go) and prints the time box after each
// run, then closes the window. The program's code is
// untouched, so the routine runs at its own place in its own binary, which
// is what the series tool's worker of that build is compared with.
//
//   cd build/bench/bin
//   PELLMORE_DRIVE="bubble 10000 5 [ORDER]" LD_PRELOAD=./libbench_window_driver.so ./PellmoreSMALL -platform offscreen
//
// The time box holds the difference of two 32-bit float readings of the
// seconds since local midnight, whose step is about 2 ms late in the day.
// So the driver sets the time zone to put local midnight at the moment the
// program starts: a run then reads the clock within seconds of midnight,
// to a few microseconds.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

namespace {

QWidget* shownMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("fmMain") && w->isVisible())
            return w;
    return nullptr;
}

// The first button named name whose caption, without its access key mark,
// starts with text.
QAbstractButton* buttonStartingWith(QWidget* window, const char* name, const QString& text) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>(QString::fromLatin1(name)))
        if (b->text().remove(QLatin1Char('&')).startsWith(text, Qt::CaseInsensitive))
            return b;
    return nullptr;
}

void fail(const char* why) {
    std::fprintf(stderr, "window driver: %s\n", why);
    std::exit(1);
}

void drive() {
    QWidget* window = shownMainWindow();
    if (!window) {
        QTimer::singleShot(10, drive);
        return;
    }
    std::istringstream request(std::getenv("PELLMORE_DRIVE"));
    std::string sort, count, order = "random";
    int runs = 0;
    if (!(request >> sort >> count >> runs) || runs < 1)
        fail("PELLMORE_DRIVE must be \"SORT COUNT RUNS [ORDER]\"");
    request >> order;
    auto* tbNumIntegers = window->findChild<QLineEdit*>(QStringLiteral("tbNumIntegers"));
    auto* tbTime = window->findChild<QLineEdit*>(QStringLiteral("tbTime"));
    auto* btnGo = window->findChild<QAbstractButton*>(QStringLiteral("btnGo"));
    QAbstractButton* option = buttonStartingWith(window, "optSort", QString::fromStdString(sort));
    QAbstractButton* orderOption = buttonStartingWith(window, "OptUse", QString::fromStdString(order));
    if (!tbNumIntegers || !tbTime || !btnGo || !option || !orderOption)
        fail("the main window lacks a control it needs");
    option->click();
    orderOption->click();
    for (int i = 0; i < runs; ++i) {
        tbNumIntegers->setText(QString::fromStdString(count));
        btnGo->click();  // runs the whole Go handler before it returns
        std::printf("%s\n", tbTime->text().toUtf8().constData());
    }
    std::fflush(stdout);
    window->close();
}

void startDriving() {
    if (std::getenv("PELLMORE_DRIVE"))
        QTimer::singleShot(0, drive);
}

// Before main: local midnight is now, in a zone named DRV.
[[gnu::constructor]] void moveMidnightToNow() {
    if (!std::getenv("PELLMORE_DRIVE"))
        return;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char zone[32];
    std::snprintf(zone, sizeof zone, "<DRV>+%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
    setenv("TZ", zone, 1);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
