// SPDX-License-Identifier: MIT
// The real pellmore-series and the files it writes: a baseline named by
// --save survives, byte for byte, every way a later run can end badly, the
// rows of a run cut short are kept beside it, and no output may be the data
// file, standard output or another output.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>

#include <filesystem>
#include <set>
#include <string>

#include "ToolProcess.h"

namespace pellmore::series::test {
namespace {

namespace fs = std::filesystem;

// The names in a folder, hidden ones too.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

const std::string kBaseline = "{\"type\": \"meta\", \"tool\": \"pellmore-series\"}\n{\"type\": \"end\"}\n";

struct SaveFolder : ScratchFolder {
    std::string data = file("values.dat"), base = file("base.json");
    explicit SaveFolder(int count = 100) {
        std::string values;
        for (int i = 0; i < count; ++i)
            values += std::to_string((i * 7919) % 100003) + "\n";
        writeFile(data, values);
        writeFile(base, kBaseline);
    }
};

// Starts the tool in a process group of its own, waits for the header and
// rows lines of csv on stdout, sends signal (to the group for Ctrl-C) and
// returns the raw wait status.
int signalAfterRows(const std::vector<std::string>& toolArgs, size_t rows, int signal, bool toGroup) {
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    const pid_t pid = spawnToolInGroup(toolArgs, out[1]);
    ::close(out[1]);
    if (pid < 0)
        return -1;
    std::string got;
    char chunk[4096];
    while (lines(got, "\r\n").size() < rows + 1) {
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        got.append(chunk, static_cast<size_t>(n));
    }
    ::kill(toGroup ? -pid : pid, signal);
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) {
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// The kinds of line in a saved run, in order, and its last line.
std::vector<std::string> lineTypes(const std::string& text) {
    std::vector<std::string> types;
    for (const std::string& line : lines(text)) {
        const size_t at = line.find("\"type\": \"");
        types.push_back(at == std::string::npos ? "?" : line.substr(at + 9, line.find('"', at + 9) - at - 9));
    }
    return types;
}

TEST(SeriesToolSave, ABaselineSurvivesEverySignalOfALaterRunThatKeepsItsRows) {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct Case {
        const char* what;
        int signal;
        bool toGroup;
    };
    for (const Case& c : {Case{"Ctrl-C", SIGINT, true}, Case{"SIGTERM", SIGTERM, false}, Case{"SIGHUP", SIGHUP, false},
                          Case{"SIGKILL", SIGKILL, false}}) {
        SCOPED_TRACE(c.what);
        const SaveFolder folder(100000);
        // The group of N = 10 takes a moment; bubble on 100,000 descending values a minute.
        const int status =
            signalAfterRows({"--data", folder.data, "-n", "10,100000", "-s", "quick,bubble", "-o", "descending", "-b",
                             "none", "-r", "1", "-w", "0", "-f", "csv", "--save", folder.base},
                            2, c.signal, c.toGroup);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        EXPECT_EQ(readFile(folder.base), kBaseline);
        if (c.signal == SIGKILL) {
            // Its workers follow it; they come here to be reaped.
            for (int orphan = 0; ::waitpid(-1, &orphan, 0) > 0;) {
            }
            // Killed outright, the tool leaves its unfinished file hidden beside the baseline.
            const std::set<std::string> names = namesIn(folder.path);
            EXPECT_EQ(names.size(), 3u);
            EXPECT_EQ(names.count("base.json.partial"), 0u);
            continue;
        }
        EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"base.json", "base.json.partial", "values.dat"}));
        const std::string partial = readFile(folder.file("base.json.partial"));
        const std::vector<std::string> types = lineTypes(partial);
        if (types.empty()) {
            ADD_FAILURE() << "no rows were kept";
            continue;
        }
        EXPECT_EQ(types.front(), "meta") << partial;
        EXPECT_EQ(std::count(types.begin(), types.end(), "row"), 2) << partial;
        EXPECT_NE(lines(partial).back().find("\"status\": \"interrupted\", \"signal\": \"" +
                                             std::string(sigabbrev_np(c.signal)).insert(0, "SIG") + "\""),
                  std::string::npos)
            << partial;
    }
    int orphan = 0;
    EXPECT_EQ(::waitpid(-1, &orphan, WNOHANG), -1) << "a worker was left behind";
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

TEST(SeriesToolSave, ABaselineSurvivesEveryFailureOfALaterRun) {
    const std::vector<std::string> manyRows = {
        "-n", "10,20,30,40,50,60,70,80,90,100", "-s", "quick,shell", "-r", "2", "-w", "0", "-f", "csv"};
    struct Case {
        const char* what;
        std::string shell;        // how the tool is run: "$@" its arguments; in the folder, base.json the baseline
        std::string err;          // in stderr
        bool partial;             // whether rows were kept
        bool stderrPipe = false;  // stderr to a pipe, which a file-size limit does not hold back
    };
    const Case cases[] = {
        {"a file-size limit", "ulimit -f 3 && \"$@\"", "cannot save the run to 'base.json': File too large\n", true},
        // A private mount of a small file system: the folder it is on fills up.
        {"a full disk",
         "mkdir disk && unshare -m sh -c 'mount -t tmpfs -o size=8k none disk || exit 77; mv base.json disk/ && "
         "cd disk && \"$@\"; s=$?; cp -a . ..; exit $s' sh \"$@\"",
         "cannot save the run to 'base.json': No space left on device\n", true},
        // The limit is smaller than the values the workers share: said, not a silent death.
        {"a file-size limit below the values", "ulimit -f 0 && \"$@\"",
         "cannot share the values with the workers: their 404 bytes are more than the file-size limit allows", false,
         true},
        // The tool alone, without its workers.
        {"a missing worker", "cp \"$1\" ./pellmore-series && shift && ./pellmore-series \"$@\"", "worker", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveFolder folder;
        std::vector<std::string> args{"-c",       "cd \"$0\" && " + c.shell, folder.path.string(), kToolPath, "--data",
                                      folder.data};
        args.insert(args.end(), manyRows.begin(), manyRows.end());
        args.insert(args.end(), {"--save", "base.json"});
        int err[2];
        ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
        ToolRun run = runProgram("/bin/sh", args, [&](posix_spawn_file_actions_t& actions) {
            if (c.stderrPipe)
                posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        });
        ::close(err[1]);
        char chunk[4096];
        for (ssize_t n; (n = ::read(err[0], chunk, sizeof chunk)) > 0;)
            run.err.append(chunk, static_cast<size_t>(n));
        ::close(err[0]);
        if (run.status == 77)
            continue;  // no mount without the rights to make one
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(readFile(folder.base), kBaseline);
        EXPECT_EQ(fs::exists(folder.file("base.json.partial")), c.partial);
        if (c.partial) {
            EXPECT_NE(run.err.find("the run was cut short: the rows so far are in '"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("'; 'base.json' is as it was\n"), std::string::npos) << run.err;
            // The first failed write ended the run: far from all the rows were timed.
            EXPECT_LT(lines(run.out, "\r\n").size(), 21u) << run.out;
        }
        for (const std::string& name : namesIn(folder.path))
            EXPECT_NE(name[0], '.') << "an unfinished file was left: " << name;
    }
}

TEST(SeriesToolSave, AnOutputThatWouldDestroyAFileIsRefusedBeforeAnythingRuns) {
    const SaveFolder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(folder.data, folder.file("data.png"));
    const std::string values = readFile(folder.data), shown = fs::canonical(folder.data).string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
        bool stdoutToBase = false;
    };
    const Case cases[] = {
        {{"--save", folder.data}, 2, "--save '" + folder.data + "' is the data file '" + shown + "'"},
        // A plot's name must end in .png, .svg or .pdf: here a link of that name to the data.
        {{"--plot", folder.file("data.png")},
         2,
         "--plot '" + folder.file("data.png") + "' is the data file '" + shown + "'"},
        {{"--save", folder.file("x.png"), "--plot", folder.file("x.png")},
         2,
         "--save '" + folder.file("x.png") + "' and --plot '" + folder.file("x.png") + "' are one file"},
        {{"--save", folder.base}, 2, "--save '" + folder.base + "' is standard output", true},
        {{"--save", fifo}, 1, "cannot save the run to '" + fifo + "': it is a named pipe, not a regular file"},
        {{"--save", "/dev/full"}, 1, "cannot save the run to '/dev/full': it is a character device"},
        {{"--save", "-"}, 2, "invalid save '-': standard output takes the rows"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--data", folder.data, "-n", "10", "-s", "quick", "-r", "1", "-w", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = c.stdoutToBase
                                ? runProgram(kToolPath, args,
                                             [&folder](posix_spawn_file_actions_t& actions) {
                                                 posix_spawn_file_actions_addopen(&actions, 1, folder.base.c_str(),
                                                                                  O_WRONLY | O_APPEND, 0);
                                             })
                                : runTool(args);
        const std::string line = c.args[0] + " " + c.args[1];
        EXPECT_EQ(run.status, c.status) << line << "\n" << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << line << "\n" << run.err;
        EXPECT_EQ(run.err.find("clock:"), std::string::npos) << "nothing may be timed: " << run.err;
        EXPECT_EQ(readFile(folder.data), values) << line;
        EXPECT_EQ(readFile(folder.base), kBaseline) << line;
        EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"base.json", "data.png", "fifo", "values.dat"})) << line;
    }
}

// Two runs saving to one file at once: it ends as the whole of one of them.
TEST(SeriesToolSave, RunsSavingToOneFileAtOnceLeaveOneWholeRun) {
    const SaveFolder folder;
    const std::vector<std::string> args{"--data", folder.data, "-n", "10,50,100", "-s",  "quick,shell", "-r",
                                        "3",      "-w",        "0",  "-f",        "csv", "--save",      folder.base};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const pid_t first = spawnProgram(kToolPath, args, actions), second = spawnProgram(kToolPath, args, actions);
    posix_spawn_file_actions_destroy(&actions);
    for (const pid_t pid : {first, second}) {
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string saved = readFile(folder.base);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(lineTypes(saved).front(), "meta");
    EXPECT_EQ(lineTypes(saved).back(), "end");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), static_cast<long>(lineTypes(saved).size()));
    EXPECT_EQ(saved.find("\"type\": \"meta\"", 2), std::string::npos) << "one run's lines only";
    EXPECT_NE(lines(saved).back().find("\"status\": \"completed\""), std::string::npos);
}

}  // namespace
}  // namespace pellmore::series::test
