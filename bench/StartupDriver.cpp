// SPDX-License-Identifier: MIT
// Start-up of the main window as main.cpp does it (QApplication, the font
// substitutes and the icon, the Qt services, fmMain, Form_Load with the data
// file beside the program, show), timed from the moment the caller launched
// the process until the window is exposed and has painted once. It runs on
// the offscreen platform unless QT_QPA_PLATFORM names another (xcb under
// Xvfb).
//
//   bench_startup [LAUNCH_NS]
//
// LAUNCH_NS is the caller's CLOCK_MONOTONIC reading just before it started
// this process (Python's time.monotonic_ns()); without it the clock starts
// at main. Prints the milestones in milliseconds since the launch.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/qt/QtServices.h"
#include "ui/HandlerGuard.h"
#include "ui/Logo.h"
#include "ui/fmMain.h"
#include "ui/widgets/Fonts.h"

namespace {

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const long long entered = monotonicNs();
    const long long launched = argc > 1 ? std::atoll(argv[1]) : entered;
    auto ms = [launched](long long t) { return static_cast<double>(t - launched) / 1e6; };

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char* qtArgv[] = {argv[0], nullptr};
    int qtArgc = 1;
    QApplication app(qtArgc, qtArgv);
    const long long appReady = monotonicNs();
    pellmore::ui::widgets::registerFontSubstitutes();
    QApplication::setWindowIcon(pellmore::ui::programIcon());
    const long long styled = monotonicNs();

    pellmore::platform::qt::QtServices services;
    auto* window = new pellmore::ui::fmMain(services);
    const long long built = monotonicNs();
    PaintWatch watch;
    window->installEventFilter(&watch);
    pellmore::ui::runGuarded(services, [window] { window->Form_Load(); });
    const long long loaded = monotonicNs();
    window->show();

    QElapsedTimer timeout;
    timeout.start();
    long long exposed = 0;
    while (!watch.painted && timeout.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!exposed && window->windowHandle() && window->windowHandle()->isExposed())
            exposed = monotonicNs();
    }
    const long long painted = monotonicNs();
    if (!watch.painted) {
        std::fprintf(stderr, "the window never painted\n");
        return 1;
    }
    std::printf(
        "main\t%.2f\napplication\t%.2f\nfonts and icon\t%.2f\nwindow built\t%.2f\nForm_Load\t%.2f\n"
        "exposed\t%.2f\npainted\t%.2f\nvalues\t%d\n",
        ms(entered), ms(appReady), ms(styled), ms(built), ms(loaded), ms(exposed ? exposed : painted), ms(painted),
        window->state().dataSet.DataCount);
    delete window;
    return 0;
}
