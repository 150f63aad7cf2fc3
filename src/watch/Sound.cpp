// SPDX-License-Identifier: MIT
#include "watch/Sound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "sort/Steps.h"
#include "watch/WatchingAccess.h"

namespace pellmore::watch {

namespace {

// 48000 / 500 gives 96 samples.
constexpr int kFadeSamples = kSoundRate / 500;  // 2 ms
// The peak is about 9830 of 32767, so a rounded sample in appendTone stays inside int16_t.
constexpr double kLoudness = 0.3 * std::numeric_limits<int16_t>::max();
// Has to equal what header() appends: 12 bytes of RIFF and WAVE, 24 of the format chunk, 8 before
// the data.
constexpr uint32_t kHeaderBytes = 44;

// Lowest byte first: 16 in 4 bytes becomes 10 00 00 00 in hex. More than 4 bytes would shift a
// 32-bit value too far.
void putLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string header(uint32_t dataBytes) {
    std::string out = "RIFF";
    // This size counts only what follows it, so the first 8 bytes are left out: 36 + dataBytes.
    putLittle(out, kHeaderBytes - 8 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittle(out, 16, 4);  // the format chunk's size
    putLittle(out, 1, 2);   // PCM
    putLittle(out, 1, 2);   // mono
    putLittle(out, kSoundRate, 4);
    putLittle(out, kSoundRate * 2, 4);  // bytes a second
    putLittle(out, 2, 2);               // bytes a sample
    putLittle(out, 16, 2);              // bits a sample
    out += "data";
    putLittle(out, dataBytes, 4);
    return out;
}

// Runs sort on values with every event handed to sink; SortValues
// afterwards.
std::vector<int32_t> runWatched(EventSink& sink, int16_t sort, const std::vector<int32_t>& values) {
    // The routine sorts this copy, so the caller can run the same input again.
    std::vector<int32_t> SortValues = values;
    EventWriter writer(sink);
    WatchingAccess access(SortValues.data(), writer);
    sort::stepsOf<WatchingAccess>(sort)(access, static_cast<int32_t>(values.size()) - 1);
    // Hands over the last, partly filled block; without it the final tones would be lost.
    writer.flush();
    return SortValues;
}

// Counts the tones up to one past limit, where it stops the run.
class ToneCounter : public EventSink {
public:
    // Thrown from take() through the running routine, to be caught in countTones.
    struct Enough {};
    explicit ToneCounter(uint64_t limit) : limit_(limit) {}
    void take(const Event* events, size_t count) override {
        // The test is on the optional, so a sounded value of 0 counts too. With limit 2 the third
        // tone makes tones 3 and throws.
        for (size_t i = 0; i < count; ++i)
            if (soundedValue(events[i]) && ++tones > limit_)
                throw Enough{};
    }
    uint64_t tones = 0;

private:
    uint64_t limit_;
};

// Writes the tones of the steps as they come, a block at a time.
class ToneWriter : public EventSink {
public:
    ToneWriter(const SoundBytes& out, Pitch pitch) : out_(out), pitch_(pitch) {}

    // Each block of events ends in one call of out_, with empty bytes when nothing in it sounded.
    void take(const Event* events, size_t count) override {
        for (size_t i = 0; i < count; ++i)
            if (const auto value = soundedValue(events[i]))
                appendTone(samples_, pitch_.hertz(*value), kStepToneSamples);
        flush();
    }
    void tone(int32_t value, int length) { appendTone(samples_, pitch_.hertz(value), length); }
    void flush() {
        std::string bytes;
        bytes.reserve(2 * samples_.size());
        for (const int16_t s : samples_)
            putLittle(bytes, static_cast<uint16_t>(s), 2);
        samples_.clear();
        out_(bytes);
    }

private:
    // Held by reference, so the function must outlive the writer.
    const SoundBytes& out_;
    Pitch pitch_;
    std::vector<int16_t> samples_;
};

}  // namespace

Pitch Pitch::of(const std::vector<int32_t>& values) {
    // Without values there is no minimum to dereference; equal bounds make hertz() return the
    // middle pitch.
    if (values.size() < 2)
        return {0, 0};
    const auto [lowest, highest] = std::minmax_element(values.begin() + 1, values.end());
    return {*lowest, *highest};
}

double Pitch::hertz(int32_t value) const {
    // Avoids dividing by zero; the geometric mean, about 622 Hz, is the middle in pitch.
    if (lowest_ == highest_)
        return std::sqrt(kLowestHertz * kHighestHertz);
    // Widened before subtracting, since the span of two int32_t values can overflow. For the range
    // 1..7, value 3 lies at 1/3 and sounds 220 * 8^(1/3) = 440 Hz.
    const double place = (static_cast<double>(value) - lowest_) / (static_cast<double>(highest_) - lowest_);
    return kLowestHertz * std::pow(kHighestHertz / kLowestHertz, std::clamp(place, 0.0, 1.0));
}

std::optional<int32_t> soundedValue(const Event& e) {
    const EventFields f = e.decode();
    switch (e.kind()) {
    case EventKind::write:
        return f.value;
    case EventKind::compare:
        // Only a held x beside a y from the array gives y; two held operands give x.
        return f.position || !f.position2 ? f.value : f.value2;
    default:
        return std::nullopt;
    }
}

int sweepToneSamples(size_t count) {
    // 100 values get 96000 / 100 = 960 samples each; 10 values would get 9600, cut to 1440, and
    // 1000 would get 96, raised to 240.
    const size_t share = count == 0 ? kSweepToneLongest : kSweepSeconds * kSoundRate / count;
    return static_cast<int>(std::clamp<size_t>(share, kSweepToneShortest, kSweepToneLongest));
}

void appendTone(std::vector<int16_t>& samples, double hertz, int length) {
    const double step = 2 * std::numbers::pi * hertz / kSoundRate;
    for (int i = 0; i < length; ++i) {
        // The smallest of full level, rise and fall: 0 at the first and last sample, 0.5 at sample
        // 48, 1 from sample 96 on.
        const double fade =
            std::min({1.0, static_cast<double>(i) / kFadeSamples, static_cast<double>(length - 1 - i) / kFadeSamples});
        samples.push_back(static_cast<int16_t>(std::lround(kLoudness * fade * std::sin(step * i))));
    }
}

uint64_t countTones(int16_t sort, const std::vector<int32_t>& values, uint64_t limit) {
    ToneCounter counter(limit);
    try {
        runWatched(counter, sort, values);
    } catch (const ToneCounter::Enough&) {
    }
    // Right on both ways out, as the count is raised before Enough is thrown.
    return counter.tones;
}

uint64_t soundWavBytes(uint64_t tones, size_t count) {
    return kHeaderBytes + 2 * (tones * kStepToneSamples + count * static_cast<uint64_t>(sweepToneSamples(count)));
}

uint64_t mostTones(size_t count) {
    const uint64_t sweep = soundWavBytes(0, count);
    // The subtraction is unsigned and would wrap if the sweep alone were too large.
    return sweep > kMostWavBytes ? 0 : (kMostWavBytes - sweep) / (2 * kStepToneSamples);
}

// The header goes out before the run, so tones must match what the run sounds, and be at most
// mostTones(N) for the sizes to fit 32 bits. values needs its slot 0, or N wraps.
void writeSoundWav(const SoundBytes& out, int16_t sort, const std::vector<int32_t>& values, uint64_t tones) {
    const size_t N = values.size() - 1;
    out(header(static_cast<uint32_t>(soundWavBytes(tones, N) - kHeaderBytes)));
    ToneWriter writer(out, Pitch::of(values));
    const std::vector<int32_t> sorted = runWatched(writer, sort, values);
    const int sweepTone = sweepToneSamples(N);
    for (size_t i = 1; i < sorted.size(); ++i)
        writer.tone(sorted[i], sweepTone);
    // The step tones went out block by block in take(); the sweep has gathered in memory and
    // leaves here as one piece.
    writer.flush();
}

}  // namespace pellmore::watch
