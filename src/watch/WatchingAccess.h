// SPDX-License-Identifier: MIT
// The access by which pellmore-watch runs the very routine templates the
// programs time: it counts as the series tool's counting access does, and
// hands every read, write, comparison and mark on as an Event.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sort/CountingAccess.h"
#include "sort/Marks.h"
#include "watch/Event.h"

namespace pellmore::watch {

// Where the events go, a block at a time. take() may throw to stop the
// routine (pellmore-watch's restart does).
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void take(const Event* events, size_t count) = 0;
};

// Collects events into blocks for a sink.
class EventWriter {
public:
    static constexpr size_t kBlock = 4096;

    explicit EventWriter(EventSink& sink) : sink_(sink) {}

    void put(const Event& event) {
        block_[used_++] = event;
        ++written_;
        if (used_ == kBlock)
            flush();
    }
    void flush() {
        if (used_ > 0)
            sink_.take(block_.data(), used_);
        used_ = 0;
    }
    uint64_t written() const { return written_; }

private:
    EventSink& sink_;
    std::array<Event, kBlock> block_;
    size_t used_ = 0;
    uint64_t written_ = 0;
};

struct WatchingAccess : sort::CountingAccess {
    EventWriter* out;

    // values: SortValues' indexes 0..N.
    WatchingAccess(int32_t* sortValues, EventWriter& writer) : CountingAccess{{sortValues}}, out(&writer) {}

    int32_t get(int32_t i) const {
        const int32_t v = CountingAccess::get(i);
        readBefore_ = lastRead_;
        lastRead_ = i;
        out->put(Event::read(i, v));
        return v;
    }
    void set(int32_t i, int32_t v) const {
        CountingAccess::set(i, v);
        out->put(Event::write(i, v));
    }
    // The comparison's operands come from where the routine's last
    // PELLMORE_OPERANDS said: a read's position, or none for a held value.
    bool less(int32_t x, int32_t y) const {
        out->put(Event::compare(positionOf(operands_[0]), x, positionOf(operands_[1]), y));
        return CountingAccess::less(x, y);
    }
    void operands(sort::Operand x, sort::Operand y) const { operands_ = {x, y}; }
    void mark(sort::Mark m, int32_t a, int32_t b = 0, int32_t c = 0) const { out->put(Event::mark(m, a, b, c)); }

private:
    int32_t positionOf(sort::Operand operand) const {
        switch (operand) {
        case sort::Operand::lastRead:
            return lastRead_;
        case sort::Operand::readBefore:
            return readBefore_;
        case sort::Operand::held:
            break;
        }
        return 0;
    }

    mutable int32_t lastRead_ = 0, readBefore_ = 0;
    mutable std::array<sort::Operand, 2> operands_{sort::Operand::lastRead, sort::Operand::readBefore};
};

}  // namespace pellmore::watch
