// SPDX-License-Identifier: MIT
#include "series/engine/Workers.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include "series/Environment.h"
#include "series/Names.h"
#include "series/Protocol.h"
#include "series/engine/Interruption.h"

// Drives worker programs as child processes, exchanging one-line requests and answers with each
// over a socket pair. WorkerRunner holds one WorkerProcess per build in a map: its timing,
// calibrating and counting calls format a request, go through ask to WorkerProcess::request, and
// parse the line that returns. A WorkerProcess is usable only once its constructor has read the
// worker's ready line, and it then takes one request at a time. A pending interruption ends a
// start, a request or a wait for an answer with Interrupted.
extern char** environ;

namespace pellmore::series {

namespace {

std::string errnoText(int err) { return std::strerror(err); }

// Waits for the process to end, through interruptions; its pid, or -1.
pid_t reap(pid_t pid, int& status) {
    // A signal can make waitpid return early with EINTR; without the retry the child would be left
    // unreaped. Other errors end the loop with -1.
    pid_t done = -1;
    while ((done = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    return done;
}

}  // namespace

// A build number beyond kBuilds is not looked up in folder: its program name is used as the path
// as it stands. A negative number becomes huge in the cast and takes the same branch.
std::string workerPath(const std::string& folder, int build) {
    if (static_cast<size_t>(build) >= kBuilds.size())
        return buildProgram(build);
    return folder + "/pellmore-series-worker-" + buildProgram(build);
}

// The destructor does not run when a constructor throws, so every failure after the socket pair
// exists must close its ends and reap any child itself.
WorkerProcess::WorkerProcess(const std::string& program, const SharedValues& values, std::string label,
                             std::optional<int> cpu)
    : label_(std::move(label)) {
    // An interrupted series starts no more workers.
    if (interruption())
        throw Interrupted();
    int ends[2];
    // Close-on-exec on both ends keeps them out of workers spawned later. A sibling holding a copy
    // would keep the connection open after its owner had closed it.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw SeriesError("cannot connect to the " + label_ + ": " + errnoText(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copies, so only they reach the worker.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    // Requests arrive on the worker's standard input and answers leave by its standard output,
    // both being the same socket.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, values.descriptor(), kSharedValuesDescriptor);
    std::string programArg = program, dataArg = kSharedValuesArgument;
    char* argv[] = {programArg.data(), dataArg.data(), nullptr};
    const int err = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    // The tool's copy of the worker's end is closed after the spawn, or recv would never report
    // that the worker has gone.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (err != 0) {
        ::close(ends[0]);
        pid_ = -1;
        // posix_spawn returns its error number instead of setting errno, so err is what the
        // message needs.
        throw SeriesError("cannot start the " + label_ + " (" + program + "): " + errnoText(err));
    }
    socket_ = ends[0];
    // Pinned before it times anything; it may be loading the data already.
    if (cpu) {
        if (const int pinError = pinToCpu(pid_, *cpu); pinError != 0) {
            shutDown();
            throw SeriesError("cannot pin the " + label_ + " to CPU " + std::to_string(*cpu) + ": " +
                              errnoText(pinError));
        }
    }

    std::string first;
    try {
        first = readLine();
    } catch (...) {
        // Interrupted while it starts: it ends with the tool, never orphaned.
        shutDown();
        throw;
    }
    // The first line is either the ready line with its value count, a load error, or something
    // unexpected that is quoted as it came. In the last two cases the worker is ended before the
    // throw.
    if (const auto ready = parseReady(first)) {
        dataCount_ = ready->dataCount;
        return;
    }
    shutDown();
    if (const auto failed = parseLoadError(first))
        throw WorkerLoadError(failed->description);
    throw SeriesError("the " + label_ + " did not start as expected: " + first);
}

WorkerProcess::~WorkerProcess() { shutDown(); }

// The socket is closed before the wait, so that a worker blocked on reading sees the end of its
// input and can exit. Both fields go back to -1, which makes a second call do nothing.
void WorkerProcess::shutDown() {
    // An interrupted series does not wait for the run under way.
    if (pid_ > 0 && interruption())
        ::kill(pid_, SIGKILL);
    if (socket_ >= 0) {
        // MSG_NOSIGNAL turns the SIGPIPE of a dead worker into a plain error, ignored here because
        // the close and the reaping follow anyway.
        const std::string quit = formatLine(Quit{}) + "\n";
        (void)::send(socket_, quit.data(), quit.size(), MSG_NOSIGNAL);
        ::close(socket_);
        socket_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        reap(pid_, status);
        pid_ = -1;
    }
}

std::string WorkerProcess::request(const std::string& line) {
    if (interruption())
        throw Interrupted();
    const std::string out = line + "\n";
    // send may take only part of the line, so the loop goes on from the first unsent byte.
    for (size_t sent = 0; sent < out.size();) {
        const ssize_t n = ::send(socket_, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failEnded();
        sent += static_cast<size_t>(n);
    }
    return readLine();
}

// Bytes after the newline stay in buffer_ for the next call: with "a\nb" buffered, it returns "a"
// and keeps "b".
std::string WorkerProcess::readLine() {
    for (;;) {
        const size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        const ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
        // Checked before the EINTR retry: otherwise a signal meant to stop the series would only
        // restart the wait.
        if (interruption())
            throw Interrupted();
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means that the worker's end is closed. failEnded does not return, so append never
        // sees a negative size.
        if (n <= 0)
            failEnded();
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

// Reaps the worker to learn how it ended. With both fields at -1 afterwards, the destructor's
// shutDown has nothing left to do.
void WorkerProcess::failEnded() {
    ::close(socket_);
    socket_ = -1;
    int status = 0;
    const pid_t done = reap(pid_, status);
    pid_ = -1;
    std::string how = "for no known reason";
    if (done > 0 && WIFSIGNALED(status))
        how = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    else if (done > 0 && WIFEXITED(status))
        how = "with exit status " + std::to_string(WEXITSTATUS(status));
    throw SeriesError("the " + label_ + " ended unexpectedly, " + how);
}

WorkerRunner::WorkerRunner(const std::string& folder, const std::vector<int>& builds, const SharedValues& values,
                           int32_t dataCount, std::optional<int> cpu)
    : folder_(folder), values_(values), dataCount_(dataCount), cpu_(cpu) {
    for (int build : builds)
        startWorker(build);
}

void WorkerRunner::startWorker(int build) {
    workers_.erase(build);  // the old one ends first, so two never share the CPU
    auto worker = std::make_unique<WorkerProcess>(workerPath(folder_, build), values_,
                                                  "worker of the " + buildOption(build) + " build", cpu_);
    // A worker with another count is never put in the map; the unique_ptr ends it as the exception
    // leaves.
    if (worker->dataCount() != dataCount_)
        throw SeriesError("the data file changed while the workers started: " + std::to_string(dataCount_) +
                          " values, then " + std::to_string(worker->dataCount()));
    workers_[build] = std::move(worker);
}

void WorkerRunner::startProcesses() {
    // Reads and clears the flag in one step. Called twice in a row after a run, it restarts the
    // workers the first time and returns at once the second.
    if (!std::exchange(used_, false))
        return;
    // The build numbers are copied first because startWorker erases and inserts map entries, which
    // would invalidate the iterator of a loop over workers_.
    std::vector<int> builds;
    for (const auto& [build, worker] : workers_)
        builds.push_back(build);
    for (int build : builds)
        startWorker(build);
}

std::string WorkerRunner::ask(int build, const std::string& request, const RowKey& key) {
    // Set before the request goes out, so a worker whose run fails counts as used too.
    used_ = true;
    const std::string answer = workers_.at(build)->request(request);
    if (const auto failed = parseFailed(answer)) {
        RowKey asked = key;  // the counts are asked of the preferred build
        asked.build = build;
        throw SeriesError(rowName(asked) + ": " + failed->text);
    }
    return answer;
}

[[noreturn]] void failAnswer(const RowKey& key, const std::string& answer) {
    throw SeriesError(rowName(key) + ": the worker answered '" + answer + "'");
}

double WorkerRunner::timeRun(const RowKey& key, int32_t batch, const InputDraw& inputs) {
    const std::string answer =
        ask(key.build, formatLine(Job{JobKind::Time, key.sort, key.order, key.n, batch, key.variant, inputs}), key);
    const auto timed = parseTimed(answer);
    if (!timed)
        failAnswer(key, answer);
    // The answer covers the whole batch: 0.5 seconds for 100 calls gives 0.005 per call.
    return timed->seconds / batch;
}

int32_t WorkerRunner::calibrate(const RowKey& key, double target, const InputDraw& inputs) {
    const std::string answer =
        ask(key.build, formatLine(Calibrate{key.sort, key.order, key.n, target, key.variant, inputs}), key);
    const auto calibrated = parseCalibrated(answer);
    if (!calibrated)
        failAnswer(key, answer);
    return calibrated->batch;
}

double WorkerRunner::timeReference(int build) {
    // The reference workload also counts as use, so the next startProcesses replaces the workers.
    used_ = true;
    const std::string answer = workers_.at(build)->request(formatLine(ReferenceRequest{}));
    const auto timed = parseTimed(answer);
    if (!timed)
        throw SeriesError("the worker of the " + buildOption(build) + " build answered '" + answer +
                          "' when asked for the reference workload");
    return timed->seconds;
}

int WorkerRunner::preferredBuild() const {
    for (int preferred : {kFastBuild, kSmallBuild, kNoneBuild})
        if (workers_.count(preferred))
            return preferred;
    // The map is ordered, so this is the lowest build number. There must be at least one worker.
    return workers_.begin()->first;
}

WorkCounts WorkerRunner::countRun(const RowKey& key) {
    const int build = preferredBuild();
    // Counting takes one call of the checked variant with a default draw, whatever variant key
    // names.
    const auto counted = parseCounted(
        ask(build, formatLine(Job{JobKind::Count, key.sort, key.order, key.n, 1, kCheckedVariant, {}}), key));
    if (!counted)
        throw SeriesError(rowName(key) + ": the worker's counts could not be read");
    return counted->counts;
}

About WorkerRunner::about(int build) {
    // Leaves used_ alone, so asking a worker about itself does not cost it a restart.
    const std::string answer = workers_.at(build)->request(formatLine(AboutRequest{}));
    const auto about = parseAbout(answer);
    if (!about)
        throw SeriesError("the worker of the " + buildOption(build) + " build answered '" + answer +
                          "' when asked what it is");
    return *about;
}

}  // namespace pellmore::series
