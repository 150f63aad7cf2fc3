// SPDX-License-Identifier: MIT
#include "watch/StepsCsv.h"

#include "sort/Steps.h"
#include "watch/WatchingAccess.h"

namespace pellmore::watch {

namespace {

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
    const EventFields f = e.decode();
    const auto cell = [](const std::optional<int32_t>& v) { return v ? std::to_string(*v) : std::string(); };
    return std::to_string(step) + ',' + std::string(kindName(e.kind())) + ',' + cell(f.position) + ',' + cell(f.value) +
           ',' + cell(f.position2) + ',' + cell(f.value2) + ',' + cell(f.number);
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
