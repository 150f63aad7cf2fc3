// SPDX-License-Identifier: MIT
#include "watch/Stepper.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <utility>

#include "sort/Steps.h"
#include "watch/WatchingAccess.h"

namespace pellmore::watch {

namespace {

// A positive niceness lowers the priority.
constexpr int kWorkerNiceness = 10;

}  // namespace

// Being nested, it can reach the private put(), which keeps the queue out of the public interface.
class Stepper::QueueSink : public EventSink {
public:
    explicit QueueSink(Stepper& stepper) : stepper_(stepper) {}
    void take(const Event* events, size_t count) override { stepper_.put(events, count); }

private:
    Stepper& stepper_;
};

// Rounds up to whole blocks: one event more than a block makes two. At least one block is needed,
// or put() would wait for room that never comes.
Stepper::Stepper(int16_t sort, std::vector<int32_t> values, size_t capacity)
    : capacityBlocks_(std::max<size_t>(1, (capacity + kBlock - 1) / kBlock)) {
    // Started in the body, once the mutex, the queue and the flags exist, since work() uses them
    // at once.
    worker_ = std::thread([this, sort, values = std::move(values)]() mutable { work(sort, std::move(values)); });
}

Stepper::~Stepper() {
    {
        // Set under the lock, so a worker about to wait in put() can't miss it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The worker uses the members, so it must have ended before they go.
    worker_.join();
}

void Stepper::work(int16_t sort, std::vector<int32_t> values) {
#ifdef __linux__
    // The routine is background work that stays far ahead of the picture:
    // where it shares a core with the window, the window's frames come
    // first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
#endif
    const auto N = static_cast<int32_t>(values.size()) - 1;
    std::vector<int32_t>& SortValues = values;
    QueueSink sink(*this);
    EventWriter writer(sink);
    WatchingAccess access(SortValues.data(), writer);
    try {
        sort::stepsOf<WatchingAccess>(sort)(access, N);
        // Must come before finished_ is set, as take() and done() treat that flag as "no more
        // blocks will come".
        writer.flush();
    } catch (const Stopped&) {
        return;
    }
    // The outcome and finished_ change under one lock, so whoever sees done() return true can read
    // outcome() without locking.
    std::lock_guard lock(mutex_);
    outcome_.values = std::move(SortValues);
    outcome_.compares = access.compares;
    outcome_.writes = access.writes;
    outcome_.reads = access.reads;
    outcome_.events = writer.written();
    finished_ = true;
    changed_.notify_all();
}

void Stepper::put(const Event* events, size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || skipping_ || blocks_.size() < capacityBlocks_; });
    // The throw unwinds the sort routine back to work(), the way to end it midway. Skipping
    // instead returns normally, so the routine runs on and its counts stay complete.
    if (stopping_)
        throw Stopped{};
    if (skipping_)
        return;
    blocks_.emplace_back(events, events + count);
    lock.unlock();
    changed_.notify_all();
}

size_t Stepper::take(std::vector<Event>& out, size_t most, bool wait) {
    std::unique_lock lock(mutex_);
    // finished_ is part of the condition, or a caller would wait forever on an empty queue after
    // the last block.
    if (wait)
        changed_.wait(lock, [this] { return !blocks_.empty() || finished_; });
    size_t moved = 0;
    while (moved < most && !blocks_.empty()) {
        const std::vector<Event>& block = blocks_.front();
        // A block may be taken in parts: from one of 4 events, most = 3 moves 3 and leaves front_
        // at 3; the next call moves the last and drops the block.
        const size_t n = std::min(most - moved, block.size() - front_);
        out.insert(out.end(), block.begin() + static_cast<ptrdiff_t>(front_),
                   block.begin() + static_cast<ptrdiff_t>(front_ + n));
        moved += n;
        front_ += n;
        if (front_ == block.size()) {
            blocks_.pop_front();
            front_ = 0;
        }
    }
    // The worker fills the queue in bursts, once half of it has been taken,
    // rather than a block after every frame.
    const bool refill = moved > 0 && blocks_.size() <= capacityBlocks_ / 2;
    lock.unlock();
    if (refill)
        changed_.notify_all();
    return moved;
}

bool Stepper::done() {
    std::lock_guard lock(mutex_);
    return finished_ && blocks_.empty();
}

void Stepper::skipToEnd() {
    std::unique_lock lock(mutex_);
    // Set before the lock is released in the wait below, so a worker waiting for room wakes, drops
    // its block and adds no more.
    skipping_ = true;
    blocks_.clear();
    front_ = 0;
    changed_.notify_all();
    changed_.wait(lock, [this] { return finished_; });
}

}  // namespace pellmore::watch
