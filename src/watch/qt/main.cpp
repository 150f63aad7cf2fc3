// SPDX-License-Identifier: MIT
// pellmore-watch: the five sorts at work, step by step, in a window; or,
// with --export-steps or --export-sound, a run's steps as CSV or its sound
// as WAV without one.

#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "build/Identity.h"
#include "data/Loader.h"
#include "platform/Error.h"
#include "platform/OutputFile.h"
#include "platform/WindowlessServices.h"
#include "platform/qt/QtServices.h"
#include "run/Validation.h"
#include "ui/Logo.h"
#include "ui/widgets/Fonts.h"
#include "watch/CommandLine.h"
#include "watch/Input.h"
#include "watch/Sound.h"
#include "watch/StepsCsv.h"
#include "watch/qt/WatchWindow.h"
#include "windowless/ToolData.h"

namespace pellmore::watch {
namespace {

// Turns the command line into one of two jobs: writing a run's steps as CSV, or opening the
// window. Each job returns the exit code that main passes on: 2 for a refused argument, 1 for a
// failure while working. The export loads the data file before it checks the count, because the
// number of values loaded is the upper limit. The window checks its count against a fixed limit
// instead and loads the data once it is shown. Errors go to stderr, so exported steps on standard
// output stay free of them.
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

// Writes all of text to descriptor fd; throws OutputError at a failure.
void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t done = ::write(fd, text.data(), text.size());
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            throw platform::OutputError(std::strerror(done < 0 ? errno : EIO));
        text.remove_prefix(static_cast<size_t>(done));
    }
}

// Whether an export may write output (a file, or standard output as
// kStandardOutputPath) beside the data file at dataPath (empty for the
// user's own values): the exit status of its refusal, told on stderr, or 0.
int refusedOutput(const std::string& what, const platform::NamedFile& output, const std::string& dataPath) {
    const bool toStdout = output.path == platform::kStandardOutputPath;
    if (!toStdout)
        if (const std::string why = platform::outputRefusal(output.path); !why.empty()) {
            printError("cannot write " + what + " to '" + output.path + "': " + why);
            return 1;
        }
    std::vector<platform::NamedFile> inputs;
    if (!dataPath.empty())
        inputs.push_back({"the data file", dataPath});
    if (const std::string clash = platform::firstClash(inputs, {output}, !toStdout); !clash.empty()) {
        printError(clash + ": nothing was written");
        return 2;
    }
    return 0;
}

// The steps of the run on values to the --export-steps file or stdout:
// checked first, counted against the bound, then written whole. dataPath
// is empty when the values are the user's own.
int writeSteps(const WatchOptions& o, const std::string& dataPath, const std::vector<int32_t>& values) {
    const bool toStdout = *o.exportSteps == "-";
    const std::string target = toStdout ? "standard output" : "'" + *o.exportSteps + "'";
    const platform::NamedFile output = toStdout ? platform::NamedFile{"standard output", platform::kStandardOutputPath}
                                                : platform::NamedFile{"--export-steps", *o.exportSteps};
    if (const int status = refusedOutput("the steps", output, dataPath))
        return status;
    const uint64_t bound = o.maxSteps.value_or(kDefaultMaxSteps);
    if (countSteps(*o.sort, values, bound) > bound) {
        printError(std::string(kSortNames[static_cast<size_t>(*o.sort)]) + " on " + std::to_string(values.size() - 1) +
                   " values takes more than " + std::to_string(bound) + " steps, the bound (" +
                   stepsCsvSizeText(bound) + " of CSV); give --max-steps to raise it");
        return 2;
    }
    try {
        if (toStdout) {
            writeStepsCsv([](const std::string& text) { writeAll(STDOUT_FILENO, text); }, *o.sort, values);
            return 0;
        }
        platform::ReplacingFile file(*o.exportSteps);
        writeStepsCsv([&file](const std::string& text) { file.write(text); }, *o.sort, values);
        file.commit();
        return 0;
    } catch (const platform::OutputError& error) {
        printError("cannot write the steps to " + target + ": " + error.what());
        return 1;
    }
}

// The sound of the run on values to the --export-sound file: checked
// first, its tones counted against what a WAV file holds, then written
// whole.
int writeSound(const WatchOptions& o, const std::string& dataPath, const std::vector<int32_t>& values) {
    if (const int status = refusedOutput("the sound", {"--export-sound", *o.exportSound}, dataPath))
        return status;
    const size_t N = values.size() - 1;
    const uint64_t most = mostTones(N);
    const uint64_t tones = countTones(*o.sort, values, most);
    if (tones > most) {
        printError(std::string(kSortNames[static_cast<size_t>(*o.sort)]) + " on " + std::to_string(N) +
                   " values sounds more than " + std::to_string(most) +
                   " tones, more than a WAV file holds: choose fewer values");
        return 2;
    }
    try {
        platform::ReplacingFile file(*o.exportSound);
        writeSoundWav([&file](const std::string& bytes) { file.write(bytes); }, *o.sort, values, tones);
        file.commit();
        return 0;
    } catch (const platform::OutputError& error) {
        printError("cannot write the sound to '" + *o.exportSound + "': " + error.what());
        return 1;
    }
}

using RunWriter = int (*)(const WatchOptions&, const std::string& dataPath, const std::vector<int32_t>& values);

// An export without a window: the values it asks for, then write.
int exportRun(const WatchOptions& o, RunWriter write) {
    OwnValues own;
    if (refused(o, own))
        return 2;
    // A student's own values need no data file.
    if (o.valuesText)
        return write(o, {}, own.values);
    platform::WindowlessServices services;
    data::DataSet data;
    windowless::DataLocation where{{}, data::kDataFileName, {}};
    const run::GivenCount given = run::readCount(*o.countText);
    try {
        where = windowless::locateData(o.dataFile, services);
        windowless::loadValues(services, where, windowless::valuesNeeded({given}), data);
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "%s\n", windowless::loadFailureText(error.description(), where).c_str());
        return 1;
    }
    const windowless::CountCheck count = windowless::checkCount(given, {*o.sort}, data.DataCount, where.path);
    for (const std::string& refusal : count.refusals)
        printError(refusal);
    if (!count.refusals.empty())
        return 2;
    return write(o, where.path, startingValues(*o.order, count.N, data));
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
    // A file-size limit is a failed write to report, not a silent death.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        if (parsed.options.exportSteps) {
            // A reader gone from the pipe is a failed write to report too.
            std::signal(SIGPIPE, SIG_IGN);
            return exportRun(parsed.options, writeSteps);
        }
        if (parsed.options.exportSound)
            return exportRun(parsed.options, writeSound);
        return openWindow(argc, argv, parsed.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", kWatchProgramName, error.what());
        return 1;
    }
}
