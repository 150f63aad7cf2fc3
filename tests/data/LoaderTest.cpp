// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "data/Loader.h"
#include "data/MainControls.h"
#include "support/FakeControls.h"
#include "support/FakeServices.h"

namespace pellmore::data {
namespace {

using fakes::FakeServices;
using fixtures::failureMessage;
using fixtures::kFrozen;
using fixtures::MainControls;
using platform::Error;
using platform::ErrorKind;
using platform::MessageIcon;

// These tests run `loadUnderTrap` against fake services and fake controls, then check the stored
// values, the log of file operations, the message box and the disabled controls. A typical test
// puts a file or a failure into `services`, calls `load()` and inspects what is left. The expected
// load makes two passes, one that counts the fields and one that stores them, and the `onOpen`
// hook lets a test change the file between the two. A failure must end in one box and the frozen
// controls. The sweep test at the end compares a single-sweep load with the two-pass one.
const std::string kPath = "/opt/pellmore/Pellmore.dat";

// The default folder is the folder part of `kPath`, so a test that changes `services.folder` must
// pass its own.
std::string expectedMessage(const std::string& description, const std::string& folder = "/opt/pellmore") {
    return failureMessage(description, folder);
}

// GoogleTest builds a new fixture for each test, so the logs, boxes and `setUps` start fresh. They
// add up over several loads within one test.
struct LoaderTest : testing::Test {
    FakeServices services;
    MainControls controls;
    DataSet data;
    int setUps = 0;

    void load() {
        // The callback stands in for the window's set-up: `setUps` is 1 after one good load and
        // stays 0 when the load fails first.
        loadUnderTrap(services, controls.window, data, [&] { ++setUps; });
    }

    // The one critical box with the description, the frozen controls and
    // nothing else: no set-up, the file closed.
    void expectFailure(const std::string& description, const std::string& folder = "/opt/pellmore") {
        // The assertion guards the `boxes[0]` accesses below. It returns from this helper only, so
        // the calling test carries on after it.
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].text, expectedMessage(description, folder));
        EXPECT_EQ(services.boxes[0].icon, MessageIcon::Critical);
        EXPECT_EQ(services.boxes[0].title, "Pellmore");
        // This compares the whole list in window order, so one extra disabled control fails it
        // too.
        EXPECT_EQ(controls.disabled(), kFrozen);
        EXPECT_EQ(setUps, 0);
        EXPECT_FALSE(services.isOpen(kDataFileNumber));
        ASSERT_FALSE(services.fileLog.empty());
        // The close is expected even when the open itself failed.
        EXPECT_EQ(services.fileLog.back(), "close 1");
    }
};

TEST_F(LoaderTest, FiveFieldsAreStoredInFileOrder) {
    services.addDataFile("5\n-3\n2147483647\n-2147483648\n0\n");
    load();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(setUps, 1);
    ASSERT_EQ(data.DataCount, 5);
    // The array holds one element more than there are fields: values start at index 1 and element
    // 0 stays 0, so five fields give six elements.
    ASSERT_EQ(data.DataValues.count(), 6u);
    EXPECT_EQ(data.DataValues(0), 0);
    EXPECT_EQ(data.DataValues(1), 5);
    EXPECT_EQ(data.DataValues(2), -3);
    EXPECT_EQ(data.DataValues(3), 2147483647);
    EXPECT_EQ(data.DataValues(4), -2147483648);
    EXPECT_EQ(data.DataValues(5), 0);
    EXPECT_FALSE(services.isOpen(kDataFileNumber));
    EXPECT_TRUE(controls.disabled().empty());
}

TEST_F(LoaderTest, EmptyFileGivesNoFieldsAndNoMessage) {
    services.addDataFile("");
    load();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(data.DataCount, 0);
    ASSERT_EQ(data.DataValues.count(), 1u);
    EXPECT_EQ(data.DataValues(0), 0);
    EXPECT_THROW((void)data.DataValues(1), Error);
    EXPECT_EQ(services.readCalls, 0);
    // The first end test is already true, so nothing is read, yet the storing pass still opens and
    // closes the file.
    EXPECT_EQ(services.fileLog, (std::vector<std::string>{"open 1", "eof 1", "close 1", "open 1", "close 1"}));
}

