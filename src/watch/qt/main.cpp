// SPDX-License-Identifier: MIT
// pellmore-watch: the five sorts at work, step by step, in a window; or,
// with --export-steps or --export-sound, a run's steps as CSV or its sound
// as WAV without one.

#include <QApplication>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "build/Identity.h"
#include "data/Loader.h"
#include "platform/Error.h"
#include "platform/ShownText.h"
#include "platform/qt/QtServices.h"
#include "run/Validation.h"
#include "ui/Logo.h"
#include "ui/widgets/Fonts.h"
#include "watch/CommandLine.h"
#include "watch/Input.h"
#include "watch/Sound.h"
#include "watch/StepsCsv.h"
#include "watch/qt/WatchWindow.h"

namespace pellmore::watch {
namespace {

void printError(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kWatchProgramName, text.c_str()); }

// The loader's message as a terminal wants it: plain line feeds.
std::string withLineFeeds(std::string text) {
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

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

// A std::ostream's buffer over a Qt device, which seeks where the device
// does: the WAV header is written again once the sound's length is known.
class DeviceBuffer : public std::streambuf {
public:
    explicit DeviceBuffer(QIODevice& device) : device_(device) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return device_.write(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        return std::max<qint64>(0, device_.write(bytes, count));
    }
    pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) override {
        const qint64 base = from == std::ios::beg ? 0 : from == std::ios::cur ? device_.pos() : device_.size();
        return device_.seek(base + offset) ? pos_type(base + offset) : pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type position, std::ios::openmode mode) override {
        return seekoff(off_type(position), std::ios::beg, mode);
    }

private:
    QIODevice& device_;
};

// The starting values an export asks for, or the exit status of its refusal.
struct ExportValues {
    std::vector<int32_t> values;
    int refused = 0;
};

ExportValues exportValues(const WatchOptions& o) {
    OwnValues own;
    if (refused(o, own))
        return {{}, 2};
    // A student's own values need no data file.
    if (o.valuesText)
        return {own.values};
    platform::qt::QtServices services;
    std::string path = data::dataFilePath(services), name = data::kDataFileName, folder;
    data::DataSet data;
    try {
        folder = services.programFolder();
        if (o.dataFile) {
            const std::filesystem::path absolute = std::filesystem::absolute(*o.dataFile);
            path = absolute.string();
            name = absolute.filename().string();
            folder = absolute.parent_path().string();
        }
        data::loadDataFileAt(services, data, [&path] { return path; });
    } catch (const platform::Error& error) {
        services.closeFile(data::kDataFileNumber);
        std::fprintf(
            stderr, "%s\n",
            withLineFeeds(data::loadFailureMessage(error.description(), name, platform::readableText(folder))).c_str());
        return {{}, 1};
    }
    const run::RunRequest request = run::validateCount(*o.countText, data.DataCount);
    if (request.refusal != run::Refusal::None) {
        printError("count " + *o.countText + " refused: " +
                   (data.DataCount == 0 ? path + " holds no values"
                                        : std::string(run::kRangeMessage) + " (1 to " + std::to_string(data.DataCount) +
                                              ", the values in " + path + ")"));
        return {{}, 2};
    }
    if (!run::routineCanSort(*o.sort, request.N)) {
        printError("count " + *o.countText + " refused: " + run::tooManyMessage(*o.sort));
        return {{}, 2};
    }
    return {startingValues(*o.order, request.N, data)};
}

int exportSteps(const WatchOptions& o) {
    const ExportValues start = exportValues(o);
    return start.refused ? start.refused : writeSteps(*o.exportSteps, *o.sort, start.values);
}

// The sound goes to a file of its own beside the target, renamed over it
// once whole, so a failed export leaves the target as it was.
int exportSound(const WatchOptions& o) {
    const ExportValues start = exportValues(o);
    if (start.refused)
        return start.refused;
    QSaveFile file(QString::fromStdString(*o.exportSound));
    if (!file.open(QIODevice::WriteOnly)) {
        printError("cannot write the sound to '" + *o.exportSound + "': " + file.errorString().toStdString());
        return 1;
    }
    DeviceBuffer buffer(file);
    std::ostream out(&buffer);
    try {
        writeSoundWav(out, *o.sort, start.values);
    } catch (const SoundTooLong&) {
        file.cancelWriting();
        printError("the sound of this run would not fit a WAV file; choose fewer values");
        return 1;
    }
    out.flush();
    if (!out || !file.commit()) {
        printError("cannot write the sound to '" + *o.exportSound + "': " + file.errorString().toStdString());
        return 1;
    }
    return 0;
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
        if (parsed.options.exportSound)
            return exportSound(parsed.options);
        return openWindow(argc, argv, parsed.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", kWatchProgramName, error.what());
        return 1;
    }
}
