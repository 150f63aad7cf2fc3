// SPDX-License-Identifier: MIT
// pellmore-watch: the five sorts at work, step by step, in a window; or,
// with --export-steps, a run's steps as CSV without one.

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "build/Identity.h"
#include "data/Loader.h"
#include "platform/Error.h"
#include "platform/WindowlessServices.h"
#include "platform/qt/QtServices.h"
#include "run/Validation.h"
#include "ui/Logo.h"
#include "ui/widgets/Fonts.h"
#include "watch/CommandLine.h"
#include "watch/Input.h"
#include "watch/StepsCsv.h"
#include "watch/qt/WatchWindow.h"
#include "windowless/ToolData.h"

namespace pellmore::watch {
namespace {

void printError(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kWatchProgramName, text.c_str()); }

int exportSteps(const WatchOptions& o) {
    platform::WindowlessServices services;
    data::DataSet data;
    windowless::DataLocation where{{}, data::kDataFileName, {}};
    try {
        where = windowless::locateData(o.dataFile, services);
        windowless::loadValues(services, where, windowless::valuesNeeded({*o.countText}), data);
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "%s\n", windowless::loadFailureText(error.description(), where).c_str());
        return 1;
    }
    const windowless::CountCheck count = windowless::checkCount(*o.countText, {*o.sort}, data.DataCount, where.path);
    for (const std::string& refusal : count.refusals)
        printError(refusal);
    if (!count.refusals.empty())
        return 2;
    const int32_t N = count.N;
    const std::vector<int32_t> values = startingValues(*o.order, N, data);
    if (*o.exportSteps == "-") {
        writeStepsCsv(std::cout, *o.sort, values);
        std::cout.flush();
        if (!std::cout) {
            printError("cannot write the steps to standard output");
            return 1;
        }
        return 0;
    }
    std::ofstream out(*o.exportSteps, std::ios::binary | std::ios::trunc);
    if (out)
        writeStepsCsv(out, *o.sort, values);
    out.close();
    if (!out) {
        printError("cannot write the steps to '" + *o.exportSteps + "'");
        return 1;
    }
    return 0;
}

int openWindow(int argc, char** argv, const WatchOptions& o) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(build::desktopFileName()));
    ui::widgets::registerFontSubstitutes();
    QApplication::setWindowIcon(ui::programIcon());
    platform::qt::QtServices services;
    qt::StartChoice choice;
    if (o.sort)
        choice.sort = *o.sort;
    if (o.order)
        choice.order = *o.order;
    if (o.countText) {
        const run::RunRequest request = run::validateCount(*o.countText, kMostValues);
        if (request.refusal != run::Refusal::None) {
            printError("count " + *o.countText + " refused: the window takes 1 to " + std::to_string(kMostValues));
            return 2;
        }
        choice.count = request.N;
    }
    qt::WatchWindow window(services, choice);
    window.show();
    window.loadData(o.dataFile);
    return app.exec();
}

}  // namespace
}  // namespace pellmore::watch

int main(int argc, char** argv) {
    using namespace pellmore::watch;
    const ParsedWatchOptions parsed = parseWatchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", kWatchProgramName, parsed.error.c_str(), watchUsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(watchHelpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::fputs(watchVersionText().c_str(), stdout);
        return 0;
    }
    try {
        if (parsed.options.exportSteps)
            return exportSteps(parsed.options);
        return openWindow(argc, argv, parsed.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", kWatchProgramName, error.what());
        return 1;
    }
}
