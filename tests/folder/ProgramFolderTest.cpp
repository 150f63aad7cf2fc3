// SPDX-License-Identifier: MIT
// The program's folder as the real services find it, for a program copied
// into folders whose names are not UTF-8, whose paths pass 4096 bytes, or
// whose lengths sit at the edges of the folder reader's buffer: the folder
// must be the real one, byte for byte, and the data file beside the program
// must be the one read. This program copies itself there and runs the copy
// of a small probe program there, which prints what the services found. (A
// test program cannot be the probe itself: GoogleTest gives up at start in
// a folder whose path passes 4096 bytes.)
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char** environ;

namespace pellmore {
namespace {

void copyFile(int fromDir, const char* from, int toDir, const char* to) {
    const int in = ::openat(fromDir, from, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(in, 0) << std::strerror(errno);
    const int out = ::openat(toDir, to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    ASSERT_GE(out, 0) << std::strerror(errno);
    char buffer[1 << 16];
    ssize_t n;
    while ((n = ::read(in, buffer, sizeof buffer)) > 0)
        ASSERT_EQ(::write(out, buffer, static_cast<size_t>(n)), n);
    ::close(in);
    ::close(out);
}

void writeText(int dir, const char* name, const std::string& text) {
    const int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

// Runs "./probe" in the current folder and returns its output.
std::string runProbe() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char name[] = "./probe";
    char* argv[] = {name, nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, name, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    if (rc != 0)
        return std::string("spawn failed: ") + std::strerror(rc);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out += "[ended with status " + std::to_string(status) + "]";
    return out;
}

// The current folder, however long.
std::string currentFolder() {
    char* path = ::getcwd(nullptr, 0);
    std::string folder = path ? path : "";
    std::free(path);
    return folder;
}

// Makes the nested folders `names` below the current folder, one relative
// step at a time, and enters the deepest.
void enterNested(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        ASSERT_EQ(::mkdir(name.c_str(), 0755), 0) << std::strerror(errno);
        ASSERT_EQ(::chdir(name.c_str()), 0) << std::strerror(errno);
    }
}

// Removes the probe, the data file and the nested folders, climbing out.
void leaveNested(const std::vector<std::string>& names) {
    ::unlink("probe");
    ::unlink("Pellmore.dat");
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        ASSERT_EQ(::chdir(".."), 0);
        ::rmdir(name->c_str());
    }
}

// Copies the probe and a three-value data file into the current folder and
// expects the probe to find both.
void expectProbeFindsFolderAndData() {
    const std::string folder = currentFolder();
    copyFile(AT_FDCWD, PELLMORE_FOLDER_PROBE, AT_FDCWD, "probe");
    writeText(AT_FDCWD, "Pellmore.dat", "4\n5\n6\n");
    EXPECT_EQ(runProbe(), "folder=" + folder + std::string(1, '\0') + "count=3");
}

struct FolderCase {
    const char* what;
    std::string name;  // each nested folder's name
    int depth;
};

TEST(ProgramFolder, IsTheRealFolderByteForByteAndItsDataFileIsRead) {
    const std::string pid = std::to_string(::getpid());
    const FolderCase cases[] = {
        {"plain", "pellmore-folder-" + pid, 1},
        {"not UTF-8", "pellmore-\xff\xfe-caf\xe9-" + pid, 1},
        {"valid UTF-8 and a line break", "pellmore-caf\xc3\xa9\nx-" + pid, 1},
        {"longer than 4096 bytes", "pellmore-" + std::string(200, 'd'), 25},
        {"long and not UTF-8", "pellmore-\x80\xc3(" + std::string(240, 'e'), 20},
        {"long with a line break", "pellmore-\n" + std::string(240, 'g'), 20},
    };
    const int home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(home, 0);
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chdir(testing::TempDir().c_str()), 0);
        const std::vector<std::string> names(static_cast<size_t>(c.depth), c.name);
        enterNested(names);
        if (c.depth > 20) {
            EXPECT_GT(currentFolder().size(), 4096u);
        }
        expectProbeFindsFolderAndData();
        leaveNested(names);
    }
    ASSERT_EQ(::fchdir(home), 0);
    ::close(home);
}

// Names of folders, at most 200 bytes each, that make the current folder
// `length` bytes long when entered in turn.
std::vector<std::string> foldersMaking(size_t length) {
    std::vector<std::string> names = {"pellmore-length-" + std::to_string(::getpid())};
    size_t made = currentFolder().size() + 1 + names.front().size();
    while (made < length) {
        size_t step = std::min<size_t>(length - made, 201);
        if (length - made - step == 1)
            --step;  // leave room for one more folder of at least one byte
        names.emplace_back(step - 1, 'f');
        made += step;
    }
    return names;
}

// The executable's path is read into a buffer that starts small and doubles,
// and the kernel's link gives up at 4096 bytes. A path, or a folder, just
// below, at and just past each size the buffer passes through must come back
// whole: a path cut at the buffer's end loses part of the folder only when
// the folder alone passes the buffer.
TEST(ProgramFolder, IsFoundWholeAtEveryLengthAroundTheReadersBufferSizes) {
    const size_t probePart = std::string("/probe").size();
    const int home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(home, 0);
    for (const size_t length :
         {255u, 256u, 257u, 511u, 512u, 513u, 1023u, 1024u, 1025u, 2047u, 2048u, 2049u, 4095u, 4096u, 4097u}) {
        for (const bool ofPath : {true, false}) {
            SCOPED_TRACE((ofPath ? "executable path of " : "folder of ") + std::to_string(length) + " bytes");
            ASSERT_EQ(::chdir(testing::TempDir().c_str()), 0);
            const std::vector<std::string> names = foldersMaking(ofPath ? length - probePart : length);
            enterNested(names);
            EXPECT_EQ(currentFolder().size() + (ofPath ? probePart : 0), length);
            expectProbeFindsFolderAndData();
            leaveNested(names);
        }
    }
    ASSERT_EQ(::fchdir(home), 0);
    ::close(home);
}

}  // namespace
}  // namespace pellmore
