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

constexpr int kFadeSamples = kSoundRate / 500;  // 2 ms
constexpr double kLoudness = 0.3 * std::numeric_limits<int16_t>::max();
constexpr uint32_t kHeaderBytes = 44;
constexpr uint64_t kMostDataBytes = std::numeric_limits<uint32_t>::max() - kHeaderBytes + 8;

void putLittle(std::ostream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void writeHeader(std::ostream& out, uint32_t dataBytes) {
    out.write("RIFF", 4);
    putLittle(out, kHeaderBytes - 8 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittle(out, 16, 4);  // the format chunk's size
    putLittle(out, 1, 2);   // PCM
    putLittle(out, 1, 2);   // mono
    putLittle(out, kSoundRate, 4);
    putLittle(out, kSoundRate * 2, 4);  // bytes a second
    putLittle(out, 2, 2);               // bytes a sample
    putLittle(out, 16, 2);              // bits a sample
    out.write("data", 4);
    putLittle(out, dataBytes, 4);
}

// Gathers the tones of the steps and writes their samples as they come.
class SoundSink : public EventSink {
public:
    SoundSink(std::ostream& out, Pitch pitch) : out_(out), pitch_(pitch) {}

    void take(const Event* events, size_t count) override {
        for (size_t i = 0; i < count; ++i)
            if (const auto value = soundedValue(events[i]))
                tone(*value, kStepToneSamples);
        flush();
    }
    void tone(int32_t value, int length) {
        if (bytes_ + 2 * (samples_.size() + static_cast<size_t>(length)) > kMostDataBytes)
            throw SoundTooLong{};
        appendTone(samples_, pitch_.hertz(value), length);
    }
    void flush() {
        std::string bytes;
        bytes.reserve(2 * samples_.size());
        for (const int16_t s : samples_) {
            const auto u = static_cast<uint16_t>(s);
            bytes += static_cast<char>(u & 0xFF);
            bytes += static_cast<char>(u >> 8);
        }
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes_ += bytes.size();
        samples_.clear();
    }
    uint64_t bytes() const { return bytes_; }

private:
    std::ostream& out_;
    Pitch pitch_;
    std::vector<int16_t> samples_;
    uint64_t bytes_ = 0;
};

}  // namespace

Pitch Pitch::of(const std::vector<int32_t>& values) {
    if (values.empty())
        return {0, 0};
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return {*lowest, *highest};
}

double Pitch::hertz(int32_t value) const {
    if (lowest_ == highest_)
        return std::sqrt(kLowestHertz * kHighestHertz);
    const double place = (static_cast<double>(value) - lowest_) / (static_cast<double>(highest_) - lowest_);
    return kLowestHertz * std::pow(kHighestHertz / kLowestHertz, std::clamp(place, 0.0, 1.0));
}

std::optional<int32_t> soundedValue(const Event& e) {
    const EventFields f = e.decode();
    switch (e.kind()) {
    case EventKind::write:
        return f.value;
    case EventKind::compare:
        return f.position || !f.position2 ? f.value : f.value2;
    default:
        return std::nullopt;
    }
}

int sweepToneSamples(size_t count) {
    const size_t share = count == 0 ? kSweepToneLongest : kSweepSeconds * kSoundRate / count;
    return static_cast<int>(std::clamp<size_t>(share, kSweepToneShortest, kSweepToneLongest));
}

void appendTone(std::vector<int16_t>& samples, double hertz, int length) {
    const double step = 2 * std::numbers::pi * hertz / kSoundRate;
    for (int i = 0; i < length; ++i) {
        const double fade =
            std::min({1.0, static_cast<double>(i) / kFadeSamples, static_cast<double>(length - 1 - i) / kFadeSamples});
        samples.push_back(static_cast<int16_t>(std::lround(kLoudness * fade * std::sin(step * i))));
    }
}

void writeSoundWav(std::ostream& out, int16_t sort, const std::vector<int32_t>& values) {
    const std::ostream::pos_type start = out.tellp();
    writeHeader(out, 0);  // sizes still unknown
    SoundSink sink(out, Pitch::of(values));
    std::vector<int32_t> SortValues(values.size() + 1);
    std::copy(values.begin(), values.end(), SortValues.begin() + 1);
    EventWriter writer(sink);
    WatchingAccess access(SortValues.data(), writer);
    sort::stepsOf<WatchingAccess>(sort)(access, static_cast<int32_t>(values.size()));
    writer.flush();
    const int sweepTone = sweepToneSamples(values.size());
    for (size_t i = 1; i < SortValues.size(); ++i)
        sink.tone(SortValues[i], sweepTone);
    sink.flush();
    out.seekp(start);
    writeHeader(out, static_cast<uint32_t>(sink.bytes()));
    out.seekp(0, std::ios::end);
}

}  // namespace pellmore::watch
