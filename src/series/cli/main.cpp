// SPDX-License-Identifier: MIT
// pellmore-series: times the sort routines of every build over a series of
// counts from the command line. Rows go to stdout as they are measured;
// notices, warnings, progress and errors to stderr.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/OutputFile.h"
#include "platform/WindowlessServices.h"
#include "series/Durations.h"
#include "series/Environment.h"
#include "series/MachineRecord.h"
#include "series/NumberText.h"
#include "series/Statistics.h"
#include "series/cli/Options.h"
#include "series/cli/ProgressLine.h"
#include "series/cli/StandardStreams.h"
#include "series/engine/CountPlan.h"
#include "series/engine/Interruption.h"
#include "series/engine/Series.h"
#include "series/engine/Workers.h"
#include "series/report/Compare.h"
#include "series/report/Formats.h"
#include "series/report/JsonLines.h"
#include "series/report/Plot.h"
#include "series/report/Reporters.h"
#include "series/report/RunFile.h"
#include "series/report/SavedRun.h"
#include "series/report/Summary.h"
#include "series/worker/Batches.h"
#include "windowless/ToolData.h"

namespace pellmore::series {
namespace {

void printError(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kProgramName, text.c_str()); }

// The run's output: the chosen format's reporter on the standard streams,
// stdout flushed after every piece, and the json reporter's into the --save
// file.
class RunOutput {
public:
    RunOutput(Format format, const Options& o, RunFile* save)
        : screen_(reporterFor(format, shapeOf(o))), saved_(reporterFor(Format::Json, shapeOf(o))), save_(save) {}

    void header(const RunRecord& run) { put({screen_->header(run), {}}, saved_->header(run)); }
    // The save first, so that a row lost to stdout is still kept; a failure
    // of either ends the run. Returns what was lost of stdout, if anything.
    std::string row(const Row& row) {
        if (save_)
            save_->write(saved_->row(row));
        std::fputs(screen_->row(row).c_str(), stdout);
        return flushStandardOutput();
    }
    void summary(const Options& o, const SummaryFacts& facts, const SeriesResult& result) {
        const std::string words =
            summaryText(facts, result.skipped, o.plan.maxSeconds.value_or(0), screen_->summaryIndent());
        put(screen_->summary(words, facts, result), saved_->summary(words, facts, result).out);
    }
    // The last line; the --save file replaces its target only when the run
    // completed, and is kept beside it otherwise.
    void end(const RunEnd& end, double elapsedSeconds) {
        const auto load = loadAverages();
        std::fputs(screen_->end(end, load, elapsedSeconds).c_str(), stdout);
        std::fflush(stdout);
        if (!save_)
            return;
        const std::string line = saved_->end(end, load, elapsedSeconds);
        if (end.how == RunEnd::How::completed) {
            save_->write(line);
            save_->complete();
        } else if (const std::string kept = save_->cutShort(line); !kept.empty()) {
            printError("the run was cut short: " + kept);
        }
    }
    // A run that failed: the --save file keeps what it measured, under a
    // name of its own, with an end line that says why. The exit status.
    int failed(const std::string& reason, double elapsedSeconds) {
        if (save_)
            if (const std::string kept =
                    save_->cutShort(saved_->end({RunEnd::How::failed, 0, reason}, loadAverages(), elapsedSeconds));
                !kept.empty())
                printError("the run was cut short: " + kept);
        return 1;
    }

private:
    static ReportShape shapeOf(const Options& o) {
        return {o.plan.counting, o.plan.variants != std::vector<int>{kCheckedVariant}, o.label};
    }
    void put(const Output& shown, const std::string& saved) {
        std::fputs(shown.err.c_str(), stderr);
        std::fputs(shown.out.c_str(), stdout);
        std::fflush(stdout);
        if (save_)
            save_->write(saved);
    }

    std::unique_ptr<Reporter> screen_, saved_;
    RunFile* save_;
};

// Rows to the output as the engine hands them on; notices, progress and
// errors to stderr, with a progress line there that keeps moving through a
// long call.
class ConsoleListener : public SeriesListener {
public:
    explicit ConsoleListener(RunOutput& output) : output_(output), progress_(2, std::string(kProgramName) + ": ") {}

