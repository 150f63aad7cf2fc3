// SPDX-License-Identifier: MIT
// The values the tool shares with its workers: a worker maps exactly the
// tool's DataValues, nothing can change them once shared, and a descriptor
// that is not such a memory file is refused with a description.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Error.h"
#include "series/SharedValues.h"

namespace pellmore::series {
namespace {

// Shares arrays through SharedValues, maps them back with mapSharedValues and compares both sides,
// then tries to alter the shared memory, and last offers descriptors that must be turned away.
// valuesOf fills from index 1, because slot 0 belongs to the array but takes no listed value:
// three values give a count of 4 and a DataCount of 3.
platform::CheckedArray valuesOf(std::initializer_list<int32_t> values) {
    platform::CheckedArray array(static_cast<int32_t>(values.size()));
    int32_t i = 1;
    for (int32_t v : values)
        array(i++) = v;
    return array;
}

TEST(SharedValues, AWorkerSeesTheToolsValuesAndNoMore) {
    // The empty array still has slot 0, so the loop below runs once for it. The least int32_t is
    // written as a difference because 2147483648 does not fit an int.
    for (const platform::CheckedArray& DataValues : {valuesOf({}), valuesOf({5, -3, 2147483647, -2147483647 - 1})}) {
        const SharedValues shared(DataValues);
        const data::DataSet seen = mapSharedValues(shared.descriptor());
        ASSERT_EQ(seen.DataCount, static_cast<int32_t>(DataValues.count()) - 1);
        ASSERT_EQ(seen.DataValues.count(), DataValues.count());
        for (int32_t i = 0; i <= seen.DataCount; ++i)
            EXPECT_EQ(seen.DataValues(i), DataValues(i)) << i;
        EXPECT_THROW((void)seen.DataValues(seen.DataCount + 1), platform::Error);
    }
}

TEST(SharedValues, NothingChangesThemOnceShared) {
    const SharedValues shared(valuesOf({1, 2, 3}));
    const int fd = shared.descriptor();
    const int32_t other = 9;
    // Offset 4 lies inside the file, so growth cannot be the reason for the refusal.
    EXPECT_EQ(::pwrite(fd, &other, sizeof other, 4), -1);
    EXPECT_EQ(errno, EPERM);
    EXPECT_NE(::ftruncate(fd, 4), 0);
    // A shared writable mapping would change the values without pwrite, so it has to fail as well.
    EXPECT_EQ(::mmap(nullptr, 16, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0), MAP_FAILED);
    EXPECT_EQ(mapSharedValues(fd).DataValues(2), 2);
}

TEST(SharedValues, OtherDescriptorsAreRefused) {
    const auto refusal = [](int fd) {
        try {
            (void)mapSharedValues(fd);
        } catch (const platform::Error& error) {
            return error.description();
        }
        return std::string("accepted");
    };
    const int unsealed = ::memfd_create("unsealed", MFD_CLOEXEC);
    ASSERT_GE(unsealed, 0);
    // Eight bytes are two whole int32_t, which leaves only the seals to object to.
    ASSERT_EQ(::ftruncate(unsealed, 8), 0);
    EXPECT_EQ(refusal(unsealed), "the shared values cannot be read: they are not sealed");
    ::close(unsealed);

    const int odd = ::memfd_create("odd", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    ASSERT_GE(odd, 0);
    ASSERT_EQ(::ftruncate(odd, 6), 0);
    // The seals come after ftruncate, since F_SEAL_GROW would refuse the resize. With them
    // complete, only the size is wrong: 6 bytes are one and a half int32_t.
    ASSERT_EQ(::fcntl(odd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL), 0);
    EXPECT_EQ(refusal(odd), "the shared values cannot be read: a size of 6 bytes");
    ::close(odd);

    // A plain file takes no seals: F_GET_SEALS answers -1, which is no seal.
    char name[] = "/tmp/pellmore-unsealable-XXXXXX";
    const int plain = ::mkstemp(name);
    ASSERT_GE(plain, 0);
    ::unlink(name);
    ASSERT_EQ(::ftruncate(plain, 8), 0);
    EXPECT_EQ(refusal(plain), "the shared values cannot be read: they are not sealed");
    ::close(plain);

    EXPECT_EQ(refusal(-1), "the shared values cannot be read: Bad file descriptor");
}

}  // namespace
}  // namespace pellmore::series
