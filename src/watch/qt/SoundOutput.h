// SPDX-License-Identifier: MIT
// The window's sound: the tones of the steps as they are shown, and the
// sweep at the end, played through the default audio output by a
// QAudioSink that pulls them from a tone generator. With no audio output,
// or one that fails, it stays silent and says why.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QAudioSink;

namespace pellmore::watch::qt {

class SoundOutput : public QObject {
    Q_OBJECT
public:
    explicit SoundOutput(QObject* parent = nullptr);
    ~SoundOutput() override;

    // False when there is no audio output to play on; unavailableReason()
    // then says why.
    bool available() const { return reason_.isEmpty(); }
    const QString& unavailableReason() const { return reason_; }

    // Sound on or off; off drops what is still to be played.
    void setOn(bool on);

    // A step's tone. The sound keeps up with the picture: tones that wait
    // longer than a few tones' time are dropped for the newer ones.
    void playStep(double hertz);
    // The sweep at the end: one tone of length samples per pitch.
    void playSweep(const std::vector<double>& hertz, int length);

signals:
    // The audio output failed while playing; the sound is off for good.
    void failed(const QString& reason);

private:
    class ToneSource;

    void fail(const QString& reason);

    QString reason_;
    bool on_ = false;
    std::unique_ptr<ToneSource> source_;
    QAudioSink* sink_ = nullptr;
};

}  // namespace pellmore::watch::qt
