// SPDX-License-Identifier: MIT
// Runs a sort routine live on a worker thread, one watched run at a time.
// The worker hands its events through a bounded queue and waits while the
// queue is full, so it stays a little ahead of whoever takes the events and
// no run, however long, holds more than the queue's events at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "watch/Event.h"
#include "watch/WatchingAccess.h"

namespace pellmore::watch {

// What a routine leaves when it is done.
struct Outcome {
    std::vector<int32_t> values;  // SortValues(1..N) afterwards, slot 0 unused
    uint64_t compares = 0, writes = 0, reads = 0;
    uint64_t events = 0;  // every event, marks included
};

class Stepper {
public:
    // Starts sort (a catalogue code) on values, SortValues(1..N) with slot 0
    // unused. The queue
    // holds at most capacity events (rounded up to whole blocks).
    Stepper(int16_t sort, std::vector<int32_t> values, size_t capacity);
    // Stops the routine where it is and waits for the worker.
    ~Stepper();
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;

    // Moves up to most events into out (appended). With wait, blocks until
    // at least one is there or the routine has handed out its last one.
    // Returns the number moved.
    size_t take(std::vector<Event>& out, size_t most, bool wait);
    // True once every event has been taken (or skipped) and the outcome is in.
    bool done();
    // Lets the routine run on to its end without handing out its further
    // events, and waits for that end; what the queue still held is dropped.
    void skipToEnd();
    // Valid once done().
    const Outcome& outcome() const { return outcome_; }
    // The events the queue can hold.
    size_t capacity() const { return capacityBlocks_ * kBlock; }

private:
    static constexpr size_t kBlock = EventWriter::kBlock;  // the queue holds the writer's blocks
    class QueueSink;
    struct Stopped {};

    void work(int16_t sort, std::vector<int32_t> values);
    void put(const Event* events, size_t count);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<Event>> blocks_;
    size_t front_ = 0;  // events of blocks_.front() already taken
    size_t capacityBlocks_;
    bool finished_ = false;  // the worker has put its last event
    bool skipping_ = false;
    bool stopping_ = false;
    Outcome outcome_;
    std::thread worker_;
};

}  // namespace pellmore::watch
