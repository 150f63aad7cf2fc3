// SPDX-License-Identifier: MIT
// A run's steps as CSV (`--export-steps`).
#include "watch/StepsCsv.h"

#include "sort/Steps.h"
#include "watch/WatchingAccess.h"

namespace pellmore::watch {

namespace {

std::string cell(int32_t v) { return std::to_string(v); }
// A position of 0 is none.
std::string positionCell(int32_t p) { return p == 0 ? "" : std::to_string(p); }

class CsvSink : public EventSink {
public:
    CsvSink(std::ostream& out, const std::atomic<bool>* cancel) : out_(out), cancel_(cancel) {}
    void take(const Event* events, size_t count) override {
        if (cancel_ && cancel_->load())
            throw StepsCancelled{};
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            text += stepsCsvLine(++steps_, events[i]);
            text += '\n';
        }
        out_ << text;
    }

private:
    std::ostream& out_;
    const std::atomic<bool>* cancel_;
    uint64_t steps_ = 0;
};

}  // namespace

std::string stepsCsvLine(uint64_t step, const Event& e) {
    std::string position, value, position2, value2, number;
    switch (e.kind) {
    case EventKind::read:
    case EventKind::write:
    case EventKind::minimum:
    case EventKind::insert:
    case EventKind::pivot:
        position = cell(e.a);
        value = cell(e.b);
        break;
    case EventKind::compare:
        position = positionCell(e.a);
        value = cell(e.b);
        position2 = positionCell(e.c);
        value2 = cell(e.d);
        break;
    case EventKind::pass:
        position = cell(e.a);
        number = cell(e.b);
        break;
    case EventKind::gap:
        number = cell(e.a);
        break;
    case EventKind::chain:
        position = cell(e.a);
        break;
    case EventKind::range:
        position = cell(e.a);
        position2 = cell(e.b);
        number = cell(e.c);
        break;
    }
    return std::to_string(step) + ',' + std::string(kindName(e.kind)) + ',' + position + ',' + value + ',' + position2 +
           ',' + value2 + ',' + number;
}

uint64_t writeStepsCsv(std::ostream& out, int16_t sort, const std::vector<int32_t>& values,
                       const std::atomic<bool>* cancel) {
    out << kStepsCsvHeader << '\n';
    std::vector<int32_t> SortValues(values.size() + 1);
    std::copy(values.begin(), values.end(), SortValues.begin() + 1);
    CsvSink sink(out, cancel);
    EventWriter writer(sink);
    WatchingAccess access(SortValues.data(), writer);
    sort::stepsOf<WatchingAccess>(sort)(access, static_cast<int32_t>(values.size()));
    writer.flush();
    return writer.written();
}

}  // namespace pellmore::watch