TEST_F(LoaderTest, PassesFollowTheirStepsExactly) {
    services.addDataFile("7\n8\n9\n");
    load();
    // Counting: the end test before every read. Storing: exactly DataCount
    // reads and no end test. The file is closed after each pass.
    EXPECT_EQ(services.fileLog,
              (std::vector<std::string>{"open 1", "eof 1", "read 1", "eof 1", "read 1", "eof 1", "read 1", "eof 1",
                                        "close 1", "open 1", "read 1", "read 1", "read 1", "close 1"}));
    EXPECT_EQ(services.openedPaths, (std::vector<std::string>{kPath, kPath}));
    // For n fields there are n + 1 end tests and 2n reads; with n = 3 that is 4 and 6.
    EXPECT_EQ(services.eofCalls, 4);
    EXPECT_EQ(services.readCalls, 6);
}

TEST_F(LoaderTest, MissingFileGivesTheThreeLineBoxAndFreezes) {
    controls["OptUse(1)"].setEnabled(false);  // an untagged control keeps its state, whatever it is
    std::vector<std::string> enabledDuringBox;
    // `disabled()` returns a list of its own, so this snapshot keeps the state at the time of the
    // box and later freezing cannot alter it.
    services.onMessageBox = [&](const fakes::RecordedBox&) { enabledDuringBox = controls.disabled(); };
    load();
    ASSERT_EQ(services.boxes.size(), 1u);
    // The text is written out here instead of built by `failureMessage`, which pins the wording
    // that the other tests take from that helper.
    EXPECT_EQ(services.boxes[0].text,
              "An error has occured reading the data file. \r\n"
              "Error: File not found\r\n"
              "Check that Pellmore.dat is in folder /opt/pellmore");
    EXPECT_EQ(services.boxes[0].icon, MessageIcon::Critical);
    EXPECT_EQ(services.boxes[0].title, "Pellmore");
    // The controls are disabled only after the box has been closed.
    EXPECT_EQ(enabledDuringBox, std::vector<std::string>{"OptUse(1)"});
    std::vector<std::string> frozenAndOptUse1 = kFrozen;
    frozenAndOptUse1.emplace_back("OptUse(1)");  // in window order it comes after the nine
    EXPECT_EQ(controls.disabled(), frozenAndOptUse1);
    EXPECT_EQ(setUps, 0);
    EXPECT_EQ(services.fileLog, (std::vector<std::string>{"open 1", "close 1"}));
}

TEST_F(LoaderTest, TagsThatOnlyResembleFreezeStayEnabled) {
    // No file was added, so this load fails and reaches the freezing step.
    load();
    // The first five carry tags that differ from "freeze" in case, blanks or length, and the rest
    // have an empty tag, so only an exact match may freeze a control.
    for (const char* name :
         {"caseDiffers", "allCaps", "trailingBlank", "leadingBlank", "longer", "btnExit", "Frame1", "OptUse(0)",
          "OptUse(1)", "OptUse(2)", "tbBefore", "tbAfter", "tbTime", "lblMaxInteger", "Label1", "Picture1"})
        EXPECT_TRUE(controls[name].enabled()) << name;
    EXPECT_EQ(controls.disabled(), kFrozen);
}

TEST_F(LoaderTest, FailedOpenLeavesDataCountAsItWas) {
    // 42 is a marker: if the count were reset before the open succeeded, it would be lost.
    data.DataCount = 42;
    load();
    expectFailure("File not found");
    EXPECT_EQ(data.DataCount, 42);
    EXPECT_FALSE(data.DataValues.exists());
}

TEST_F(LoaderTest, BadFieldNamesItsLineAndKeepsTheCountSoFar) {
    services.addDataFile("1\n2\n\n12a\n5\n");
    load();
    expectFailure("line 4: \"12a\" is not a whole number");
    EXPECT_EQ(data.DataCount, 2);
    EXPECT_FALSE(data.DataValues.exists());
    // A failure while counting means the storing pass never opens the file.
    EXPECT_EQ(services.openedPaths.size(), 1u);
}