    void rowDone(const Row& row) override {
        rowsDone_.push_back(row);
        std::string lost;
        progress_.write([&] { lost = output_.row(row); });
        if (!lost.empty())
            throw SeriesError(lost);  // nothing more is worth timing
    }
    void notice(const std::string& text) override {
        progress_.write([&] { printError(text); });
    }
    void progress(const Progress& p) override {
        const std::string rows = p.groupRows == 1 ? "row " + std::to_string(p.firstRow + 1)
                                                  : "rows " + std::to_string(p.firstRow + 1) + "-" +
                                                        std::to_string(p.firstRow + p.groupRows);
        progress_.callStarts(rows + " of " + std::to_string(p.totalRows) + ", round " + std::to_string(p.round) +
                                 (p.roundsAtMost ? " of up to " : " of ") + std::to_string(p.rounds) +
                                 (p.warmup ? " (warm-up)" : "") + ": " + rowName(p.key),
                             p.expectedSeconds);
    }
    void clearProgress() { progress_.clear(); }
    const std::vector<Row>& rowsDone() const { return rowsDone_; }

private:
    RunOutput& output_;
    LiveProgress progress_;
    std::vector<Row> rowsDone_;
};

// The tool's data: loaded once, as many values as the counts need, for the
// count rule and for the workers.
class DataFile {
public:
    explicit DataFile(const Options& o) : where(windowless::locateData(o.dataFile, services)) {}

    // Loads the values; false, with the three-line message printed, when it cannot.
    bool load(std::optional<int32_t> most) {
        try {
            windowless::loadValues(services, where, most, data);
            return true;
        } catch (const platform::Error& error) {
            reportLoadFailure(error.description());
        } catch (const std::bad_alloc&) {
            reportLoadFailure(platform::outOfMemoryError().description());
        }
        return false;
    }

    void reportLoadFailure(const std::string& description) {
        std::fprintf(stderr, "%s\n", windowless::loadFailureText(description, where).c_str());
    }

