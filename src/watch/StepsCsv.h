// SPDX-License-Identifier: MIT
// The steps of a run as CSV: a header, then one event a line, numbered from
// 1, its fields in the columns Event.h names; a field that its kind does
// not carry stays empty.
#pragma once

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "watch/Event.h"

namespace pellmore::watch {

inline constexpr const char* kStepsCsvHeader = "step,kind,position,value,position2,value2,number";

// One line, without its line break.
std::string stepsCsvLine(uint64_t step, const Event& event);

// Runs sort (a catalogue code) on values, SortValues(1..N), and writes its
// steps to out as they happen, so a run of any length needs no memory for
// them. Returns the number of events. When *cancel turns true the run stops
// with StepsCancelled.
struct StepsCancelled {};
uint64_t writeStepsCsv(std::ostream& out, int16_t sort, const std::vector<int32_t>& values,
                       const std::atomic<bool>* cancel = nullptr);

}  // namespace pellmore::watch