TEST_F(LoaderTest, ValuesJustOutsideInt32AreRefused) {
    // Each value is one step beyond a limit of the range -2147483648 to 2147483647.
    for (const char* field : {"2147483648", "-2147483649"}) {
        // The fakes are made anew for each value, since a second load on the same ones would add
        // to the boxes of the first.
        FakeServices fresh;
        MainControls freshControls;
        DataSet freshData;
        fresh.addDataFile(std::string("0\n") + field + "\n");
        int ran = 0;
        loadUnderTrap(fresh, freshControls.window, freshData, [&] { ++ran; });
        ASSERT_EQ(fresh.boxes.size(), 1u) << field;
        EXPECT_EQ(fresh.boxes[0].text, expectedMessage(std::string("line 2: \"") + field +
                                                       "\" is outside the range of 32-bit whole numbers"));
        EXPECT_EQ(freshControls.disabled(), kFrozen);
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(freshData.DataCount, 1);
    }
}

TEST_F(LoaderTest, FileThatEndsEarlyInTheStoringPassFails) {
    services.addDataFile("1\n2\n3\n");
    // The hook runs after an open has taken its text, so the first pass still counts three fields
    // and the second finds two.
    services.onOpen = [&] { services.addDataFile("1\n2\n"); };  // served to the second open
    load();
    expectFailure("line 3: input past end of file");
    EXPECT_EQ(data.DataCount, 3);  // the full count of the first pass
    // The array is sized from the count before any value is read: 3 + 1 elements. The third read
    // fails, which leaves element 3 at 0.
    ASSERT_EQ(data.DataValues.count(), 4u);
    EXPECT_EQ(data.DataValues(1), 1);
    EXPECT_EQ(data.DataValues(2), 2);
    EXPECT_EQ(data.DataValues(3), 0);
}

TEST_F(LoaderTest, FileThatGrowsBetweenThePassesStoresOnlyTheCountedFields) {
    services.addDataFile("1\n2\n");
    services.onOpen = [&] { services.addDataFile("10\n20\n30\n40\n"); };
    load();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(setUps, 1);
    ASSERT_EQ(data.DataCount, 2);
    ASSERT_EQ(data.DataValues.count(), 3u);
    // The values come from the second version of the file, while the count of 2 from the first
    // limits how many are stored.
    EXPECT_EQ(data.DataValues(1), 10);
    EXPECT_EQ(data.DataValues(2), 20);
}

TEST_F(LoaderTest, FileThatVanishesBeforeTheSecondOpenFails) {
    services.addDataFile("4\n5\n");
    services.onOpen = [&] { services.files.clear(); };
    load();
    expectFailure("File not found");
    EXPECT_EQ(data.DataCount, 2);
    // Here the array does not exist, but it does when the storing pass runs short, so it must be
    // created only after the second open succeeds.
    EXPECT_FALSE(data.DataValues.exists());
}

TEST_F(LoaderTest, FolderEndingInASeparatorGivesADoubledOne) {
    services.folder = "/opt/pellmore/";
    // The separator is added without looking at the end of the folder, so the fake file has to be
    // listed under the doubled one.
    services.files["/opt/pellmore//Pellmore.dat"] = "6\n";
    load();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(services.openedPaths,
              (std::vector<std::string>{"/opt/pellmore//Pellmore.dat", "/opt/pellmore//Pellmore.dat"}));
    EXPECT_EQ(data.DataCount, 1);
    EXPECT_EQ(dataFilePath(services), "/opt/pellmore//Pellmore.dat");
}

TEST_F(LoaderTest, MessageShowsTheFolderAsThePlatformGivesIt) {
    services.folder = "/opt/pellmore/";
    load();
    expectFailure("File not found", "/opt/pellmore/");
    EXPECT_EQ(services.openedPaths, std::vector<std::string>{"/opt/pellmore//Pellmore.dat"});
}

