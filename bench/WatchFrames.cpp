// SPDX-License-Identifier: MIT
// Frames of pellmore-watch's window while it plays at full speed: how often
// the picture is drawn, how long each frame takes from one drawing to the
// next and how long drawing it takes, and the memory its events hold. The
// window is the program's own, on Qt's offscreen platform, reading the
// Pellmore.dat beside this program.
//
//   bench_watch_frames [SECONDS [SORT ORDER N [LANES [SPEED]]]]
//
// plays SORT (0..4) on N values in the arrangement ORDER (0..8) for SECONDS
// (default Bubble, descending, 5000, for 10 s) at full speed, or at the
// speed slider's position SPEED (0..600, 100 a power of ten); LANES > 1
// races that many sorts instead. Prints one line of figures, and each frame
// over 20 ms.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/QtServices.h"
#include "watch/qt/BarsView.h"
#include "watch/qt/WatchWindow.h"

namespace {

using pellmore::watch::qt::BarsView;
using pellmore::watch::qt::WatchWindow;

// Times each paint of the picture it watches.
class PaintClock : public QObject {
public:
    std::vector<double> intervals, paints;  // milliseconds

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        if (since_.isValid())
            intervals.push_back(static_cast<double>(since_.nsecsElapsed()) / 1e6);
        since_.start();
        QElapsedTimer paint;
        paint.start();
        static_cast<QWidget*>(watched)->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        watched->installEventFilter(this);
        paints.push_back(static_cast<double>(paint.nsecsElapsed()) / 1e6);
        return true;
    }

private:
    QElapsedTimer since_;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

double peakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::stod(argv[1]) : 10;
    pellmore::watch::qt::StartChoice choice;
    choice.sort = argc > 4 ? static_cast<int16_t>(std::stoi(argv[2])) : 1;
    choice.order = argc > 4 ? static_cast<int16_t>(std::stoi(argv[3])) : 2;
    choice.count = argc > 4 ? std::stoi(argv[4]) : 5000;
    const int lanes = argc > 5 ? std::stoi(argv[5]) : 1;

    pellmore::platform::qt::QtServices services;
    WatchWindow window(services, choice);
    window.resize(1280, 720);
    window.show();
    window.loadData(std::nullopt);
    if (lanes > 1) {
        for (int i = 0; i < 5; ++i)
            window.findChild<QCheckBox*>(QStringLiteral("raceSort%1").arg(i))->setChecked(i < lanes);
        window.findChild<QCheckBox*>(QStringLiteral("raceBox"))->setChecked(true);
    }
    auto* slider = window.findChild<QSlider*>(QStringLiteral("speedSlider"));
    slider->setValue(argc > 6 ? std::stoi(argv[6]) : slider->maximum());

    PaintClock clock;
    // Every lane paints each frame: the first one's paints are the frames.
    window.findChild<BarsView*>()->installEventFilter(&clock);
    size_t heldBytes = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        size_t bytes = 0;
        for (int lane = 0; lane < window.laneCount(); ++lane)
            bytes += window.lanePlayer(lane).heldEventBytes();
        heldBytes = std::max(heldBytes, bytes);
    });
    sampler.start(50);
    QMetaObject::invokeMethod(window.findChild<QWidget*>(QStringLiteral("playButton")), "click");
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QCoreApplication::quit);
    QObject::connect(&window, &WatchWindow::finished, &app, &QCoreApplication::quit);
    app.exec();

    uint64_t steps = 0;
    for (int lane = 0; lane < window.laneCount(); ++lane)
        steps += window.lanePlayer(lane).counters().steps;
    const std::vector<double>& intervals = clock.intervals;
    double frameSum = 0;
    for (double v : intervals)
        frameSum += v;
    std::printf(
        "lanes %d  N %d  frames %zu  fps %.1f  interval median %.2f ms p99 %.2f ms max %.2f ms  "
        "paint median %.2f ms max %.2f ms  frames over 20 ms %ld  steps %llu  held events %.1f MiB  peak RSS %.1f "
        "MiB\n",
        window.laneCount(), choice.count, intervals.size(),
        intervals.empty() ? 0 : 1000.0 * static_cast<double>(intervals.size()) / frameSum, percentile(intervals, 0.5),
        percentile(intervals, 0.99), percentile(intervals, 1.0), percentile(clock.paints, 0.5),
        percentile(clock.paints, 1.0),
        static_cast<long>(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 20; })),
        static_cast<unsigned long long>(steps), static_cast<double>(heldBytes) / (1024.0 * 1024.0), peakResidentMiB());
    for (size_t i = 0; i < intervals.size(); ++i)
        if (intervals[i] > 20)
            std::printf("  frame %zu of %zu took %.2f ms\n", i + 1, intervals.size(), intervals[i]);
    return 0;
}
