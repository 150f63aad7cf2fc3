// SPDX-License-Identifier: MIT
#include "watch/qt/FileSaver.h"

#include <algorithm>
#include <thread>

namespace pellmore::watch::qt {

// Runs each piece of work on a detached thread and brings its outcome back as a queued call on the
// saver. jobs_ lists the work in hand, and the worker threads never touch it; a worker shares only
// its own Job. There, cancel asks the work to stop, and dropped, read and set under the handing
// lock, decides whether the worker may still use the saver. save wraps writeFile in such a piece
// of work.
FileSaver::~FileSaver() { dropAll(); }

void FileSaver::dropAll() {
    for (const std::shared_ptr<Job>& job : jobs_) {
        job->cancel = true;
        // Waits at most for a worker that is just posting its outcome, not for the work itself.
        // Once dropped is set, the worker no longer touches this.
        const std::lock_guard<std::mutex> lock(job->handing);
        job->dropped = true;
    }
    jobs_.clear();
}

void FileSaver::run(Work work) {
    auto job = std::make_shared<Job>();
    jobs_.push_back(job);
    // Only the first job announces busy; later ones join it, and forget reports the end when the
    // last has gone.
    if (jobs_.size() == 1)
        emit busyChanged(true);
    // The thread holds its own reference to the job, which therefore outlives jobs_.clear().
    std::thread([this, job, work = std::move(work)] {
        std::function<void()> then;
        try {
            then = work(job->cancel);
        } catch (...) {
            // Work throws only once cancelled.
        }
        // Handed over under the lock that the saver's end takes too, so the
        // saver is there while the outcome is posted to it; Qt drops a
        // posted call whose object is gone by the time it would run.
        const std::lock_guard<std::mutex> lock(job->handing);
        if (job->dropped)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, job, then = std::move(then)] {
                forget(job);
                // Checked again because cancel may come between posting and running.
                if (then && !job->cancel)
                    then();
            },
            Qt::QueuedConnection);
    }).detach();
}

void FileSaver::forget(const std::shared_ptr<Job>& job) {
    const auto at = std::find(jobs_.begin(), jobs_.end(), job);
    // The job is gone if cancel() ran after the outcome was posted; busyChanged(false) has then
    // been sent already.
    if (at == jobs_.end())
        return;
    jobs_.erase(at);
    if (jobs_.empty())
        emit busyChanged(false);
}

void FileSaver::cancel() {
    if (!busy())
        return;
    dropAll();
    emit busyChanged(false);
}

QString FileSaver::writeFile(const QString& path, const std::vector<platform::NamedFile>& inputs, const Writer& writer,
                             const std::atomic<bool>& cancel) {
    struct Cancelled {};
    try {
        const std::string target = path.toStdString();
        if (const std::string why = platform::outputRefusal(target); !why.empty())
            return QString::fromStdString(why);
        if (const std::string clash = platform::firstClash(inputs, {{"the file", target}}, false); !clash.empty())
            return QString::fromStdString("it is " + clash.substr(clash.find(" is ") + 4));
        platform::ReplacingFile file(target);
        writer(file, cancel);
        // A writer may also stop early by simply returning. Without this check its partial
        // contents would be committed.
        if (cancel)
            throw Cancelled{};
        file.commit();
        return {};
    } catch (const platform::OutputError& error) {
        // Once cancelled, an output error is no reason to report; it goes on to run, which
        // swallows it.
        if (cancel)
            throw;
        return QString::fromStdString(error.what());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("out of memory");
    }
}

void FileSaver::save(const QString& path, const std::vector<platform::NamedFile>& inputs, Writer writer,
                     std::function<void(const QString& reason)> done) {
    run([path, inputs, writer = std::move(writer),
         done = std::move(done)](const std::atomic<bool>& cancel) -> std::function<void()> {
        const QString reason = writeFile(path, inputs, writer, cancel);
        return [done, reason] { done(reason); };
    });
}

}  // namespace pellmore::watch::qt
