// SPDX-License-Identifier: MIT
// An access type that records every element read and write, every value
// comparison and every range stack access of a sort routine, in order.
//
// Recording<Base> forwards to Base and logs the attempt before it is made,
// so when Base rejects an access (a subscript failure) that access is the
// last event; a read's value is filled in once the read has succeeded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/CheckedArray.h"
#include "sort/Access.h"

namespace pellmore::sort::test {

enum class Op : uint8_t { Read, Write, Compare, StackRead, StackWrite };

struct Event {
    Op op;
    int32_t first;   // the index, or the left operand of x < y
    int32_t second;  // the value, or the right operand
    bool operator==(const Event&) const = default;
};

inline void PrintTo(const Event& e, std::ostream* os) {
    static const char* const names[] = {"R", "W", "C", "SR", "SW"};
    *os << names[static_cast<int>(e.op)] << "(" << e.first << "," << e.second << ")";
}

// Shorthands for expected sequences: R(index, value), C(x, y) for x < y, ...
inline Event R(int32_t i, int32_t v) { return {Op::Read, i, v}; }
inline Event W(int32_t i, int32_t v) { return {Op::Write, i, v}; }
inline Event C(int32_t x, int32_t y) { return {Op::Compare, x, y}; }
inline Event SR(int32_t i, int32_t v) { return {Op::StackRead, i, v}; }
inline Event SW(int32_t i, int32_t v) { return {Op::StackWrite, i, v}; }

using EventLog = std::vector<Event>;

template <class Stack>
struct RecordingStack {
    Stack stack;
    EventLog* log;

    int32_t get(int32_t i) const {
        log->push_back(SR(i, 0));
        const int32_t v = stack.get(i);
        log->back().second = v;
        return v;
    }
    void set(int32_t i, int32_t v) {
        log->push_back(SW(i, v));
        stack.set(i, v);
    }
};

template <class Base>
struct Recording : Base {
    EventLog* log;

    int32_t get(int32_t i) const {
        log->push_back(R(i, 0));
        const int32_t v = Base::get(i);
        log->back().second = v;
        return v;
    }
    void set(int32_t i, int32_t v) const {
        log->push_back(W(i, v));
        Base::set(i, v);
    }
    bool less(int32_t x, int32_t y) const {
        log->push_back(C(x, y));
        return Base::less(x, y);
    }
    auto rangeStack() const { return RecordingStack<decltype(Base::rangeStack())>{Base::rangeStack(), log}; }
};

// The access the routine tests use: every subscript tested, so a stray
// access beyond N fails instead of touching memory, and index 0 shows up in
// the log.
using RecordingAccess = Recording<CheckedAccess>;
using RecordedSteps = void (*)(RecordingAccess&, const int32_t&);

inline constexpr int32_t kIndexZeroMarker = -12345;

// SortValues for values at 1..N, with a marker at index 0.
inline platform::CheckedArray makeSortValues(const std::vector<int32_t>& values) {
    platform::CheckedArray a(static_cast<int32_t>(values.size()));
    a(0) = kIndexZeroMarker;
    std::copy(values.begin(), values.end(), a.data() + 1);
    return a;
}

// SortValues(1) .. SortValues(count).
inline std::vector<int32_t> contents(const platform::CheckedArray& a, int32_t count) {
    return {a.data() + 1, a.data() + 1 + count};
}

struct RecordedRun {
    EventLog events;
    std::vector<int32_t> result;  // SortValues(1..N) afterwards
    int32_t indexZero;            // SortValues(0) afterwards
};

inline RecordedRun recordRun(RecordedSteps steps, const std::vector<int32_t>& values) {
    const int32_t N = static_cast<int32_t>(values.size());
    platform::CheckedArray SortValues = makeSortValues(values);
    RecordedRun run;
    RecordingAccess access{{{}, SortValues}, &run.events};
    steps(access, N);
    run.result = contents(SortValues, N);
    run.indexZero = SortValues(0);
    return run;
}

inline long count(const EventLog& events, Op op) {
    return std::count_if(events.begin(), events.end(), [op](const Event& e) { return e.op == op; });
}
inline long compares(const EventLog& events) { return count(events, Op::Compare); }
inline long writes(const EventLog& events) { return count(events, Op::Write); }

// Inputs named as the run builds them: 1..n, and the descending arrangement
// n-1 down to 0.
inline std::vector<int32_t> ascending(int32_t n) {
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = i + 1;
    return v;
}
inline std::vector<int32_t> descending(int32_t n) {
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = n - 1 - i;
    return v;
}
inline std::vector<int32_t> allEqual(int32_t n, int32_t value = 7) {
    return std::vector<int32_t>(static_cast<size_t>(n), value);
}

}  // namespace pellmore::sort::test
