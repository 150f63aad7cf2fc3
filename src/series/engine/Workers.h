// SPDX-License-Identifier: MIT
// The tool's side of the workers: starts one per build beside the tool,
// anew whenever the engine asks for fresh processes, and speaks
// series/Protocol.h with it.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "series/Error.h"
#include "series/Protocol.h"
#include "series/SharedValues.h"
#include "series/engine/Series.h"

namespace pellmore::series {

// Raised when a worker cannot load the data file: the loader's own
// description, for the three-line message.
class WorkerLoadError : public SeriesError {
public:
    using SeriesError::SeriesError;
};

class WorkerProcess {
public:
    // Starts program with the shared values, pinned to cpu if given, and
    // waits for it to take them.
    WorkerProcess(const std::string& program, const SharedValues& values, std::string label,
                  std::optional<int> cpu = std::nullopt);
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    int32_t dataCount() const { return dataCount_; }
    // Sends one request line and returns the answer line.
    std::string request(const std::string& line);

private:
    std::string readLine();
    [[noreturn]] void failEnded();
    // Asks the worker to end, closes the socket and waits for it.
    void shutDown();

    std::string label_;
    pid_t pid_ = -1;
    int socket_ = -1;
    std::string buffer_;
    int32_t dataCount_ = 0;
};

// The path of the worker of a build, beside the tool in folder.
std::string workerPath(const std::string& folder, int build);

// The Runner of the real tool: one worker per build asked for.
class WorkerRunner : public Runner {
public:
    // Starts the builds' workers on the shared values, each pinned to cpu
    // if given; each must take dataCount of them. values must outlive the
    // runner, which starts workers on them again and again.
    WorkerRunner(const std::string& folder, const std::vector<int>& builds, const SharedValues& values,
                 int32_t dataCount, std::optional<int> cpu = std::nullopt);
    // Ends every worker and starts each build's anew, so that what a
    // process fixes (code and data placement, page colours, the
    // predictor's history) differs from the last; workers that have run
    // nothing yet are fresh already and stay.
    void startProcesses() override;
    double timeRun(const RowKey& key, int32_t batch, const InputDraw& inputs) override;
    int32_t calibrate(const RowKey& key, double target, const InputDraw& inputs) override;
    double timeReference(int build) override;
    // Counted in the fastest build there is: the counts are the same in all.
    WorkCounts countRun(const RowKey& key) override;
    // What build's worker says of itself: its clock, measured now, and its flags.
    About about(int build);
    // The build that counts, and whose clock the series states: the fast
    // one when it runs.
    int preferredBuild() const;

private:
    // The answer line of build's worker to a request on key; throws its failure.
    std::string ask(int build, const std::string& request, const RowKey& key);
    void startWorker(int build);

    std::string folder_;
    const SharedValues& values_;
    int32_t dataCount_;
    std::optional<int> cpu_;
    std::map<int, std::unique_ptr<WorkerProcess>> workers_;
    bool used_ = false;  // the workers have run something since they started
};

}  // namespace pellmore::series
