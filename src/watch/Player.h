// SPDX-License-Identifier: MIT
// One watched run as the window shows it: the values as the routine's
// writes have left them, the counters and the focus, moved on by the
// routine's events and back again by the ones it keeps.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "watch/Event.h"
#include "watch/Focus.h"
#include "watch/Stepper.h"

namespace pellmore::watch {

struct Counters {
    uint64_t compares = 0, writes = 0, reads = 0;
    uint64_t steps = 0;  // every event played, marks included
    bool operator==(const Counters&) const = default;
};

// What a run is moved on by: its comparisons, its writes, its steps (a
// comparison or a write, what Step forward shows), or every event (reads
// and the routine's marks too).
enum class Unit : uint8_t { comparisons, writes, steps, events };

// How many units the counters hold.
uint64_t amountOf(const Counters& counters, Unit unit);

// How many events a run may hold: those waiting from the worker, and those
// kept for stepping back.
struct EventBudget {
    size_t ahead = size_t{1} << 20;
    size_t behind = size_t{1} << 20;
};

class Player {
public:
    // Starts sort (a catalogue code) on values, SortValues(1..N) with slot 0
    // unused.
    Player(int16_t sort, std::vector<int32_t> values, EventBudget budget = {});

    // Plays up to steps events; with wait, waits for the worker whenever it
    // is behind. Returns the number played.
    uint64_t play(uint64_t steps, bool wait);
    // Plays until amount more units have been played, or the end. A step
    // or a comparison ends on the event that makes it, so the picture shows
    // it lit.
    void advance(Unit unit, uint64_t amount);
    // Undoes the last event played, if it is still kept.
    bool stepBack();
    // Undoes events back to the one unit before, as far as they are kept:
    // with Unit::steps, back to just after the comparison or write before
    // the last one. False when nothing was undone.
    bool stepBack(Unit unit);
    // Goes straight to the end.
    void finish();
    // Whether an event played is still kept to be undone.
    bool canStepBack() const { return !kept_.empty(); }
    // Back to the start, on the same input.
    void restart();

    bool finished() const { return finished_; }
    int16_t sort() const { return sort_; }
    int32_t count() const { return static_cast<int32_t>(values_.size()) - 1; }
    // SortValues as the routine has left it so far; index 0 is unused.
    const std::vector<int32_t>& values() const { return values_; }
    const Counters& counters() const { return counters_; }
    const Focus& focus() const { return focus_; }
    // The event played last, none at the start and straight after the end.
    const std::optional<Event>& lastEvent() const { return last_; }
    // The line of the steps in words the run is at, -1 before the first step.
    int32_t line() const { return focus_[kLine]; }
    // The events held now, waiting and kept, and the bytes they take.
    size_t heldEvents() const;
    size_t heldEventBytes() const;

private:
    bool nextEvent(Event& e, bool wait);
    bool nothingLeft();
    void apply(const Event& e);
    // Starts the focus afresh and drops the events kept, waiting and stepped back.
    void forgetPlayed();
    void markEnd();

    int16_t sort_;
    std::vector<int32_t> input_;
    EventBudget budget_;
    std::unique_ptr<Stepper> stepper_;
    std::vector<int32_t> values_;
    Counters counters_;
    Focus focus_{};
    // The events kept for stepping back, and what each changed, in
    // touched()'s order (a write's old value last), one after the other:
    // most events change one or two slots, so they are not kept at the
    // size of the largest.
    std::deque<Event> kept_;
    std::deque<int32_t> keptBefore_;
    std::vector<Event> pending_;  // taken from the worker, not played yet
    size_t pendingFront_ = 0;
    std::vector<Event> redo_;  // stepped back, the next to play last
    std::optional<Event> last_;
    int32_t lineBeforeEnd_ = -1;
    bool finished_ = false;
};

}  // namespace pellmore::watch
