// SPDX-License-Identifier: MIT
// The sound of a run: a short tone for each comparison and each write, its
// pitch following the value from the lowest of the run's values to the
// highest, then a sweep, one shorter tone per value, over the sorted values.
// The window plays it as the run goes; --export-sound renders a whole run
// into a WAV file (16-bit mono PCM).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "watch/Event.h"

namespace pellmore::watch {

inline constexpr int kSoundRate = 48000;        // samples a second
inline constexpr int kStepToneSamples = 1440;   // 30 ms: a comparison or a write
inline constexpr int kSweepSeconds = 2;         // the whole sweep, at most
inline constexpr int kSweepToneLongest = 1440;  // 30 ms
inline constexpr int kSweepToneShortest = 240;  // 5 ms
inline constexpr double kLowestHertz = 220;     // A3, for the lowest value
inline constexpr double kHighestHertz = 1760;   // A6, three octaves up

// Values to pitches: equal steps of value are equal steps of pitch.
class Pitch {
public:
    // The run's lowest and highest values; when they are equal every value
    // sounds the middle of the range.
    Pitch(int32_t lowest, int32_t highest) : lowest_(lowest), highest_(highest) {}
    // The range of SortValues(1..N); slot 0 is unused.
    static Pitch of(const std::vector<int32_t>& values);
    double hertz(int32_t value) const;

private:
    int32_t lowest_, highest_;
};

// The value a step sounds: a write's new value; a comparison's value read
// from the array (x, else y when x was held by the routine); nothing for a
// read or a mark.
std::optional<int32_t> soundedValue(const Event& event);

// The length of each tone of the sweep over count values.
int sweepToneSamples(size_t count);

// Appends one tone: a sine of the pitch, faded in and out over 2 ms so that
// tones join without clicks.
void appendTone(std::vector<int16_t>& samples, double hertz, int length);

// How many tones the steps of sort (a catalogue code) on values,
// SortValues(1..N) with slot 0 unused, sound: its comparisons and writes, counted by running it
// without sound; at most limit + 1, where the count stops.
uint64_t countTones(int16_t sort, const std::vector<int32_t>& values, uint64_t limit);

// The size of the WAV file of a run of that many tones on count values; the
// most a WAV file holds (its sizes are 32-bit); the most tones that fit one
// with the sweep over count values.
uint64_t soundWavBytes(uint64_t tones, size_t count);
inline constexpr uint64_t kMostWavBytes = 0xFFFFFFFFu;
uint64_t mostTones(size_t count);

// Runs sort on values and writes its WAV file, header first, as the tones
// come, a block at a time; tones is countTones' count, which the header's
// sizes need. out may throw to stop the run.
using SoundBytes = std::function<void(const std::string& bytes)>;
void writeSoundWav(const SoundBytes& out, int16_t sort, const std::vector<int32_t>& values, uint64_t tones);

}  // namespace pellmore::watch
