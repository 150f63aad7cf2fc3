// SPDX-License-Identifier: MIT
// The steps of a run as CSV: a header, then one event a line, numbered from
// 1, its fields in the columns Event.h names; a field that its kind does
// not carry stays empty.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "watch/Event.h"

namespace pellmore::watch {

inline constexpr const char* kStepsCsvHeader = "step,kind,position,value,position2,value2,number";

// One line, without its line break.
std::string stepsCsvLine(uint64_t step, const Event& event);

// Takes the CSV text a block at a time; it may throw to stop the run (a
// failed write does).
using StepsText = std::function<void(const std::string& text)>;

// Runs sort (a catalogue code) on values, SortValues(1..N) with slot 0
// unused, and writes its steps as they happen, so a run of any length needs no memory for them.
// Returns the number of events. When *cancel turns true the run stops with
// StepsCancelled; the stream form stops with StepsNotWritten at the first
// block the stream fails to take.
struct StepsCancelled {};
struct StepsNotWritten {};
uint64_t writeStepsCsv(const StepsText& out, int16_t sort, const std::vector<int32_t>& values,
                       const std::atomic<bool>* cancel = nullptr);
uint64_t writeStepsCsv(std::ostream& out, int16_t sort, const std::vector<int32_t>& values,
                       const std::atomic<bool>* cancel = nullptr);

// How many steps the run has, counted by running it without writing: at
// most limit + 1, where the count stops. Stops with StepsCancelled as above.
uint64_t countSteps(int16_t sort, const std::vector<int32_t>& values, uint64_t limit,
                    const std::atomic<bool>* cancel = nullptr);

// About how many bytes the CSV of a run of steps events takes, and that
// as a person reads it ("about 320 MB").
uint64_t stepsCsvBytes(uint64_t steps);
std::string stepsCsvSizeText(uint64_t steps);

}  // namespace pellmore::watch