    platform::WindowlessServices services;
    windowless::DataLocation where;
    data::DataSet data;
};

// The summary's facts, for the output and the plot.
SummaryFacts summarize(const Options& o, const SeriesPlan& plan, const SeriesResult& result, double clockOverhead) {
    SummaryFacts facts = summaryFacts(result.rows, clockOverhead,
                                      FitRange{o.fitFrom.value_or(1), o.fitTo.value_or(INT32_MAX)}, result.references);
    facts.pinnedCpu = o.cpu;
    if (facts.usualSpeed && plan.recentReferences)
        facts.usualSpeed->recordedRuns = plan.recentReferences->size();
    for (const RowRounds& r : result.rowStops)
        if (r.reason == StopReason::MaxSeconds)
            facts.stoppedByLimit.emplace_back(r.key, r.rounds);
    return facts;
}

// Each build as the plot's legend names it: with its optimisation flags
// ("fast -O2"), as its worker reported them.
std::map<int, std::string> buildNamesWithFlags(const std::vector<BuildRecord>& builds) {
    std::map<int, std::string> names;
    for (const BuildRecord& b : builds) {
        std::string name = buildOption(b.build);
        std::istringstream flags(b.flags);
        for (std::string flag; flags >> flag;)
            if (flag.rfind("-O", 0) == 0)
                name += " " + flag;
        names[b.build] = name;
    }
    return names;
}

// The CPU of --cpu must be one the tool may use itself; an error text if not.
std::string cpuRefusal(const std::optional<int>& cpu) {
    if (!cpu)
        return {};
    const std::vector<int> allowed = allowedCpus();
    if (std::find(allowed.begin(), allowed.end(), *cpu) != allowed.end())
        return {};
    return "invalid cpu '" + std::to_string(*cpu) + "': this program may run on CPUs " + cpuListText(allowed) + " only";
}

// What the run is made on and with: the machine, each build's flags and the
// clock, which the preferred build's worker measures where it times.
RunRecord recordRun(const Options& o, const SeriesPlan& plan, WorkerRunner& runner) {
    RunRecord run;
    run.version = versionNumber();
    run.environment = readEnvironment();
    for (const int build : plan.builds) {
        const About about = runner.about(build);
        run.builds.push_back({build, about.flags, about.variantFlags, about.referenceFlags});
        if (build == runner.preferredBuild()) {
            run.clockResolution = about.resolution;
            run.clockOverhead = about.overhead;
        }
    }
    run.loadAverages = loadAverages();
    run.cpu = o.cpu;
    run.cpusAllowed = allowedCpus();
    run.plan = &plan;
    run.label = o.label;
    return run;
}

// Whose speed the machine record keeps for this run: pinned runs alone, as
// an unpinned one runs at the speed of whichever core it lands on.
std::optional<std::string> recordedMachine(const Options& o, const RunRecord& run) {
    if (!o.cpu)
        return std::nullopt;
    const CpuModel& cpu = run.environment.cpu;
    return machineOf(cpu.vendor, cpu.name,
                     std::to_string(cpu.family) + "/" + std::to_string(cpu.model) + "/" + std::to_string(cpu.stepping),
                     *o.cpu, run.version);
}

int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The clock's figures for a person, and the warning for a busy machine.
void stateClock(const RunRecord& run, const SeriesPlan& plan) {
    printError("clock: a reading takes " + humanSeconds(run.clockOverhead) + ", two differ by " +
               humanSeconds(run.clockResolution) + " at least; runs shorter than " + humanSeconds(plan.batchTarget) +
               " are timed in batches");
    printError(std::string(plan.freshInputs ? "fresh inputs every call" : "fixed inputs, the window's own") +
               "; intervals " + intervalCoverage(plan));
    if (plan.recentReferences && run.cpu)
        printError("times at the machine's usual speed on CPU " + std::to_string(*run.cpu) + ", from this run and " +
                   std::to_string(plan.recentReferences->size()) + " recorded before it in the last hour");
    if (!run.cpu && run.loadAverages)
        if (const auto warning = busyMachineWarning((*run.loadAverages)[0], run.environment.cores))
            printError(*warning);
}

// The files a run writes, checked before anything is timed: each must be a
// regular file or a new name, and none may be the data file, standard
// output or the other. The exit status when one is refused, else 0.
int checkOutputs(const Options& o, const std::string& plotFile, const std::string& dataPath) {
    std::vector<platform::NamedFile> outputs;
    if (o.saveFile) {
        if (const std::string why = platform::outputRefusal(*o.saveFile); !why.empty()) {
            printError("cannot save the run to '" + *o.saveFile + "': " + why);
            return 1;
        }
        outputs.push_back({"--save", *o.saveFile});
    }
    if (o.plotFile) {
        if (const std::string why = platform::outputRefusal(plotFile); !why.empty()) {
            printError("cannot write the plot to '" + plotFile + "': " + why);
            return 1;
        }
        outputs.push_back({"--plot", *o.plotFile});
    }
    if (const std::string clash = platform::firstClash({{"the data file", dataPath}}, outputs); !clash.empty()) {
        printError(clash + ": nothing was run");
        return 2;
    }
    return 0;
}

// --compare: the two saved runs side by side, on stdout.
// A saved run's file name, with its label when it has one. The label stays
// as the file's JSON spells it, escapes and all, so no control character
// from a file reaches the terminal.
std::string labelledName(const std::string& path, const SavedRun& run) {
    const auto label = run.meta.find("label");
    if (label == run.meta.end() || label->second.size() < 2 || label->second.front() != '"')
        return path;
    return path + " (" + label->second.substr(1, label->second.size() - 2) + ")";
}

int compareSaved(const std::string& oldPath, const std::string& newPath) {
    try {
        const SavedRun old = readSavedRun(oldPath);  // first, so its faults are told first
        const SavedRun now = readSavedRun(newPath);
        for (const SavedRun* run : {&old, &now})
            for (const std::string& warning : run->warnings)
                printError("warning: " + warning);
        const RunComparison comparison = compareRuns(old, now);
        std::fputs(comparisonText(comparison, labelledName(oldPath, old), labelledName(newPath, now)).c_str(), stdout);
        std::fflush(stdout);
        return 0;
    } catch (const SeriesError& error) {
        printError(error.what());
        return 1;
    }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The plan of the series: the counts by the count box's rule and the
// routines' limits, and the rest as the options give it. 0, or the exit
// status of a refusal, told on stderr.
int planSeries(const Options& o, const DataFile& file, SeriesPlan& plan) {
    if (file.data.DataCount == 0) {
        printError(file.where.path + " holds no values to sort");
        return 1;
    }
    const std::vector<run::GivenCount> given =
        o.defaultSeries ? defaultCountsWithin(o.givenCounts, file.data.DataCount) : o.givenCounts;
    const CountPlan counts = planCounts(given, o.plan.sorts, file.data.DataCount, file.where.path);
    for (const std::string& refusal : counts.refusals)
        printError(refusal);
    if (!counts.refusals.empty())
        return 2;
    plan = o.plan;
    plan.counts = counts.counts;
    // Each --worker is one more build after the three, timed in the same rounds.
    for (const ExtraWorker& worker : o.workers) {
        extraWorkers().push_back({worker.label, windowless::resolvedPath(worker.path).string()});
        plan.builds.push_back(static_cast<int>(kBuilds.size() + extraWorkers().size() - 1));
    }
    if (const std::string refusal = cpuRefusal(o.cpu); !refusal.empty()) {
        printError(refusal);
        return 2;
    }
    return 0;
}

// The plot of what was measured; a skipped row is drawn at the estimated
// time of one of its runs, and the plot of a run cut short is kept beside
// the target. 0, or 1 when it cannot be written.
int drawPlot(const Options& o, const SeriesPlan& plan, const std::string& plotFile, const SeriesResult& result,
             const SummaryFacts& facts, const std::map<int, std::string>& buildNames) {
    try {
        std::vector<SkippedRow> skipped = result.skipped;
        for (SkippedRow& row : skipped)
            row.estimatedSeconds /= runsPerRow(plan, kWarmCallSeconds);  // it was skipped as long
        const bool cutShort = interruption() != 0;
        const std::string kept = writePlot(plotFile, o.plotWidth, o.plotHeight, result.rows, skipped,
                                           PlotExtras{facts.growth, o.label, buildNames}, cutShort);
        if (cutShort)
            printError("the run was cut short: the plot of its rows is in '" + kept + "'; " + untouchedText(plotFile));
        return 0;
    } catch (const SeriesError& error) {
        printError(error.what());
        return 1;
    }
}

int run(const Options& o) {
    if (o.compareOld)
        return compareSaved(*o.compareOld, *o.compareNew);
    DataFile file(o);
    if (!file.load(windowless::valuesNeeded(o.givenCounts)))
        return 1;
    SeriesPlan plan;
    if (const int refused = planSeries(o, file, plan))
        return refused;

    const std::string plotFile = o.plotFile ? windowless::resolvedPath(*o.plotFile).string() : std::string();
    if (const int status = checkOutputs(o, plotFile, file.where.path); status != 0)
        return status;
    const auto started = std::chrono::steady_clock::now();
    std::optional<RunFile> save;
    try {
        if (o.saveFile)
            save.emplace(*o.saveFile);
    } catch (const SeriesError& error) {
        printError(error.what());
        return 1;
    }

    const Format format = o.format.value_or(isatty(1) == 1 ? Format::Table : Format::Csv);
    RunOutput output(format, o, save ? &*save : nullptr);
    ConsoleListener listener(output);
    SeriesResult result;
    double clockOverhead = 0;
    std::map<int, std::string> buildNames;
    catchInterruptions();
    try {
        // The workers take the values the tool has loaded; the tool itself
        // needs only their count from now on.
        const DataRecord data{file.where.path, file.data.DataCount,
                              valuesFingerprint(file.data.DataValues.data() + 1, file.data.DataCount)};
        const SharedValues values(file.data.DataValues);
        file.data.DataValues = platform::CheckedArray();
        WorkerRunner runner(file.services.programFolder(), plan.builds, values, file.data.DataCount, o.cpu);
        RunRecord record = recordRun(o, plan, runner);
        record.data = data;
        buildNames = buildNamesWithFlags(record.builds);
        clockOverhead = record.clockOverhead;
        plan.clockOverhead = record.clockOverhead;
        plan.batchTarget = batchTarget(record.clockOverhead, record.clockResolution, plan.repeatAuto);
        const std::optional<std::string> machine = recordedMachine(o, record);
        if (machine)
            plan.recentReferences = recentReferences(readMachineRecord(machineRecordPath()), *machine, unixNow());
        stateClock(record, plan);
        output.header(record);
        result = runSeries(plan, runner, listener);
        // A whole run's speed joins the record for the runs after it.
        std::vector<double> timings;
        for (const ReferenceTiming& t : result.references)
            if (t.seconds > 0)
                timings.push_back(t.seconds);
        if (machine && !timings.empty())
            addToMachineRecord(machineRecordPath(), {unixNow(), median(timings), *machine});
    } catch (const WorkerLoadError& error) {
        file.reportLoadFailure(error.what());
        return output.failed(error.what(), secondsSince(started));
    } catch (const SeriesError& error) {
        listener.clearProgress();
        printError(error.what());
        return output.failed(error.what(), secondsSince(started));
    } catch (const Interrupted&) {
        // The workers are stopped; what was measured is still worth its summary and plot.
        result.rows = listener.rowsDone();
    }
    listener.clearProgress();

    const SummaryFacts facts = summarize(o, plan, result, clockOverhead);
    try {
        output.summary(o, facts, result);
        output.end(interruption() ? RunEnd{RunEnd::How::interrupted, interruption(), {}} : RunEnd{},
                   secondsSince(started));
    } catch (const SeriesError& error) {
        printError(error.what());
        return output.failed(error.what(), secondsSince(started));
    }
    if (o.plotFile && !(interruption() && result.rows.empty()))
        if (const int failed = drawPlot(o, plan, plotFile, result, facts, buildNames))
            return failed;
    if (interruption())
        endByInterruption();
    return 0;
}

}  // namespace
}  // namespace pellmore::series

namespace {

int runCommandLine(int argc, char** argv) {
    using namespace pellmore::series;
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", kProgramName, parsed.error.c_str(), usageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }
    try {
        return run(parsed.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pellmore::series;
    openStandardDescriptors();
    // A file-size limit and a reader gone from a pipe are failed writes to
    // report (and to keep the rows measured through), not a silent death.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    const int status = runCommandLine(argc, argv);
    if (const std::string lost = closeStandardOutput(); !lost.empty()) {
        printError(lost);
        return status == 0 ? 1 : status;
    }
    return status;
}
