// SPDX-License-Identifier: MIT
// The window's saving, kept off its GUI thread: each piece of work runs on a
// thread of its own and hands its outcome back to the GUI thread. The window
// never waits for one, not even when it closes: a save blocked in the file
// system is left behind, cancelled, and its outcome dropped.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/OutputFile.h"

namespace pellmore::watch::qt {

class FileSaver : public QObject {
    Q_OBJECT
public:
    // Work done off the GUI thread; it returns what is then run on the GUI
    // thread. cancel turns true when the work is no longer wanted.
    using Work = std::function<std::function<void()>(const std::atomic<bool>& cancel)>;
    // Writes a file's contents; it may stop early, by any exception, once
    // cancel is true.
    using Writer = std::function<void(platform::ReplacingFile& file, const std::atomic<bool>& cancel)>;

    explicit FileSaver(QObject* parent = nullptr) : QObject(parent) {}
    // Cancels the work in hand and waits for none of it.
    ~FileSaver() override;

    void run(Work work);
    // Writes path with writer, whole or not at all, unless it is refused or
    // is one of inputs: the reason it was not written, empty when it was.
    // Once cancel is true it stops by an exception and leaves path as it
    // was. For work that writes files of its own.
    static QString writeFile(const QString& path, const std::vector<platform::NamedFile>& inputs, const Writer& writer,
                             const std::atomic<bool>& cancel);
    // Writes path whole or not at all, unless it is refused or is one of
    // inputs; done then gets the reason it failed, empty when it did not.
    // Cancelled, the save tells nothing and leaves the target as it was.
    void save(const QString& path, const std::vector<platform::NamedFile>& inputs, Writer writer,
              std::function<void(const QString& reason)> done);
    // Cancels the work in hand; its outcomes never arrive.
    void cancel();
    bool busy() const { return !jobs_.empty(); }

signals:
    void busyChanged(bool busy);

private:
    struct Job {
        std::atomic<bool> cancel = false;
        std::mutex handing;  // held while the outcome is handed over
        bool dropped = false;
    };

    void forget(const std::shared_ptr<Job>& job);
    void dropAll();

    std::vector<std::shared_ptr<Job>> jobs_;
};

}  // namespace pellmore::watch::qt
