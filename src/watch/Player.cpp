// SPDX-License-Identifier: MIT
#include "watch/Player.h"

#include <algorithm>
#include <span>
#include <utility>

#include "watch/LitLine.h"

namespace pellmore::watch {

namespace {

// How many events are taken from the worker at once.
constexpr size_t kTakeAtOnce = 8192;

// The focus slots an event of each kind sets, the line always last; a write
// also sets its value.
std::span<const Slot> touched(EventKind kind) {
    static constexpr Slot kRead[] = {kLine};
    static constexpr Slot kWrite[] = {kWritten, kLine};
    static constexpr Slot kCompare[] = {kComparedLeft, kComparedRight, kWritten, kScanUp, kScanDown, kLine};
    // A new pass, gap, chain or range also puts out the lights and pointers
    // of the work before it: kComparedLeft, kComparedRight, kWritten,
    // kScanUp and kScanDown.
    static constexpr Slot kPassSlots[] = {kPassPosition, kPass,   kMinimumPosition, kComparedLeft, kComparedRight,
                                          kWritten,      kScanUp, kScanDown,        kLine};
    static constexpr Slot kMinimum[] = {kMinimumPosition, kMinimumValue, kLine};
    static constexpr Slot kInsert[] = {kInsertPosition, kInsertValue, kLine};
    static constexpr Slot kGapSlots[] = {kGap, kComparedLeft, kComparedRight, kWritten, kScanUp, kScanDown, kLine};
    static constexpr Slot kChainSlots[] = {kChain, kComparedLeft, kComparedRight, kWritten, kScanUp, kScanDown, kLine};
    static constexpr Slot kRange[] = {kLo,         kHi,           kWaiting,       kPivotPosition,
                                      kPivotValue, kComparedLeft, kComparedRight, kWritten,
                                      kScanUp,     kScanDown,     kLine};
    static constexpr Slot kPivot[] = {kPivotPosition, kPivotValue, kLine};
    // In EventKind's order.
    static constexpr std::span<const Slot> kByKind[] = {kRead,   kWrite,    kCompare,    kPassSlots, kMinimum,
                                                        kInsert, kGapSlots, kChainSlots, kRange,     kPivot};
    static_assert(std::size(kByKind) == kKindNames.size());
    return kByKind[static_cast<size_t>(kind)];
}

// Whether an event of kind is itself one unit.
bool isUnitEvent(EventKind kind, Unit unit) {
    switch (unit) {
    case Unit::comparisons:
        return kind == EventKind::compare;
    case Unit::writes:
        return kind == EventKind::write;
    case Unit::steps:
        return kind == EventKind::compare || kind == EventKind::write;
    case Unit::events:
        return true;
    }
    return true;
}

// How many values an event of kind keeps for its undoing: the focus slots
// it touches, and a write the value it wrote over.
size_t keptCount(EventKind kind) { return touched(kind).size() + (kind == EventKind::write ? 1 : 0); }

// The most any event keeps.
constexpr size_t kMostKept = 12;

Focus startFocus() {
    Focus f{};
    // Lines count from 0, so 0 cannot stand for none.
    f[kLine] = -1;
    return f;
}

}  // namespace

Player::Player(int16_t sort, std::vector<int32_t> values, EventBudget budget)
    : sort_(sort), input_(std::move(values)), budget_(budget) {
    restart();
}

void Player::restart() {
    stepper_.reset();
    stepper_ = std::make_unique<Stepper>(sort_, input_, budget_.ahead);
    values_ = input_;
    counters_ = {};
    forgetPlayed();
    finished_ = false;
}

// Events come from three places in order: those stepped back, those already taken, then the
// worker. False means the end, or without wait also that nothing is ready yet.
bool Player::nextEvent(Event& e, bool wait) {
    if (!redo_.empty()) {
        e = redo_.back();
        redo_.pop_back();
        return true;
    }
    // Played events are passed over by index and the buffer is emptied only when used up, which
    // saves moving the rest each time.
    if (pendingFront_ == pending_.size()) {
        pending_.clear();
        pendingFront_ = 0;
        if (stepper_->take(pending_, kTakeAtOnce, wait) == 0) {
            // Taking nothing is the end only if the stepper is done; otherwise the worker is
            // merely behind.
            if (stepper_->done())
                markEnd();
            return false;
        }
    }
    e = pending_[pendingFront_++];
    return true;
}

uint64_t Player::play(uint64_t steps, bool wait) {
    uint64_t played = 0;
    Event e;
    while (played < steps && !finished_ && nextEvent(e, wait)) {
        apply(e);
        ++played;
    }
    // The end shows as soon as the last event has been played.
    if (!finished_ && nothingLeft())
        markEnd();
    return played;
}

uint64_t amountOf(const Counters& c, Unit unit) {
    switch (unit) {
    case Unit::comparisons:
        return c.compares;
    case Unit::writes:
        return c.writes;
    case Unit::steps:
        return c.compares + c.writes;
    case Unit::events:
        return c.steps;
    }
    return c.steps;
}

void Player::advance(Unit unit, uint64_t amount) {
    const uint64_t now = amountOf(counters_, unit);
    const uint64_t goal = now + std::min(amount, UINT64_MAX - now);
    Event e;
    while (amountOf(counters_, unit) < goal && !finished_ && nextEvent(e, true))
        apply(e);
    if (!finished_ && nothingLeft())
        markEnd();
}

bool Player::stepBack(Unit unit) {
    if (unit == Unit::events)
        return stepBack();
    const uint64_t goal = amountOf(counters_, unit);
    if (goal == 0)
        return false;
    bool undone = false;
    // Undo the last unit, then the events that led up to it, so the run
    // stands just after the unit before.
    while (!kept_.empty() && amountOf(counters_, unit) == goal && stepBack())
        undone = true;
    while (!kept_.empty() && amountOf(counters_, unit) == goal - 1 && !isUnitEvent(kept_.back().kind(), unit))
        stepBack();
    return undone;
}

bool Player::nothingLeft() { return redo_.empty() && pendingFront_ == pending_.size() && stepper_->done(); }

void Player::apply(const Event& e) {
    std::array<int32_t, kMostKept> before{};
    const std::span<const Slot> slots = touched(e.kind());
    for (size_t i = 0; i < slots.size(); ++i)
        before[i] = focus_[slots[i]];
    const int32_t line = lineOf(sort_, e, focus_);
    const EventFields f = e.decode();
    const int32_t position = f.position.value_or(0);
    switch (e.kind()) {
    case EventKind::read:
        ++counters_.reads;
        break;
    case EventKind::write:
        ++counters_.writes;
        before[slots.size()] = values_[static_cast<size_t>(position)];
        values_[static_cast<size_t>(position)] = *f.value;
        focus_[kWritten] = position;
        break;
    case EventKind::compare:
        ++counters_.compares;
        focus_[kComparedLeft] = position;
        focus_[kComparedRight] = f.position2.value_or(0);
        focus_[kWritten] = 0;
        // A scan compares a read value against a held one: which side the
        // read is on tells the rising scan from the falling one.
        if (f.position && !f.position2)
            focus_[kScanUp] = position;
        if (!f.position && f.position2)
            focus_[kScanDown] = *f.position2;
        break;
    case EventKind::pass:
        focus_[kPassPosition] = position;
        focus_[kPass] = *f.number;
        focus_[kMinimumPosition] = position;  // Selection's m starts at the position being filled
        break;
    case EventKind::minimum:
        focus_[kMinimumPosition] = position;
        focus_[kMinimumValue] = *f.value;
        break;
    case EventKind::insert:
        focus_[kInsertPosition] = position;
        focus_[kInsertValue] = *f.value;
        break;
    case EventKind::gap:
        focus_[kGap] = *f.number;
        break;
    case EventKind::chain:
        focus_[kChain] = position;
        break;
    case EventKind::range:
        focus_[kLo] = position;
        focus_[kHi] = *f.position2;
        focus_[kWaiting] = *f.number;
        break;
    case EventKind::pivot:
        focus_[kPivotPosition] = position;
        focus_[kPivotValue] = *f.value;
        break;
    }
    // What the last pass, chain or range lit belongs to the work before it.
    if (e.kind() == EventKind::pass || e.kind() == EventKind::gap || e.kind() == EventKind::chain ||
        e.kind() == EventKind::range) {
        for (const Slot slot : {kComparedLeft, kComparedRight, kWritten, kScanUp, kScanDown})
            focus_[slot] = 0;
        if (e.kind() == EventKind::range)
            focus_[kPivotPosition] = focus_[kPivotValue] = 0;
    }
    focus_[kLine] = line;
    ++counters_.steps;
    last_ = e;
    if (budget_.behind == 0)
        return;
    if (kept_.size() == budget_.behind) {
        keptBefore_.erase(keptBefore_.begin(),
                          keptBefore_.begin() + static_cast<ptrdiff_t>(keptCount(kept_.front().kind())));
        kept_.pop_front();
    }
    kept_.push_back(e);
    keptBefore_.insert(keptBefore_.end(), before.begin(), before.begin() + static_cast<ptrdiff_t>(keptCount(e.kind())));
}

void Player::forgetPlayed() {
    focus_ = startFocus();
    kept_.clear();
    keptBefore_.clear();
    pending_.clear();
    pendingFront_ = 0;
    redo_.clear();
    last_.reset();
}

void Player::markEnd() {
    finished_ = true;
    lineBeforeEnd_ = focus_[kLine];
    focus_[kLine] = lineCount(sort_) - 1;
}

bool Player::stepBack() {
    if (kept_.empty())
        return false;
    if (finished_) {
        finished_ = false;
        focus_[kLine] = lineBeforeEnd_;
    }
    const Event e = kept_.back();
    kept_.pop_back();
    const auto before = keptBefore_.end() - static_cast<ptrdiff_t>(keptCount(e.kind()));
    const std::span<const Slot> slots = touched(e.kind());
    for (size_t i = 0; i < slots.size(); ++i)
        focus_[slots[i]] = before[static_cast<ptrdiff_t>(i)];
    switch (e.kind()) {
    case EventKind::read:
        --counters_.reads;
        break;
    case EventKind::write:
        --counters_.writes;
        values_[static_cast<size_t>(*e.decode().position)] = before[static_cast<ptrdiff_t>(slots.size())];
        break;
    case EventKind::compare:
        --counters_.compares;
        break;
    default:
        break;
    }
    keptBefore_.erase(before, keptBefore_.end());
    --counters_.steps;
    last_.reset();
    if (!kept_.empty())
        last_ = kept_.back();
    redo_.push_back(e);  // played again before those still to come
    return true;
}

void Player::finish() {
    if (finished_)
        return;
    // What is left is played as long as it fits in what is kept, so Step
    // back works from the end; a longer rest is skipped, and then nothing
    // is kept to step back to.
    Event e;
    for (size_t played = 0; played < budget_.behind && !finished_ && nextEvent(e, true); ++played)
        apply(e);
    if (!finished_ && nothingLeft())
        markEnd();
    if (finished_)
        return;
    stepper_->skipToEnd();
    const Outcome& outcome = stepper_->outcome();
    values_ = outcome.values;
    counters_ = {outcome.compares, outcome.writes, outcome.reads, outcome.events};
    forgetPlayed();
    markEnd();
}

size_t Player::heldEvents() const {
    // The stepper counts with its full capacity, however few events wait in it.
    return stepper_->capacity() + (pending_.size() - pendingFront_) + redo_.size() + kept_.size();
}

size_t Player::heldEventBytes() const {
    return stepper_->capacity() * sizeof(Event) + (pending_.capacity() + redo_.capacity()) * sizeof(Event) +
           kept_.size() * sizeof(Event) + keptBefore_.size() * sizeof(int32_t);
}

}  // namespace pellmore::watch
