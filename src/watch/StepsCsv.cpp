// SPDX-License-Identifier: MIT
#include "watch/StepsCsv.h"

#include <algorithm>

#include "sort/Steps.h"
#include "watch/WatchingAccess.h"

namespace pellmore::watch {

namespace {

// Stops the run when *cancel turns true.
void stopIfCancelled(const std::atomic<bool>* cancel) {
    // A null cancel means the run cannot be cancelled. The sinks call this once a block, so a run
    // stops only at the next block, not at the next event.
    if (cancel && cancel->load())
        throw StepsCancelled{};
}

class CsvSink : public EventSink {
public:
    CsvSink(const StepsText& out, const std::atomic<bool>* cancel) : out_(out), cancel_(cancel) {}
    void take(const Event* events, size_t count) override {
        // Checked before any text is built, so a cancelled run hands on no part of this block.
        stopIfCancelled(cancel_);
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            // steps_ outlives the block: after a full block of 4096 events the next line is
            // numbered 4097.
            text += stepsCsvLine(++steps_, events[i]);
            text += '\n';
        }
        out_(text);
    }

private:
    const StepsText& out_;
    const std::atomic<bool>* cancel_;
    uint64_t steps_ = 0;
};

struct TooManySteps {};

class CountingSink : public EventSink {
public:
    CountingSink(uint64_t limit, const std::atomic<bool>* cancel) : limit_(limit), cancel_(cancel) {}
    void take(const Event*, size_t count) override {
        stopIfCancelled(cancel_);
        steps_ += count;
        // Tested after adding, so a run of exactly limit events passes. The exception is the way
        // out of the sort routine, which knows nothing of limits.
        if (steps_ > limit_)
            throw TooManySteps{};
    }
    uint64_t steps() const { return steps_; }

private:
    uint64_t limit_;
    const std::atomic<bool>* cancel_;
    uint64_t steps_ = 0;
};

// Runs sort on values with every event going to sink; the number of events.
uint64_t runInto(EventSink& sink, int16_t sort, const std::vector<int32_t>& values) {
    // The routine sorts in place, so it gets a copy and the caller's values stay as they were.
    std::vector<int32_t> SortValues = values;
    EventWriter writer(sink);
    WatchingAccess access(SortValues.data(), writer);
    // Slot 0 holds no value, so N is one less than the size: four elements mean N = 3.
    sort::stepsOf<WatchingAccess>(sort)(access, static_cast<int32_t>(values.size()) - 1);
    // Hands on the last, partly filled block. Without it up to 4095 events would be missing from
    // the text, and a limit passed among them would go unnoticed.
    writer.flush();
    return writer.written();
}

}  // namespace

std::string stepsCsvLine(uint64_t step, const Event& e) {
    const EventFields f = e.decode();
    // An absent field gives an empty cell, but its comma is still written, so the columns stay
    // aligned with the header.
    const auto cell = [](const std::optional<int32_t>& v) { return v ? std::to_string(*v) : std::string(); };
    return std::to_string(step) + ',' + std::string(kindName(e.kind())) + ',' + cell(f.position) + ',' + cell(f.value) +
           ',' + cell(f.position2) + ',' + cell(f.value2) + ',' + cell(f.number);
}

uint64_t writeStepsCsv(const StepsText& out, int16_t sort, const std::vector<int32_t>& values,
                       const std::atomic<bool>* cancel) {
    out(std::string(kStepsCsvHeader) + '\n');
    CsvSink sink(out, cancel);
    return runInto(sink, sort, values);
}

uint64_t writeStepsCsv(std::ostream& out, int16_t sort, const std::vector<int32_t>& values,
                       const std::atomic<bool>* cancel) {
    const StepsText toStream = [&out](const std::string& text) {
        if (!(out << text))
            throw StepsNotWritten{};
    };
    return writeStepsCsv(toStream, sort, values, cancel);
}

uint64_t countSteps(int16_t sort, const std::vector<int32_t>& values, uint64_t limit, const std::atomic<bool>* cancel) {
    CountingSink sink(limit, cancel);
    try {
        return runInto(sink, sort, values);
    } catch (const TooManySteps&) {
        // Stands for "more than limit"; the true number is unknown, as the run was broken off.
        return limit + 1;
    }
}

uint64_t stepsCsvBytes(uint64_t steps) {
    // A line's cells other than its number take about 24 bytes (a kind and
    // two values of up to 11 characters and a position); the step numbers
    // are counted digit by digit.
    uint64_t bytes = std::string_view(kStepsCsvHeader).size() + 1 + 24 * steps;
    // Each turn adds the step numbers of one length. For 250 steps: 9 of one digit, 90 of two and
    // 151 of three, 9 + 180 + 453 = 642 bytes.
    for (uint64_t from = 1, digits = 1; from <= steps; from *= 10, ++digits)
        bytes += digits * (std::min(steps, from * 10 - 1) - from + 1);
    return bytes;
}

std::string stepsCsvSizeText(uint64_t steps) {
    const uint64_t bytes = stepsCsvBytes(steps);
    static const std::pair<uint64_t, const char*> kUnits[] = {
        {1'000'000'000'000, "TB"}, {1'000'000'000, "GB"}, {1'000'000, "MB"}, {1'000, "kB"}};
    // Largest unit first, so the first that fits is used. Adding half a unit rounds to the
    // nearest: 320,400,000 gives "about 320 MB".
    for (const auto& [size, unit] : kUnits)
        if (bytes >= size)
            return "about " + std::to_string((bytes + size / 2) / size) + " " + unit;
    return "about " + std::to_string(bytes) + " bytes";
}

}  // namespace pellmore::watch
