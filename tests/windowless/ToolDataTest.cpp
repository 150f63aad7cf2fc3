// SPDX-License-Identifier: MIT
// The front door of the windowless tools: as many values as the counts
// need, the loader's messages for those, and the counts checked.
#include "windowless/ToolData.h"

#include <gtest/gtest.h>

#include "data/Loader.h"
#include "platform/Error.h"
#include "support/FakeServices.h"

namespace pellmore::windowless {
namespace {

// These tests run the path from a tool's arguments to its data, with fake services in place of the
// real ones. locateData turns an optional path into a location, and loadValues reads from that
// location into a DataSet, up to a given number of values. Count texts pass through run::readCount
// first; valuesNeeded then derives how much to load, and checkCount collects the refusals as text.
const std::string kFile = "/opt/pellmore/Pellmore.dat";

TEST(ToolData, ReadsOnlyTheValuesTheCountsNeed) {
    fakes::FakeServices services;
    services.sweeps = true;
    services.addDataFile("5\n-3\n12\n0\nx\n");  // a fault at the fifth field
    const DataLocation where = locateData(std::nullopt, services);
    EXPECT_EQ(where.path, kFile);

    data::DataSet data;
    // Three of the five fields are asked for, so loading ends at 12 and the x two fields later
    // raises no error.
    loadValues(services, where, 3, data);
    EXPECT_EQ(data.DataCount, 3);
    EXPECT_EQ(data.DataValues(3), 12);
    EXPECT_FALSE(services.isOpen(data::kDataFileNumber));

    // Past the fault, it is told as the loader tells it, and the file closed.
    try {
        // Asking for six takes the read through the fifth field, so this call must throw; the next
        // line runs only if it does not.
        loadValues(services, where, 6, data);
        ADD_FAILURE() << "the fault at line 5 was not reported";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.description(), "line 5: \"x\" is not a whole number");
    }
    EXPECT_FALSE(services.isOpen(data::kDataFileNumber));

    // A file shorter than the count gives all it holds.
    services.addDataFile("5\n-3\n");
    // Running out of values is no error: ten are asked for, and DataCount tells how many came.
    loadValues(services, where, 10, data);
    EXPECT_EQ(data.DataCount, 2);
}

TEST(ToolData, ACountTheRuleRefusesAnywayNeedsTheWholeFile) {
    struct Case {
        std::vector<std::string> texts;
        std::optional<int32_t> needed;
    };
    // The largest count decides, so 10, 1000 and 7 need 1000. One zero, negative or beyond-int32
    // count, or an empty list, gives nullopt.
    const Case cases[] = {
        {{"10", "1000", "7"}, 1000}, {{"+12"}, 12},
        {{"10", "0"}, std::nullopt},  // its refusal names the file's count
        {{"-5"}, std::nullopt},      {{"99999999999"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<run::GivenCount> counts;
        for (const std::string& text : c.texts)
            counts.push_back(run::readCount(text));
        EXPECT_EQ(valuesNeeded(counts), c.needed) << (c.texts.empty() ? "" : c.texts.back());
    }
}

TEST(ToolData, ACountIsCheckedByTheRuleThenByEachRoutinesLimit) {
    const CountCheck fits = checkCount(run::readCount("20"), {0, 4}, 100, "/d/x.dat");
    EXPECT_EQ(fits.N, 20);
    EXPECT_TRUE(fits.refusals.empty());

    const CountCheck above = checkCount(run::readCount("101"), {0}, 100, "/d/x.dat");
    ASSERT_EQ(above.refusals.size(), 1U);
    EXPECT_EQ(above.refusals[0],
              "count 101 refused: Please enter a number in the range given (1 to 100, the values in /d/x.dat)");

    // With no values there is no range to quote, so the refusal has its own wording.
    EXPECT_EQ(checkCount(run::readCount("1"), {0}, 0, "/d/x.dat").refusals,
              std::vector<std::string>{"count 1 refused: /d/x.dat holds no values"});

    // The count lies within 1 to 2147483647, so only the routines' limits can refuse it. It is one
    // above Shell sort's; two of the three routines refuse, each with its own message.
    const CountCheck tooMany = checkCount(run::readCount("1431655766"), {4, 0, 3}, 2147483647, "/d/x.dat");
    EXPECT_EQ(tooMany.refusals,
              (std::vector<std::string>{"count 1431655766 refused: Quicksort can sort at most 1073741824 integers. "
                                        "Please enter a smaller number.",
                                        "count 1431655766 refused: Shell sort can sort at most 1431655765 integers. "
                                        "Please enter a smaller number."}));
}

TEST(ToolData, APathIsShownWholeAndWithoutDotDot) {
    fakes::FakeServices services;
    const DataLocation where = locateData(std::string("/tmp/../tmp/./x.dat"), services);
    EXPECT_EQ(where.path, "/tmp/x.dat");
    EXPECT_EQ(where.name, "x.dat");
    EXPECT_EQ(where.folder, "/tmp");
}

}  // namespace
}  // namespace pellmore::windowless
