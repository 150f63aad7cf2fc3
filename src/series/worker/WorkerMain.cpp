// SPDX-License-Identifier: MIT
// pellmore-series-worker-<program>: one build's routines for the series
// tool. Built with that program's flags against that program's core, so
// what it times is the code that program ships. It takes the values the
// tool shares (or loads the data file it is given with the program's
// loader), then answers the requests of
// series/Protocol.h on stdin and stdout until "quit" or the end of input.
// It dies with the tool that started it.

#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX, for SIGKILL beside prctl and SIGINT
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "data/Loader.h"
#include "platform/Error.h"
#include "platform/WindowlessServices.h"
#include "run/Arrangement.h"
#include "run/GoCommand.h"
#include "run/Validation.h"
#include "series/Names.h"
#include "series/Protocol.h"
#include "series/SharedValues.h"
#include "series/worker/Batches.h"
#include "series/worker/ClockCalibration.h"
#include "series/worker/FreshInputs.h"
#include "series/worker/Reference.h"
#include "series/worker/ResultCheck.h"
#include "series/worker/VariantRoutines.h"
#include "sort/Catalogue.h"
#include "sort/CountingAccess.h"

namespace pellmore::series {
namespace {

void reply(const std::string& line) { std::cout << line << '\n' << std::flush; }

// A routine left values that are not its input in order: the answer fails.
struct WrongResult {
    std::string text;
};

std::chrono::steady_clock::time_point now() { return std::chrono::steady_clock::now(); }

class Worker {
public:
    explicit Worker(data::DataSet data) : data_(std::move(data)) {}

    // One request line to its answer line.
    std::string answer(const std::string& line) {
        try {
            if (parseAboutRequest(line)) {
                const ClockCalibration clock = calibrateClock(now);
                return formatLine(About{clock.resolution, clock.overhead, PELLMORE_SERIES_BUILD_FLAGS,
                                        timedRoutineFlags(), referenceFlags()});
            }
            if (const std::optional<Calibrate> c = parseCalibrate(line)) {
                if (c->sort == kStdSort && c->variant != kCheckedVariant)
                    return formatLine(Failed{"malformed request"});
                if (const auto refused = refusal(c->sort, c->n))
                    return formatLine(Failed{*refused});
                const CalibratedBatch found = calibrateBatch(
                    [&](int32_t k) { return timeBatchOf(c->sort, c->variant, c->order, c->n, k, c->inputs); },
                    c->target, largestBatch(c->n));
                return formatLine(Calibrated{found.k, found.seconds});
            }
            if (parseReferenceRequest(line))
                return formatLine(Timed{timeReference()});
            const std::optional<Job> job = parseJob(line);
            if (!job || (job->sort == kStdSort && job->variant != kCheckedVariant))
                return formatLine(Failed{"malformed request"});
            if (const auto refused = refusal(job->sort, job->n))
                return formatLine(Failed{*refused});
            if (job->kind == JobKind::Time)
                return formatLine(
                    Timed{timeBatchOf(job->sort, job->variant, job->order, job->n, job->batch, job->inputs)});
            if (job->sort == kStdSort)
                return formatLine(Failed{"std::sort is not counted"});
            return formatLine(Counted{countOf(job->sort, job->order, job->n)});
        } catch (const WrongResult& wrong) {
            return formatLine(Failed{wrong.text});
        }
    }

private:
    // The tool has checked the count against the data and the routine's
    // limit; this guard keeps a stray request from sorting out of bounds.
    std::optional<std::string> refusal(int sort, int32_t N) const {
        const std::string count = std::to_string(N);
        if (N < 1 || N > data_.DataCount)
            return "count " + count + " refused: " + run::kRangeMessage;
        if (sort != kStdSort && !run::routineCanSort(static_cast<int16_t>(sort), N))
            return "count " + count + " refused: " + run::tooManyMessage(static_cast<int16_t>(sort));
        return std::nullopt;
    }

    // Input i of a batch as Go builds its one: the old array goes, the new
    // one comes zeroed, then the arrangement of call i of the draw is
    // written into it.
    void prepare(int32_t i, int order, int32_t N, const InputDraw& inputs) {
        const auto at = static_cast<size_t>(i);
        batch_[at] = platform::CheckedArray();
        batch_[at] = run::newSortValues(N);
        fillInput(batch_[at], N, order, data_, callSeed(inputs, i));
        given_[at] = fingerprintOf(batch_[at].data(), N);
    }

