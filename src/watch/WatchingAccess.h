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
        fresh_[1] = fresh_[0];
        fresh_[0] = {i, v};
        out->put({EventKind::read, i, v});
        return v;
    }
    void set(int32_t i, int32_t v) const {
        CountingAccess::set(i, v);
        fresh_ = {};
        out->put({EventKind::write, i, v});
    }
    // The operands' positions are those of the reads since the last
    // comparison or write that gave their values, the later read matched
    // first; a value the routine held from before has none.
    bool less(int32_t x, int32_t y) const {
        int32_t px = 0, py = 0;
        std::array<Read, 2> unmatched = fresh_;
        for (Read& r : unmatched) {
            if (r.position != 0 && r.value == x) {
                px = r.position;
                r.position = 0;
                break;
            }
        }
        for (Read& r : unmatched) {
            if (r.position != 0 && r.value == y) {
                py = r.position;
                break;
            }
        }
        fresh_ = {};
        out->put({EventKind::compare, px, x, py, y});
        return CountingAccess::less(x, y);
    }
    void mark(sort::Mark m, int32_t a, int32_t b = 0, int32_t c = 0) const { out->put({kindOf(m), a, b, c}); }

private:
    struct Read {
        int32_t position = 0, value = 0;
    };
    mutable std::array<Read, 2> fresh_{};
};

}  // namespace pellmore::watch
