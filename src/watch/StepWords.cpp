// SPDX-License-Identifier: MIT
#include "watch/StepWords.h"

#include <array>

#include "sort/Catalogue.h"

namespace pellmore::watch {

namespace {

constexpr std::string_view kDone = "Done: every value is in order.";

constexpr std::array<std::string_view, 6> kSelection{
    "For each position i from 1 to N - 1:",
    "    m = the value at i, the smallest so far; k = i",
    "    for each position j after i: is the value at j < m?",
    "        if so, m = that value and k = j",
    "    exchange: the value at i goes to k, and m to i",
    kDone,
};
constexpr std::array<std::string_view, 4> kBubble{
    "Pass p = 1, 2, ... while the pass before exchanged something:",
    "    for each j from 1 to N - p: is the value at j > the value at j + 1?",
    "        if so, exchange the two",
    kDone,
};
constexpr std::array<std::string_view, 7> kInsertion{
    "Find the smallest value m, at k: is each value < m?",
    "    if so, it becomes m, and k its position",
    "Exchange the values at 1 and k: the smallest stands first",
    "For each i from 3 to N: v = the value at i",
    "    while v < the value to its left: shift that value right",
    "    put v in the place left free",
    kDone,
};
constexpr std::array<std::string_view, 6> kShell{
    "gap = half of the gap before (N/2, N/4, ..., 1):",
    "    for each chain start i from 1 to gap:",
    "        for j = i + gap, i + 2 gap, ... up to N: v = the value at j",
    "            while v < the value gap places to its left: shift that value right by gap",
    "            put v in the place left free",
    kDone,
};
constexpr std::array<std::string_view, 5> kQuick{
    "Take a range lo..hi: the one kept from the last split, or the last one saved",
    "    p = the value at the middle position, the pivot",
    "    scan up from lo past values < p, and down from hi past values > p",
    "    exchange the two values where the scans stopped; when they cross, save one part",
    kDone,
};

int32_t selectionLine(const Event& e, const Focus& f) {
    switch (e.kind) {
    case EventKind::pass:
        return 0;
    case EventKind::read:
        if (e.a == f[kPassPosition])
            return f[kLine] == 0 ? 1 : 4;
        return 2;
    case EventKind::minimum:
        return 3;
    case EventKind::write:
        return 4;
    default:
        return 2;
    }
}

int32_t bubbleLine(const Event& e) {
    switch (e.kind) {
    case EventKind::pass:
        return 0;
    case EventKind::write:
        return 2;
    default:
        return 1;
    }
}

int32_t insertionLine(const Event& e, const Focus& f) {
    const bool inserting = f[kInsertPosition] != 0 || e.kind == EventKind::insert;
    if (!inserting) {
        switch (e.kind) {
        case EventKind::minimum:
            return 1;
        case EventKind::write:
            return 2;
        case EventKind::read:
            return f[kLine] == 2 ? 3 : 0;  // after the exchange, the first v
        default:
            return 0;
        }
    }
    switch (e.kind) {
    case EventKind::insert:
        return 3;
    case EventKind::write:
        return e.b == f[kInsertValue] ? 5 : 4;  // a shift writes a greater value
    case EventKind::read:
        return f[kLine] == 5 ? 3 : 4;
    default:
        return 4;
    }
}

int32_t shellLine(const Event& e, const Focus& f) {
    switch (e.kind) {
    case EventKind::gap:
        return 0;
    case EventKind::chain:
        return 1;
    case EventKind::insert:
        return 2;
    case EventKind::write:
        return e.b == f[kInsertValue] ? 4 : 3;
    case EventKind::read:
        return f[kLine] == 1 || f[kLine] == 4 ? 2 : 3;  // the next v
    default:
        return 3;
    }
}

int32_t quickLine(const Event& e, const Focus& f) {
    switch (e.kind) {
    case EventKind::range:
        return 0;
    case EventKind::pivot:
        return 1;
    case EventKind::write:
        return 3;
    case EventKind::read:
        return f[kLine] == 0 ? 1 : 2;  // the first read of a split is the pivot's
    default:
        return 2;
    }
}

}  // namespace

std::span<const std::string_view> stepLines(int16_t sort) {
    switch (sort) {
    case sort::kSelectionSort:
        return kSelection;
    case sort::kBubbleSort:
        return kBubble;
    case sort::kInsertionSort:
        return kInsertion;
    case sort::kShellSort:
        return kShell;
    default:
        return kQuick;
    }
}

int32_t lineOf(int16_t sort, const Event& event, const Focus& before) {
    switch (sort) {
    case sort::kSelectionSort:
        return selectionLine(event, before);
    case sort::kBubbleSort:
        return bubbleLine(event);
    case sort::kInsertionSort:
        return insertionLine(event, before);
    case sort::kShellSort:
        return shellLine(event, before);
    default:
        return quickLine(event, before);
    }
}

std::string eventWords(int16_t sort, const Event& e) {
    using std::to_string;
    const auto operand = [](int32_t position, int32_t value) {
        return position == 0 ? to_string(value) : to_string(value) + " (at " + to_string(position) + ")";
    };
    switch (e.kind) {
    case EventKind::read:
        return "read the value at " + to_string(e.a) + ": " + to_string(e.b);
    case EventKind::write:
        return "write " + to_string(e.b) + " at " + to_string(e.a);
    case EventKind::compare:
        return "compare: is " + operand(e.a, e.b) + " < " + operand(e.c, e.d) + "?";
    case EventKind::pass:
        if (sort == sort::kSelectionSort)
            return "pass " + to_string(e.b) + ": fill position " + to_string(e.a);
        return "pass " + to_string(e.b) + ": compare the pairs up to " + to_string(e.a) + " and " + to_string(e.a + 1);
    case EventKind::minimum:
        return "the smallest so far is " + to_string(e.b) + ", at " + to_string(e.a);
    case EventKind::insert:
        return "insert " + to_string(e.b) + ", from position " + to_string(e.a);
    case EventKind::gap:
        return "gap " + to_string(e.a);
    case EventKind::chain:
        return "sort the chain from position " + to_string(e.a);
    case EventKind::range:
        return "split the range " + to_string(e.a) + ".." + to_string(e.b) + ", " + to_string(e.c) +
               (e.c == 1 ? " range" : " ranges") + " waiting";
    case EventKind::pivot:
        return "the pivot is " + to_string(e.b) + ", from position " + to_string(e.a);
    }
    return {};
}

std::string focusWords(int16_t sort, const Focus& f, bool finished) {
    using std::to_string;
    if (finished)
        return "finished";
    if (f[kLine] < 0)
        return "ready to start";
    switch (sort) {
    case sort::kSelectionSort:
        return "filling position " + to_string(f[kPassPosition]) + "; the smallest so far at " +
               to_string(f[kMinimumPosition]);
    case sort::kBubbleSort:
        return "pass " + to_string(f[kPass]) + ", up to position " + to_string(f[kPassPosition] + 1);
    case sort::kInsertionSort:
        if (f[kInsertPosition] == 0)
            return f[kMinimumPosition] == 0 ? "finding the smallest value"
                                            : "finding the smallest value: so far " + to_string(f[kMinimumValue]) +
                                                  " at " + to_string(f[kMinimumPosition]);
        return "inserting " + to_string(f[kInsertValue]) + " from position " + to_string(f[kInsertPosition]);
    case sort::kShellSort:
        return "gap " + to_string(f[kGap]) + ", the chain from " + to_string(f[kChain]) +
               (f[kInsertPosition] == 0 ? "" : ", inserting " + to_string(f[kInsertValue]));
    default: {
        std::string text = "range " + to_string(f[kLo]) + ".." + to_string(f[kHi]);
        if (f[kPivotPosition] != 0)
            text += ", pivot " + to_string(f[kPivotValue]);
        return text + ", " + to_string(f[kWaiting]) + (f[kWaiting] == 1 ? " range" : " ranges") + " waiting";
    }
    }
}

}  // namespace pellmore::watch
