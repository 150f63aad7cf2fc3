#include <gtest/gtest.h>

#include "data/Loader.h"
#include "fakes/FakeControls.h"
#include "fakes/FakeServices.h"

namespace pellmore::data {
namespace {

using fakes::FakeControl;
using fakes::FakeServices;
using fakes::FakeWindow;
using platform::Error;
using platform::ErrorKind;

struct LoaderTest : testing::Test {
    FakeServices services;
    FakeWindow window;
    DataSet data;
    bool setUpRan = false;

    void load() {
        loadUnderTrap(services, window, data, [&] { setUpRan = true; });
    }
};

TEST_F(LoaderTest, FiveFieldsAreStoredInFileOrder) {
    services.addDataFile("5\n-3\n2147483647\n-2147483648\n0\n");
    load();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_TRUE(setUpRan);
    ASSERT_EQ(data.DataCount, 5);
    ASSERT_EQ(data.DataValues.count(), 6u);
    EXPECT_EQ(data.DataValues(0), 0);
    EXPECT_EQ(data.DataValues(1), 5);
    EXPECT_EQ(data.DataValues(2), -3);
    EXPECT_EQ(data.DataValues(3), 2147483647);
    EXPECT_EQ(data.DataValues(4), -2147483648);
    EXPECT_EQ(data.DataValues(5), 0);
    EXPECT_FALSE(services.isOpen(kDataFileNumber));
}

}  // namespace
}  // namespace pellmore::data
