// SPDX-License-Identifier: MIT
// The peak memory of PellmoreFAST's own window through one whole run, as a
// user makes it: the program starts as main.cpp starts it (QApplication,
// font substitutes, the icon, the Qt services, fmMain and its Form_Load,
// show), then the count box gets the data file's whole count, Quicksort and
// "random order" are chosen and Go is clicked. Offscreen, so it needs no
// display.
//
//   bench_program_memory        (reads the Pellmore.dat beside this program,
//                                as the program does: copy it beside a
//                                large file to measure that one)
//
// Prints: values, baseline KiB (the resident peak, VmHWM, once the window
// exists and before Form_Load reads the file), peak KiB after the run, and
// the time the run reported. Beside a one-value file the peak is that of the
// session itself, which scripts/bench takes as the baseline for its ratio of
// the peak to baseline + 8 bytes per value (DataValues and SortValues).

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/qt/QtServices.h"
#include "ui/HandlerGuard.h"
#include "ui/Logo.h"
#include "ui/fmMain.h"
#include "ui/widgets/Fonts.h"

namespace {

// The process's resident peak in KiB, from /proc/self/status.
long peakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

template <class T>
T* child(QWidget* window, const char* name, int index = -1) {
    for (T* w : window->findChildren<T*>(QString::fromLatin1(name)))
        if (index < 0 || w->property("Index").toInt() == index)
            return w;
    std::fprintf(stderr, "no control %s\n", name);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pellmore::ui::widgets::registerFontSubstitutes();
    QApplication::setWindowIcon(pellmore::ui::programIcon());
    pellmore::platform::qt::QtServices services;
    auto* window = new pellmore::ui::fmMain(services);
    const long baseline = peakKiB();

    pellmore::ui::runGuarded(services, [window] { window->Form_Load(); });
    window->show();
    QCoreApplication::processEvents();
    const int32_t N = window->state().dataSet.DataCount;
    if (N <= 0) {
        std::fprintf(stderr, "no data file was read\n");
        return 1;
    }

    child<QLineEdit>(window, "tbNumIntegers")->setText(QString::number(N));
    child<QRadioButton>(window, "optSort", 4)->setChecked(true);  // Quicksort
    child<QRadioButton>(window, "OptUse", 0)->setChecked(true);   // random order
    child<QPushButton>(window, "btnGo")->click();                 // runs btnGo_Click to its end
    QCoreApplication::processEvents();

    const QString time = child<QLineEdit>(window, "tbTime")->text();
    const QStringList after = child<QPlainTextEdit>(window, "tbAfter")->toPlainText().split(QStringLiteral(", "));
    for (qsizetype i = 1; i < after.size(); ++i) {
        if (after[i - 1].toInt() > after[i].toInt()) {
            std::fprintf(stderr, "the result is not sorted\n");
            return 1;
        }
    }
    if (time.isEmpty() || after.size() != std::min(N, 100)) {
        std::fprintf(stderr, "the run did not finish\n");
        return 1;
    }
    const long peak = peakKiB();
    std::printf("values\t%d\nbaseline_kib\t%ld\npeak_kib\t%ld\nseconds\t%s\n", N, baseline, peak,
                time.toStdString().c_str());
    window->close();
    return 0;
}
