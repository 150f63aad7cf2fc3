// SPDX-License-Identifier: MIT
// Runs the real pellmore-series in a child process and collects what it
// wrote, for the tests of its process-level behaviour.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace pellmore::series::test {

inline const std::string kToolPath = PELLMORE_SERIES_TOOL;

struct ToolRun {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out, err;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder of the test's own, removed with the object.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellmore-series-test-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// Starts program with args and the given file actions (and attributes, when
// given); its pid, or -1.
inline pid_t spawnProgram(const std::string& program, const std::vector<std::string>& args,
                          const posix_spawn_file_actions_t& actions, const posix_spawnattr_t* attributes = nullptr) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawn(&pid, program.c_str(), &actions, attributes, argv.data(), environ) == 0 ? pid : -1;
}

// Starts the tool with args in a process group of its own, as a shell starts
// a job, with stdout on descriptor out and stderr on /dev/null; its pid, or -1.
inline pid_t spawnToolInGroup(const std::vector<std::string>& args, int out) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = spawnProgram(kToolPath, args, actions, &attributes);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Runs program with args, stdout and stderr to files, stdin from /dev/null;
// moreActions, when given, adds its own file actions after those.
inline ToolRun runProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::function<void(posix_spawn_file_actions_t&)>& moreActions = {}) {
    ScratchFolder io;
    const std::string outPath = io.file("out"), errPath = io.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (moreActions)
        moreActions(actions);
    ToolRun run;
    if (const pid_t pid = spawnProgram(program, args, actions); pid > 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

inline ToolRun runTool(const std::vector<std::string>& args) { return runProgram(kToolPath, args); }

inline std::vector<std::string> lines(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> result;
    size_t start = 0;
    for (size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
        result.push_back(text.substr(start, at - start));
    if (start < text.size())
        result.push_back(text.substr(start));
    return result;
}

inline std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ','))
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.push_back("");
    return fields;
}

}  // namespace pellmore::series::test
