// SPDX-License-Identifier: MIT
// Each algorithm's steps in plain words.
#include "watch/StepWords.h"

#include <array>

#include "sort/Catalogue.h"

namespace pellmore::watch {

namespace {

// Closes each of the lists below, as the line shown at the end.
constexpr std::string_view kDone = "Done: every value is in order.";

// The place of a line in its list matters: LitLine picks lines for events, so adding or moving a
// line here needs the same change there. Positions count from 1, as in SortValues.
constexpr std::array<std::string_view, 6> kSelection{
    "For each position i from 1 to N - 1:",
    "    m = the value at i, the smallest so far; k = i",
    "    for each position j after i: is the value at j < m?",
    "        if so, m = that value and k = j",
    "    exchange: the value at i goes to k, and m to i",
    kDone,
};
// Each pass leaves the largest remaining value at its end, so the next is one pair shorter: with N
// = 5, pass 1 compares j = 1..4 and pass 2 j = 1..3.
constexpr std::array<std::string_view, 4> kBubble{
    "Pass p = 1, 2, ... while the pass before exchanged something:",
    "    for each j from 1 to N - p: is the value at j > the value at j + 1?",
    "        if so, exchange the two",
    kDone,
};
// With the smallest value at 1, positions 1 and 2 are already in order, so inserting starts at 3.
// That value also ends every shift to the left, which is why the loop names no lower bound.
constexpr std::array<std::string_view, 7> kInsertion{
    "Find the smallest value m, at k: is each value < m?",
    "    if so, it becomes m, and k its position",
    "Exchange the values at 1 and k: the smallest stands first",
    "For each i from 3 to N: v = the value at i",
    "    while v < the value to its left: shift that value right",
    "    put v in the place left free",
    kDone,
};
// A chain is every gap-th position: with gap 3, the chain from 1 holds positions 1, 4, 7 and so
// on. Each is sorted by insertion.
constexpr std::array<std::string_view, 6> kShell{
    "gap = half of the gap before (N/2, N/4, ..., 1):",
    "    for each chain start i from 1 to gap:",
    "        for j = i + gap, i + 2 gap, ... up to N: v = the value at j",
    "            while v < the value gap places to its left: shift that value right by gap",
    "            put v in the place left free",
    kDone,
};
// The letter p is also what heldName gives the pivot in an event's words; change both together.
constexpr std::array<std::string_view, 5> kQuick{
    "Take a range lo..hi: the one kept from the last split, or the last one saved",
    "    p = the value at the middle position, the pivot",
    "    scan up from lo past values < p, and down from hi past values > p",
    "    exchange the two values where the scans stopped; when they cross, save one part",
    kDone,
};

}  // namespace

// Guards the declared sizes only. A list with fewer strings than its size still compiles and ends
// in empty lines.
static_assert(kSelection.size() == 6 && kBubble.size() == 4 && kInsertion.size() == 7 && kShell.size() == 6 &&
              kQuick.size() == 5);

// The span points at constants that live as long as the program, so callers may keep it.
std::span<const std::string_view> stepLines(int16_t sort) {
    switch (sort::sortCode(sort)) {
    case sort::SortCode::Selection:
        return kSelection;
    case sort::SortCode::Bubble:
        return kBubble;
    case sort::SortCode::Insertion:
        return kInsertion;
    case sort::SortCode::Shell:
        return kShell;
    case sort::SortCode::Quick:
        return kQuick;
    }
    // Reached only if a code matches no case. Nothing is returned after it, so the call must not
    // come back.
    sort::noSuchSort(sort);
}

namespace {

// The name the steps in words give a value the routine holds: the
// smallest so far, the pivot, or the value being inserted.
const char* heldName(int16_t sort, bool left) {
    switch (sort::sortCode(sort)) {
    case sort::SortCode::Selection:
        return "m";
    case sort::SortCode::Insertion:
        return left ? "v" : "m";
    case sort::SortCode::Bubble:
    case sort::SortCode::Shell:
        return "v";
    case sort::SortCode::Quick:
        return "p";
    }
    sort::noSuchSort(sort);
}

}  // namespace

std::string eventWords(int16_t sort, const Event& e) {
    using std::to_string;
    const EventFields f = e.decode();
    // A missing position prints as 0, which is no real position, as slot 0 is unused.
    const auto at = [](const std::optional<int32_t>& position) { return to_string(position.value_or(0)); };
    // A held operand by the name the steps in words give it.
    const auto operand = [sort](const std::optional<int32_t>& position, int32_t value, bool left) {
        // A position means the value was read from the array, as in "17 (at 5)"; without one the
        // routine holds it, as in "m = 4".
        if (position)
            return to_string(value) + " (at " + to_string(*position) + ")";
        return std::string(heldName(sort, left)) + " = " + to_string(value);
    };
    // Each case dereferences the fields its kind needs without a test, so decode() must fill them
    // for that kind.
    switch (e.kind()) {
    case EventKind::read:
        return "read the value at " + at(f.position) + ": " + to_string(*f.value);
    case EventKind::write:
        return "write " + to_string(*f.value) + " at " + at(f.position);
    case EventKind::compare:
        // The question is put as x < y for every sort. In an insertion, a held 3 against 8 at
        // position 4 reads "compare: is v = 3 < 8 (at 4)? yes".
        return "compare: is " + operand(f.position, *f.value, true) + " < " + operand(f.position2, *f.value2, false) +
               "? " + (*f.value < *f.value2 ? "yes" : "no");
    case EventKind::pass:
        // The position of a pass mark depends on the sort: for selection it is the place to fill,
        // otherwise the left half of the last pair, so 4 reads "up to 4 and 5".
        if (sort == sort::kSelectionSort)
            return "pass " + to_string(*f.number) + ": fill position " + at(f.position);
        return "pass " + to_string(*f.number) + ": compare the pairs up to " + at(f.position) + " and " +
               to_string(*f.position + 1);
    case EventKind::minimum:
        return "the smallest so far is " + to_string(*f.value) + ", at " + at(f.position);
    case EventKind::insert:
        return "insert " + to_string(*f.value) + ", from position " + at(f.position);
    case EventKind::gap:
        return "gap " + to_string(*f.number);
    case EventKind::chain:
        return "sort the chain from position " + at(f.position);
    case EventKind::range:
        return "split the range " + at(f.position) + ".." + at(f.position2) + ", " + to_string(*f.number) +
               (*f.number == 1 ? " range" : " ranges") + " waiting";
    case EventKind::pivot:
        return "the pivot is " + to_string(*f.value) + ", from position " + at(f.position);
    }
    // A kind outside the cases gives empty text.
    return {};
}

std::string focusWords(int16_t sort, const Focus& f, bool finished) {
    using std::to_string;
    // Tested before the focus is read, so the end wins over whatever the last marks left there.
    if (finished)
        return "finished";
    if (f[kLine] < 0)
        return "ready to start";
    switch (sort::sortCode(sort)) {
    case sort::SortCode::Selection:
        return "filling position " + to_string(f[kPassPosition]) + "; the smallest so far at " +
               to_string(f[kMinimumPosition]);
    case sort::SortCode::Bubble:
        // One more than the mark's position, because the last pair reaches one place further, as
        // in eventWords.
        return "pass " + to_string(f[kPass]) + ", up to position " + to_string(f[kPassPosition] + 1);
    case sort::SortCode::Insertion:
        // Position 0 stands for "not set". No insert position means the search for the minimum is
        // still on, and no minimum position means that search has marked nothing yet.
        if (f[kInsertPosition] == 0)
            return f[kMinimumPosition] == 0 ? "finding the smallest value"
                                            : "finding the smallest value: so far " + to_string(f[kMinimumValue]) +
                                                  " at " + to_string(f[kMinimumPosition]);
        return "inserting " + to_string(f[kInsertValue]) + " from position " + to_string(f[kInsertPosition]);
    case sort::SortCode::Shell:
        return "gap " + to_string(f[kGap]) + ", the chain from " + to_string(f[kChain]) +
               (f[kInsertPosition] == 0 ? "" : ", inserting " + to_string(f[kInsertValue]));
    case sort::SortCode::Quick: {
        std::string text = "range " + to_string(f[kLo]) + ".." + to_string(f[kHi]);
        // The pivot is left out until one is marked: "range 1..8, 2 ranges waiting" becomes "range
        // 1..8, pivot 5, 2 ranges waiting".
        if (f[kPivotPosition] != 0)
            text += ", pivot " + to_string(f[kPivotValue]);
        return text + ", " + to_string(f[kWaiting]) + (f[kWaiting] == 1 ? " range" : " ranges") + " waiting";
    }
    }
    sort::noSuchSort(sort);
}

}  // namespace pellmore::watch