// The path is built from the folder's bytes as they are; the message shows
// bytes that are not UTF-8, and control bytes, as \xHH, and keeps the rest.
TEST_F(LoaderTest, FolderThatIsNotUtf8OpensAsItIsAndShowsReadably) {
    // The bytes c3 bc form a valid UTF-8 character; e9, e0 and ff do not belong to one here, and
    // the line break is a control byte.
    services.folder = "/home/j\xc3\xbcrg/d\xe9j\xe0\n\xff";
    services.files[services.folder + "/Pellmore.dat"] = "1 2\n";
    load();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(data.DataCount, 2);

    services.folder = "/home/j\xc3\xbcrg/d\xe9j\xe0\n\xff-missing";
    // The first load raised the counter to 1, and `expectFailure` requires 0.
    setUps = 0;
    load();
    EXPECT_EQ(services.openedPaths.back(), services.folder + "/Pellmore.dat");
    expectFailure("File not found", "/home/j\xc3\xbcrg/d\\xe9j\\xe0\\x0a\\xff-missing");
}

TEST_F(LoaderTest, FolderThatCannotBeToldIsAFailureThatSaysSo) {
    // The failure is met twice: once when the path is built, which gives the description, and
    // again when the message needs the folder, where its text appears in brackets.
    services.failures.emplace("programFolder", Error(ErrorKind::Platform, "no /proc"));
    load();
    expectFailure("no /proc", "(no /proc)");
}

TEST_F(LoaderTest, FolderInsteadOfAFileFails) {
    services.folders.push_back(kPath);
    load();
    expectFailure("Path/File access error: the name is not a file");
}

TEST_F(LoaderTest, FailingPlatformOperationsTakeTheErrorPath) {
    // These are the three operations of the counting pass; the failure is in place before the
    // load, so each stops it at its first use.
    for (const char* operation : {"openInput", "atEndOfFile", "readInt32"}) {
        FakeServices fresh;
        MainControls freshControls;
        DataSet freshData;
        fresh.addDataFile("1\n2\n");
        fresh.failures.emplace(operation, Error(ErrorKind::FileAccess, "Device I/O error"));
        int ran = 0;
        loadUnderTrap(fresh, freshControls.window, freshData, [&] { ++ran; });
        ASSERT_EQ(fresh.boxes.size(), 1u) << operation;
        EXPECT_EQ(fresh.boxes[0].text, expectedMessage("Device I/O error")) << operation;
        EXPECT_EQ(freshControls.disabled(), kFrozen) << operation;
        EXPECT_EQ(ran, 0);
        EXPECT_FALSE(fresh.isOpen(kDataFileNumber)) << operation;
    }
}

TEST_F(LoaderTest, FailureInTheStoringPassClosesTheFile) {
    services.addDataFile("1\n2\n3\n");
    int opens = 0;
    services.onOpen = [&] {
        // The failure is armed only at the second open, so the counting pass can finish its reads.
        if (++opens == 2)
            services.failures.emplace("readInt32", Error(ErrorKind::FileAccess, "Device I/O error"));
    };
    load();
    expectFailure("Device I/O error");
    EXPECT_EQ(services.fileLog.back(), "close 1");
    // One close ends the counting pass and one follows the failed read; a further close would fail
    // this check.
    EXPECT_EQ(std::count(services.fileLog.begin(), services.fileLog.end(), "close 1"), 2);
}

TEST_F(LoaderTest, FailingWindowSetUpTakesTheErrorPath) {
    services.addDataFile("1\n2\n");
    // The set-up runs inside the same trap after the data is loaded, so its failure freezes the
    // controls but leaves the count at 2.
    loadUnderTrap(services, controls.window, data, [] { platform::raiseOverflow(); });
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, expectedMessage("Overflow"));
    EXPECT_EQ(controls.disabled(), kFrozen);
    EXPECT_EQ(data.DataCount, 2);
    EXPECT_FALSE(services.isOpen(kDataFileNumber));
}

