// SPDX-License-Identifier: MIT
#include "series/SharedValues.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Error.h"
#include "series/Error.h"

namespace pellmore::series {

namespace {

// Nothing may change the values once they are shared: not their size (a
// worker would fault on a shrunk mapping) and not their bytes.
constexpr int kSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;

[[noreturn]] void failSharing(const char* what) {
    throw SeriesError(std::string("cannot share the values with the workers: ") + what + ": " + std::strerror(errno));
}

[[noreturn]] void failMapping(const std::string& why) {
    throw platform::Error(platform::ErrorKind::Platform, "the shared values cannot be read: " + why);
}

}  // namespace

SharedValues::SharedValues(const platform::CheckedArray& DataValues) {
    // Without MFD_ALLOW_SEALING the file would refuse the seals added below.
    fd_ = ::memfd_create("pellmore-values", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd_ < 0)
        failSharing("memfd_create");
    const char* bytes = reinterpret_cast<const char*>(DataValues.data());
    const size_t size = static_cast<size_t>(DataValues.count()) * sizeof(int32_t);
    // A write may take fewer bytes than asked, and Linux moves only about 2 GiB per call, so the
    // loop resumes at the first byte not yet written.
    for (size_t written = 0; written < size;) {
        const ssize_t n = ::write(fd_, bytes + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        // The destructor does not run when the constructor throws, so the failure paths from here
        // on close the descriptor themselves.
        if (n < 0 && errno == EFBIG) {
            ::close(fd_);
            throw SeriesError("cannot share the values with the workers: their " + std::to_string(size) +
                              " bytes are more than the file-size limit allows (ulimit -f)");
        }
        if (n < 0) {
            ::close(fd_);
            failSharing("write");
        }
        written += static_cast<size_t>(n);
    }
    // Sealing has to follow the last write, as F_SEAL_WRITE refuses any later one.
    if (::fcntl(fd_, F_ADD_SEALS, kSeals) != 0) {
        ::close(fd_);
        failSharing("seal");
    }
}

// Mappings already made from the file stay valid after this close.
SharedValues::~SharedValues() { ::close(fd_); }

data::DataSet mapSharedValues(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        failMapping(std::strerror(errno));
    // -1, a file that takes no seals, has every bit set: it is not sealed.
    const int seals = ::fcntl(fd, F_GET_SEALS);
    // All four seals must be present; extra ones do no harm.
    if (seals < 0 || (seals & kSeals) != kSeals)
        failMapping("they are not sealed");
    // DataValues(0) exists even when DataCount is 0, so 4 bytes is the least. The most is
    // 2147483648 values, which puts DataCount at 2147483647, the largest int32.
    const auto size = static_cast<uint64_t>(info.st_size);
    // DataValues(0) to DataValues(DataCount), DataCount an int32.
    if (size < sizeof(int32_t) || size % sizeof(int32_t) != 0 || size / sizeof(int32_t) > 2147483648u)
        failMapping("a size of " + std::to_string(size) + " bytes");
    // The mapping is never unmapped, because the returned data set only borrows it.
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED)
        failMapping(std::strerror(errno));
    // Kept unsigned because the largest count does not fit an int32 until 1 is taken off: 40,004
    // bytes give a count of 10,001 and a DataCount of 10,000.
    const auto count = static_cast<uint32_t>(size / sizeof(int32_t));
    data::DataSet data;
    data.DataCount = static_cast<int32_t>(count - 1);
    data.DataValues = platform::CheckedArray::borrowing(static_cast<const int32_t*>(mapped), count);
    return data;
}

}  // namespace pellmore::series
