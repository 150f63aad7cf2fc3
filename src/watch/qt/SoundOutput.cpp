// SPDX-License-Identifier: MIT
#include "watch/qt/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>

#include "watch/Sound.h"

namespace pellmore::watch::qt {

namespace {

// Feeds Qt's audio sink with tones made on demand. setOn, playStep and playSweep put pitches and
// lengths into ToneSource's queue, and the sink pulls samples out through readData; the mutex
// guards the queue and the partly played tone that both sides touch. When the default device is
// missing or cannot take the format, the constructor leaves a reason and no sink, and setOn then
// keeps the sound off.
constexpr size_t kMostWaitingTones = 3;

}  // namespace

// The tones as 16-bit samples, and silence between them, so the sink never
// runs dry and stops. The sink reads it on its own thread.
class SoundOutput::ToneSource : public QIODevice {
public:
    void queue(double hertz, int length, bool keepAll) {
        const std::lock_guard lock(mutex_);
        // With three tones waiting, a fourth step tone pushes out the oldest. The sweep passes
        // keepAll, since its tones are queued in one go and dropping any would leave a hole in it.
        if (!keepAll)
            while (tones_.size() >= kMostWaitingTones)
                tones_.pop_front();
        tones_.push_back({hertz, length});
    }
    void clear() {
        const std::lock_guard lock(mutex_);
        tones_.clear();
        samples_.clear();
        front_ = 0;
    }
    // The source has no end, as readData pads with silence, so it reports a very large count and
    // not what is really queued.
    qint64 bytesAvailable() const override { return std::numeric_limits<int>::max(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 most) override {
        const std::lock_guard lock(mutex_);
        const auto wanted = static_cast<size_t>(most / 2);
        size_t given = 0;
        auto* out = reinterpret_cast<int16_t*>(data);
        while (given < wanted) {
            // A waiting tone becomes samples only when its turn comes. front_ has to return to 0
            // with the emptied buffer, or it would point past the next tone.
            if (front_ == samples_.size()) {
                samples_.clear();
                front_ = 0;
                if (tones_.empty())
                    break;
                appendTone(samples_, tones_.front().hertz, tones_.front().length);
                tones_.pop_front();
            }
            // Asked for 1000 samples with 600 left in this tone, it copies 600 and loops for 400
            // from the next.
            const size_t n = std::min(wanted - given, samples_.size() - front_);
            std::memcpy(out + given, samples_.data() + front_, n * 2);
            front_ += n;
            given += n;
        }
        std::fill(out + given, out + wanted, int16_t{0});
        return static_cast<qint64>(wanted * 2);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Tone {
        double hertz;
        int length;
    };
    std::mutex mutex_;
    std::deque<Tone> tones_;
    std::vector<int16_t> samples_;
    size_t front_ = 0;
};

SoundOutput::SoundOutput(QObject* parent) : QObject(parent), source_(std::make_unique<ToneSource>()) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        reason_ = QStringLiteral("No sound device was found");
        return;
    }
    QAudioFormat format;
    format.setSampleRate(kSoundRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        reason_ =
            QStringLiteral("The sound device cannot play 16-bit mono sound at %1 samples a second").arg(kSoundRate);
        return;
    }
    sink_ = new QAudioSink(device, format, this);
    // Switching off also ends in StoppedState; the error tells a failed device from that.
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError)
            fail(QStringLiteral("The sound device failed"));
    });
}

// The sink is a child object, deleted after the members, so it must stop here while source_ still
// exists.
SoundOutput::~SoundOutput() {
    if (sink_)
        sink_->stop();
}

void SoundOutput::setOn(bool on) {
    if (!available() || on == on_)
        return;
    on_ = on;
    source_->clear();
    if (on) {
        source_->open(QIODevice::ReadOnly);
        sink_->start(source_.get());
    } else {
        sink_->stop();
        source_->close();
    }
}

void SoundOutput::playStep(double hertz) {
    if (on_)
        source_->queue(hertz, kStepToneSamples, false);
}

void SoundOutput::playSweep(const std::vector<double>& hertz, int length) {
    if (!on_)
        return;
    for (const double h : hertz)
        source_->queue(h, length, true);
}

void SoundOutput::fail(const QString& reason) {
    // setOn comes first: once reason_ is set, available() is false and setOn would return without
    // stopping the sink.
    setOn(false);
    reason_ = reason;
    emit failed(reason);
}

}  // namespace pellmore::watch::qt