TEST_F(LoaderTest, RunningOutOfMemoryTakesTheErrorPath) {
    services.addDataFile("1\n");
    // `std::bad_alloc` is a standard exception with no description from the platform, so the trap
    // has to supply "Out of memory" itself.
    loadUnderTrap(services, controls.window, data, [] { throw std::bad_alloc(); });
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, expectedMessage("Out of memory"));
    EXPECT_EQ(controls.disabled(), kFrozen);
}

TEST_F(LoaderTest, StoringPassReplacesEarlierValues) {
    data.DataValues = platform::CheckedArray(10);
    data.DataValues(7) = 99;
    // The last field has no line break after it and must still be counted and stored.
    services.addDataFile("3 4");
    load();
    ASSERT_EQ(data.DataValues.count(), 3u);
    EXPECT_EQ(data.DataValues(1), 3);
    EXPECT_EQ(data.DataValues(2), 4);
}

// What a load leaves: the box, the count, the values, the frozen controls.
struct LoadOutcome {
    std::vector<std::string> boxes;
    int32_t count = 0;
    std::vector<int32_t> values;
    std::vector<std::string> disabled;
    int setUps = 0;
    std::vector<std::string> fileLog;
    // `fileLog` is left out on purpose: a sweep and the two passes reach the same result through
    // different file operations, so the test compares the logs separately.
    bool operator==(const LoadOutcome& o) const {
        return boxes == o.boxes && count == o.count && values == o.values && disabled == o.disabled &&
               setUps == o.setUps;
    }
};

// Everything is built locally, so two calls with the same text differ only in `sweeps`.
LoadOutcome loadWith(const std::string& file, bool sweeps) {
    FakeServices services;
    services.sweeps = sweeps;
    services.addDataFile(file);
    MainControls controls;
    DataSet data;
    data.DataValues = platform::CheckedArray(10);  // earlier contents, to be replaced
    data.DataValues(7) = 99;
    LoadOutcome out;
    loadUnderTrap(services, controls.window, data, [&] { ++out.setUps; });
    for (const auto& box : services.boxes)
        out.boxes.push_back(box.text);
    out.count = data.DataCount;
    // Element 0 is copied too, so after a good load `values` is one longer than the number of
    // fields.
    for (uint32_t i = 0; i < data.DataValues.count(); ++i)
        out.values.push_back(data.DataValues(static_cast<int32_t>(i)));
    out.disabled = controls.disabled();
    out.fileLog = services.fileLog;
    return out;
}

// A platform that sweeps the file loads it with one open and one sweep, and
// leaves just what the two passes do; a file the sweep declines goes through
// the two passes, which report its failure.
TEST(LoaderSweep, LeavesWhatTheTwoPassesLeave) {
    const std::vector<std::string> sweptLog{"open 1", "sweep 1", "close 1"};
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // after it, and the "1" that follows would become part of `\xBF`.
    const struct {
        const char* name;
        std::string file;
        bool swept;
    } cases[] = {
        {"five fields", "5\n-3\n2147483647\n-2147483648\n0\n", true},
        {"empty", "", true},
        {"separators only", " \r\n,\t\n", true},
        {"byte-order mark and CRLF",
         "\xEF\xBB\xBF"
         "1\r\n2\r\n",
         true},
        {"a bad field", "1\n2\n\n12a\n5\n", false},
        {"a value outside int32", "0\n2147483648\n", false},
        {"a long bad field", "7\n" + std::string(100, 'z') + "\n", false},
    };
    for (const auto& c : cases) {
        const LoadOutcome passes = loadWith(c.file, false);
        const LoadOutcome swept = loadWith(c.file, true);
        EXPECT_TRUE(swept == passes) << c.name;
        std::vector<std::string> log = sweptLog;
        // A declined file shows the attempted sweep first and then the complete log of the two
        // passes, starting with a new open.
        if (!c.swept)
            log.insert(log.end(), passes.fileLog.begin(), passes.fileLog.end());
        EXPECT_EQ(swept.fileLog, log) << c.name;
    }
}

}  // namespace
}  // namespace pellmore::data
