// SPDX-License-Identifier: MIT
// Outputs that destroy nothing: refused targets, clashes by device and
// inode, and a file that replaces its target only when it is whole.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/OutputFile.h"

namespace pellmore::platform {
namespace {

namespace fs = std::filesystem;

// Runs outputRefusal, firstClash and ReplacingFile against real files in a scratch folder that the
// fixture builds anew for each test, holding old.txt and an empty folder sub. A ReplacingFile
// takes its text through write and then ends in one of three ways: commit replaces the target,
// keepPartial saves the text under another name, and destruction without either drops it. The
// tests read the folder back with contents and namesIn, to show that the old text survives until
// commit and that no stray file is left.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so without the sort a comparison with a fixed list
    // could fail by chance.
    std::sort(names.begin(), names.end());
    return names;
}

struct OutputFile : testing::Test {
    // The process id and the test name keep tests that run at the same time in separate folders.
    fs::path dir = fs::temp_directory_path() / ("pellmore-output-" + std::to_string(::getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string at(const std::string& name) const { return (dir / name).string(); }
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the test body starts.
        std::ofstream(dir / "old.txt") << "what was there\n";
    }
    void TearDown() override {
        // One test takes write permission away from sub; deleting anything inside a folder needs
        // that permission, so it is given back first.
        fs::permissions(dir / "sub", fs::perms::owner_all);
        fs::remove_all(dir);
    }
};

TEST_F(OutputFile, RefusesWhatIsNoRegularFileWithoutOpeningIt) {
    // A plain open of a named pipe for writing waits for a reader, and none comes here, so an
    // attempt to open it would hang the test.
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "nothing", dir / "dangling");
    fs::create_symlink(dir / "old.txt", dir / "link");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = at("s");
    // sun_path is a fixed array and strcpy checks no length. The strict comparison leaves room for
    // the terminating zero.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding is what creates the socket's entry in the folder, which the socket row below needs.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::permissions(dir / "sub", fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not stop root from creating a file in sub, so that row expects no refusal
    // when the tests run as root.
    const bool root = ::geteuid() == 0;
    const struct {
        std::string path, why;
    } cases[] = {
        {at("old.txt"), ""},
        {at("new.txt"), ""},
        {at("link"), ""},
        {"", "no file name was given"},
        {at("sub"), "it is a folder"},
        {at("fifo"), "it is a named pipe, not a regular file"},
        {"/dev/null", "it is a character device, not a regular file"},
        {socketPath, "it is a socket, not a regular file"},
        {at("dangling"), "it is a link to a file that does not exist"},
        {at("none/x.txt"), "No such file or directory"},
        {at("old.txt/x.txt"), "Not a directory"},
        {at("sub/x.txt"), root ? "" : "Permission denied"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outputRefusal(c.path), c.why) << c.path;
        // An empty why means the path is acceptable. For the others the constructor has to throw
        // as well, so the two must agree on what is refused.
        if (!c.why.empty()) {
            EXPECT_THROW(ReplacingFile{c.path}, OutputError) << c.path;
        }
    }
    ::close(sock);
    EXPECT_EQ(contents(dir / "old.txt"), "what was there\n");
}

TEST_F(OutputFile, TellsClashesByDeviceAndInode) {
    // Both links reach the inode of old.txt under other names, so comparing path strings would
    // miss the clash.
    fs::create_symlink(dir / "old.txt", dir / "link");
    fs::create_hard_link(dir / "old.txt", dir / "hard");
    const NamedFile data{"the data file", at("old.txt")};
    // In the last row neither path exists yet, so there is no inode to compare, and the two
    // spellings must still be recognised as one file.
    const struct {
        std::vector<NamedFile> outputs;
        std::string clash;
    } cases[] = {
        {{{"--save", at("a.json")}, {"--plot", at("a.png")}}, ""},
        {{{"--save", at("old.txt")}}, "--save '" + at("old.txt") + "' is the data file '" + at("old.txt") + "'"},
        {{{"--plot", at("link")}}, "--plot '" + at("link") + "' is the data file '" + at("old.txt") + "'"},
        {{{"--plot", at("hard")}}, "--plot '" + at("hard") + "' is the data file '" + at("old.txt") + "'"},
        {{{"--plot", at("sub/../old.txt")}},
         "--plot '" + at("sub/../old.txt") + "' is the data file '" + at("old.txt") + "'"},
        {{{"--save", at("x")}, {"--plot", at("sub/../x")}},
         "--save '" + at("x") + "' and --plot '" + at("sub/../x") + "' are one file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstClash({data}, c.outputs), c.clash);
}

TEST_F(OutputFile, ReplacesTheTargetOnlyWhenWhole) {
    // Mode 0640 is unlike the 0600 or 0644 that new files commonly get, so a replacement that lost
    // the old permissions would show.
    fs::permissions(dir / "old.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        ReplacingFile file(at("old.txt"));
        file.write("new ");
        EXPECT_EQ(contents(dir / "old.txt"), "what was there\n");
        file.write("text\n");
        file.commit();
    }
    EXPECT_EQ(contents(dir / "old.txt"), "new text\n");
    EXPECT_EQ(fs::status(dir / "old.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        // Leaves scope without commit: the half-written text must vanish, and the folder listing
        // below must show no temporary file.
        ReplacingFile abandoned(at("old.txt"));
        abandoned.write("half");
    }
    EXPECT_EQ(contents(dir / "old.txt"), "new text\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"old.txt", "sub"}));

    // Through a link, the file it points to is replaced and the link stays.
    fs::create_symlink(dir / "old.txt", dir / "link");
    // This object is still alive when the file is read below, so commit itself must do the
    // replacing, not the destructor.
    ReplacingFile linked(at("link"));
    linked.write("through\n");
    linked.commit();
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(contents(dir / "old.txt"), "through\n");
}

TEST_F(OutputFile, KeepsACutShortFileUnderANameOfItsOwnAndReplacesNothing) {
    // Occupies the first choice of name, so keepPartial has to move on to old.txt.1.partial
    // instead of overwriting the older partial.
    std::ofstream(dir / "old.txt.partial") << "an older partial\n";
    {
        ReplacingFile file(at("old.txt"));
        file.write("rows so far\n");
        EXPECT_EQ(file.keepPartial(), at("old.txt.1.partial"));
    }
    EXPECT_EQ(contents(dir / "old.txt"), "what was there\n");
    EXPECT_EQ(contents(dir / "old.txt.partial"), "an older partial\n");
    EXPECT_EQ(contents(dir / "old.txt.1.partial"), "rows so far\n");
    {
        // With nothing written there is nothing to keep: keepPartial returns an empty name, and
        // the listing below shows no further partial file.
        ReplacingFile empty(at("old.txt"));
        EXPECT_EQ(empty.keepPartial(), "");
    }
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"old.txt", "old.txt.1.partial", "old.txt.partial", "sub"}));
}

}  // namespace
}  // namespace pellmore::platform
