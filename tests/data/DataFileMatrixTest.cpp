// SPDX-License-Identifier: MIT
// The loader over real files in a temporary folder: the platform's own file
// source and file table behind a fake that records boxes and file calls.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "data/Loader.h"
#include "data/MainControls.h"
#include "platform/ByteSource.h"
#include "support/FakeServices.h"

namespace pellmore::data {
namespace {

namespace fs = std::filesystem;
using fixtures::failureMessage;
using fixtures::kFrozen;
using fixtures::MainControls;

// Each case lays down a file in a fresh temporary folder, loads it through the real loader and
// checks what is left in memory, in the recorded message boxes and on disk. The override swaps the
// fake's byte source for the platform's own, so contents and descriptors are real while boxes are
// only recorded. The open hook ties test and load together: the first open notes the descriptors
// on the file, and a later one changes the file where a case asks for that. A load ends in stored
// values or in one box with controls disabled; both ends must leave the file closed.
class RealFileServices : public fakes::FakeServices {
protected:
    std::unique_ptr<platform::ByteSource> openSource(const std::string& path) override {
        return platform::openFileSource(path);
    }
};

// A fresh folder per test, removed afterwards.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, and
        // afterwards it holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "pellmore-data-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void writeFile(const fs::path& file, const std::string& bytes) {
    // The stream closes on return, so when the open hook calls this in the middle of a load, the
    // new bytes are in the file before the reader goes on.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);  // in place: an open descriptor sees it
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The descriptors of this process that point at the file.
std::vector<std::string> descriptorsOn(const fs::path& file) {
    std::vector<std::string> found;
#ifdef __linux__
    // The links under /proc/self/fd show resolved paths, so the target is resolved too; a
    // temporary folder reached through a link would otherwise never match.
    const fs::path target = fs::weakly_canonical(file);
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // A descriptor whose link can't be read is skipped instead of failing the test.
        std::error_code ec;
        const fs::path points = fs::read_symlink(entry.path(), ec);
        if (!ec && points == target)
            found.push_back(entry.path().filename().string());
    }
#endif
    return found;
}

std::string numbersText(const std::vector<int32_t>& values, const char* lineEnd = "\n") {
    std::string text;
    for (int32_t v : values)
        text += std::to_string(v) + lineEnd;
    return text;
}

// A spread of values over the whole int32 range, enough to cross several of
// the reader's buffers.
const std::vector<int32_t>& manyValues() {
    static const std::vector<int32_t> values = [] {
        std::vector<int32_t> v;
        // The seed is fixed and unsigned arithmetic wraps at 32 bits, so each run gets the same
        // values, negative ones included after the cast.
        uint32_t state = 20040801u;
        for (int i = 0; i < 100000; ++i) {
            state = state * 1664525u + 1013904223u;
            v.push_back(static_cast<int32_t>(state));
        }
        // The sequence is not certain to reach either end of the range, so both are added, which
        // makes 100002 values.
        v.push_back(INT32_MIN);
        v.push_back(INT32_MAX);
        return v;
    }();
    return values;
}

// One row of the table. Whether stored holds a vector picks the half of the test that applies: an
// empty vector is a successful load of no values, while nullopt expects a failure.
struct MatrixCase {
    const char* name;
    // Lays down whatever is to be found at the data file's path.
    std::function<void(const fs::path&)> make;
    // Success: the values stored. Failure: line 2 of the message.
    std::optional<std::vector<int32_t>> stored;
    std::string description;
    // Runs once the second pass has opened the file, before it reads.
    std::function<void(const fs::path&)> betweenPasses = nullptr;
    // The count a failure leaves in DataCount.
    int32_t countAfterFailure = 0;
};

std::function<void(const fs::path&)> bytes(const std::string& content) {
    // The content is captured by copy, because the function is called long after the argument is
    // gone.
    return [content](const fs::path& file) { writeFile(file, content); };
}

const std::string kMark = "\xEF\xBB\xBF";
const std::vector<int32_t> kThree = {1, -2, 3};

std::vector<MatrixCase> matrix() {
    const std::string notAFile = "Path/File access error: the name is not a file";
    const std::string outside = "is outside the range of 32-bit whole numbers";
    return {
        {"missing file", [](const fs::path&) {}, std::nullopt, "File not found"},
        {"dangling link", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone", f); }, std::nullopt,
         "File not found"},
        {"folder named Pellmore.dat", [](const fs::path& f) { fs::create_directory(f); }, std::nullopt, notAFile},
        {"FIFO named Pellmore.dat", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, std::nullopt, notAFile},
        {"empty", bytes(""), std::vector<int32_t>{}, ""},
        {"blanks and line breaks only", bytes("  \n\n \r\n\t\n\n"), std::vector<int32_t>{}, ""},
        {"junk bytes", bytes("12\n\x01\x02\xfe\n"), std::nullopt, "line 2: \"\\x01\\x02\\xfe\" is not a whole number",
         nullptr, 1},
        {"NUL bytes", bytes(std::string("1\n2\n\0\0\n", 7)), std::nullopt,
         "line 3: \"\\x00\\x00\" is not a whole number", nullptr, 2},
        {"words", bytes("1\n2\nthree\n"), std::nullopt, "line 3: \"three\" is not a whole number", nullptr, 2},
        {"LF line ends", bytes("1\n-2\n3\n"), kThree, ""},
        {"CRLF line ends", bytes("1\r\n-2\r\n3\r\n"), kThree, ""},
        {"CRLF, no final break", bytes("1\r\n-2\r\n3"), kThree, ""},
        {"byte-order mark", bytes(kMark + "1\n-2\n3\n"), kThree, ""},
        {"byte-order mark, CRLF", bytes(kMark + "1\r\n-2\r\n3\r\n"), kThree, ""},
        {"byte-order mark alone", bytes(kMark), std::vector<int32_t>{}, ""},
        {"a million digits", bytes("7\n" + std::string(1000000, '8') + "\n"), std::nullopt,
         "line 2: \"" + std::string(40, '8') + "...\" " + outside, nullptr, 1},
        {"int32 ends", bytes("-2147483648\n2147483647\n"), std::vector<int32_t>{INT32_MIN, INT32_MAX}, ""},
        {"one below int32", bytes("0\n-2147483649\n"), std::nullopt, "line 2: \"-2147483649\" " + outside, nullptr, 1},
        {"one above int32", bytes("0\n2147483648\n"), std::nullopt, "line 2: \"2147483648\" " + outside, nullptr, 1},
        {"many values", [](const fs::path& f) { writeFile(f, numbersText(manyValues())); }, manyValues(), ""},
        {"many values, CRLF", [](const fs::path& f) { writeFile(f, numbersText(manyValues(), "\r\n")); }, manyValues(),
         ""},
        {"shrinks between the passes", bytes("1\n2\n3\n4\n"), std::nullopt, "line 3: input past end of file",
         [](const fs::path& f) { writeFile(f, "1\n2\n"); }, 4},
        {"grows between the passes", bytes("1\n2\n"), std::vector<int32_t>{10, 20}, "",
         [](const fs::path& f) { writeFile(f, "10\n20\n30\n40\n"); }},
    };
}

class DataFileMatrix : public testing::TestWithParam<MatrixCase> {};

TEST_P(DataFileMatrix, LoadsOrFailsAsExpected) {
    const MatrixCase& c = GetParam();
    TempFolder folder;
    const fs::path file = folder.path / "Pellmore.dat";
    c.make(file);

    // The link itself is examined, not its target, so a dangling link is not regular. A FIFO must
    // not reach readFile, where opening it would wait for a writer.
    const bool regular = fs::is_regular_file(fs::symlink_status(file));
    const std::string before = regular ? readFile(file) : "";
    struct stat statBefore {};
    if (regular) {
        ASSERT_EQ(::stat(file.c_str(), &statBefore), 0);
    }

    RealFileServices services;
    services.folder = folder.path.string();
    // Swept in one read as the program does, but for the files that change
    // between the two passes, which only the passes meet.
    services.sweeps = !c.betweenPasses;
    int opens = 0;
    std::vector<std::string> openDuringFirstPass;
    // The hook has to be in place before the load starts. It runs while the file is open, the only
    // time a descriptor on it can be seen.
    services.onOpen = [&] {
        if (++opens == 1)
            openDuringFirstPass = descriptorsOn(file);
        else if (c.betweenPasses)
            c.betweenPasses(file);
    };
    MainControls window;
    DataSet data;
    int setUps = 0;
    loadUnderTrap(services, window.window, data, [&] { ++setUps; });

    if (c.stored) {
        // The message indexes the first box only when the check fails, and then there is one.
        EXPECT_TRUE(services.boxes.empty()) << services.boxes[0].text;
        EXPECT_EQ(setUps, 1);
        EXPECT_TRUE(window.disabled().empty());
        // A wrong count ends the test here, before it is used to find the end of the values below.
        ASSERT_EQ(data.DataCount, static_cast<int32_t>(c.stored->size()));
        // Values are stored from index 1 and element 0 stays 0, so the array is one longer than
        // the count; an empty file still has that one element.
        ASSERT_EQ(data.DataValues.count(), c.stored->size() + 1);
        EXPECT_EQ(data.DataValues(0), 0);
        std::vector<int32_t> got(data.DataValues.data() + 1, data.DataValues.data() + 1 + data.DataCount);
        EXPECT_TRUE(got == *c.stored) << "the stored values differ";
        EXPECT_FALSE(openDuringFirstPass.empty()) << "the file was not open in the first pass";
    } else {
        // Stops the test when there is no box, as the next checks read the first one.
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].text, failureMessage(c.description, folder.path.string()));
        // The message must stay short even for the million-digit line, of which it quotes 40
        // digits and "...".
        EXPECT_LT(services.boxes[0].text.size(), 250u);
        EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Critical);
        EXPECT_EQ(services.boxes[0].title, "Pellmore");
        EXPECT_EQ(window.disabled(), kFrozen);
        EXPECT_EQ(setUps, 0);
        EXPECT_EQ(data.DataCount, c.countAfterFailure);
    }
    EXPECT_FALSE(services.isOpen(kDataFileNumber));
    EXPECT_TRUE(descriptorsOn(file).empty()) << "a descriptor still points at the data file";

    // Files rewritten by their own case are left out. For the rest, the modification time is
    // compared to the nanosecond, so rewriting the same bytes would show as well.
    if (regular && !c.betweenPasses) {
        EXPECT_TRUE(readFile(file) == before) << "the data file changed";
        struct stat statAfter {};
        ASSERT_EQ(::stat(file.c_str(), &statAfter), 0);
        EXPECT_EQ(statAfter.st_mtim.tv_sec, statBefore.st_mtim.tv_sec);
        EXPECT_EQ(statAfter.st_mtim.tv_nsec, statBefore.st_mtim.tv_nsec);
        EXPECT_EQ(statAfter.st_size, statBefore.st_size);
    }
}

INSTANTIATE_TEST_SUITE_P(RealFiles, DataFileMatrix, testing::ValuesIn(matrix()),
                         [](const testing::TestParamInfo<MatrixCase>& test) {
                             // Test names may hold only letters, digits and underscores, so "CRLF,
                             // no final break" becomes CRLF__no_final_break. Two case names must
                             // not become equal this way.
                             std::string name;
                             for (const char* p = test.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
}  // namespace pellmore::data