    // Throws WrongResult unless each of the first k inputs is now its
    // values in ascending order.
    void checkResults(int sort, int32_t N, int32_t k) const {
        for (int32_t i = 0; i < k; ++i) {
            const auto at = static_cast<size_t>(i);
            const std::string fault = resultFault(batch_[at].data(), N, given_[at], sortTitle(sort));
            if (!fault.empty())
                throw WrongResult{fault};
        }
    }

    // k calls of the routine, each on its own input, between two clock
    // readings; the interval's seconds.
    double timeBatchOf(int sort, int variant, int order, const int32_t& N, int32_t k, const InputDraw& inputs) {
        batch_.resize(static_cast<size_t>(k));
        given_.resize(static_cast<size_t>(k));
        const auto prepareOne = [&](int32_t i) { prepare(i, order, N, inputs); };
        const sort::Routine routine = timedRoutine(sort, variant);
        const double seconds =
            timeBatch(now, k, prepareOne, [&](int32_t i) { routine(batch_[static_cast<size_t>(i)], N); });
        checkResults(sort, N, k);
        return seconds;
    }

    // The same steps with the counting access, untimed, on the window's
    // own arrangement: the counts of a routine on its input.
    WorkCounts countOf(int sort, int order, const int32_t& N) {
        batch_.resize(1);
        given_.resize(1);
        prepare(0, order, N, InputDraw{0, 1});
        sort::CountingAccess a{{batch_[0].data()}};
        sort::kCountingSteps.at(static_cast<size_t>(sort))(a, N);
        checkResults(sort, N, 1);
        return {a.compares, a.writes};
    }

    // The reference workload's best time of a few, so that one preemption
    // does not make the machine look slow; timed on its own, never as a
    // batch, so that nothing a test build adds to batches reaches it.
    static double timeReference() {
        double best = 0;
        for (int i = 0; i < kReferenceTries; ++i) {
            const auto start = now();
            keptResult_ = referenceWork(static_cast<uint64_t>(i) + 1);
            const double seconds = std::chrono::duration<double>(now() - start).count();
            best = i == 0 ? seconds : std::min(best, seconds);
        }
        return best;
    }
    static constexpr int kReferenceTries = 3;
    static inline volatile uint64_t keptResult_ = 0;

    data::DataSet data_;
    std::vector<platform::CheckedArray> batch_;
    std::vector<ValuesFingerprint> given_;  // of each input, before its call
};

// The values the tool shares, or else the data file at dataPath read with
// the program's loader.
data::DataSet loadData(const std::string& dataPath) {
    if (dataPath == kSharedValuesArgument)
        return mapSharedValues(kSharedValuesDescriptor);
    platform::WindowlessServices services;
    data::DataSet data;
    data::loadDataFileAt(services, data, [&dataPath] { return dataPath; });
    return data;
}

int serve(const std::string& dataPath) {
    data::DataSet data;
    try {
        data = loadData(dataPath);
    } catch (const platform::Error& error) {
        reply(formatLine(LoadError{error.description()}));
        return 1;
    } catch (const std::bad_alloc&) {
        reply(formatLine(LoadError{platform::outOfMemoryError().description()}));
        return 1;
    }
    reply(formatLine(Ready{data.DataCount}));

    Worker worker(std::move(data));
    std::string line;
    while (std::getline(std::cin, line)) {
        if (parseQuit(line))
            return 0;
        try {
            reply(worker.answer(line));
        } catch (const platform::Error& error) {
            reply(formatLine(Failed{error.description()}));
        } catch (const std::bad_alloc&) {
            reply(formatLine(Failed{platform::outOfMemoryError().description()}));
        }
    }
    return 0;
}

}  // namespace
}  // namespace pellmore::series

int main(int argc, char** argv) {
    // A worker has no use once its tool is gone, even in the middle of a
    // long sort.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        return 1;
    // Ctrl-C at a terminal reaches the whole job. The tool catches it and
    // stops and reaps its workers itself; a worker killed by it on its own
    // while it ends would orphan what runs beside its end (a sanitizer
    // build's leak check runs in a process of its own).
    signal(SIGINT, SIG_IGN);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATAFILE|%s (started by pellmore-series)\n", argv[0],
                     pellmore::series::kSharedValuesArgument);
        return 2;
    }
    return pellmore::series::serve(argv[1]);
}
