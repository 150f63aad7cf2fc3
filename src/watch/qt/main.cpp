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

// Whether a count's text begins with a number, as the count rule reads it.
bool isNumber(std::string_view text) {
    size_t at = text.find_first_not_of(" \t");
    if (at != std::string_view::npos && (text[at] == '+' || text[at] == '-'))
        ++at;
    if (at < text.size() && text[at] == '.')
        ++at;
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// A refused count's or values' message on stderr; false when they are good.
bool refused(const WatchOptions& o, OwnValues& own) {
    if (o.valuesText) {
        own = readOwnValues(*o.valuesText);
        if (!own.error.empty()) {
            printError("--values: " + own.error);
            return true;
        }
    }
    if (o.countText && !isNumber(*o.countText)) {
        printError("count '" + *o.countText + "' is not a number");
        return true;
    }
    return false;
}

// Writes the steps of sort on values to the file or "-"; the exit status.
int writeSteps(const std::string& target, int16_t sort, const std::vector<int32_t>& values) {
    if (target == "-") {
        writeStepsCsv(std::cout, sort, values);
        std::cout.flush();
        if (!std::cout) {
            printError("cannot write the steps to standard output");
            return 1;
        }
        return 0;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (out)
        writeStepsCsv(out, sort, values);
    out.close();
    if (!out) {
        printError("cannot write the steps to '" + target + "'");
        return 1;
    }
    return 0;
}

int exportSteps(const WatchOptions& o) {
    OwnValues own;
    if (refused(o, own))
        return 2;
    // A student's own values need no data file.
    if (o.valuesText)
        return writeSteps(*o.exportSteps, *o.sort, own.values);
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
    return writeSteps(*o.exportSteps, *o.sort, startingValues(*o.order, count.N, data));
}

int openWindow(int argc, char** argv, const WatchOptions& o) {
    // The command line is checked before there is a window to show.
    qt::StartChoice choice;
    if (o.sort)
        choice.sort = *o.sort;
    if (o.order)
        choice.order = *o.order;
    OwnValues own;
    if (refused(o, own))
        return 2;
    choice.ownValues = own.values;
    if (o.countText) {
        const run::RunRequest request = run::validateCount(*o.countText, kMostValues);
        if (request.refusal != run::Refusal::None) {
            printError("count " + *o.countText + " refused: the window takes 1 to " + std::to_string(kMostValues));
            return 2;
        }
        choice.count = request.N;
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(build::desktopFileName()));
    ui::widgets::registerFontSubstitutes();
    QApplication::setWindowIcon(ui::programIcon());
    platform::qt::QtServices services;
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
