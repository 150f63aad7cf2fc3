// SPDX-License-Identifier: MIT
// The data set handed from the tool to its workers in shared memory, so that
// the data file is read once, by the tool: the tool copies DataValues into a
// memory file and seals it against any change, and each worker maps that
// file read-only as its own DataValues, with no copy of its own.
#pragma once

#include <cstdint>

#include "data/DataSet.h"
#include "platform/CheckedArray.h"

namespace pellmore::series {

// The descriptor under which a worker started with kSharedValuesArgument
// finds the values.
inline constexpr int kSharedValuesDescriptor = 3;
inline constexpr const char* kSharedValuesArgument = "--shared-values";

// A sealed memory file holding DataValues(0) to DataValues(DataCount); the
// descriptor closes with the object.
class SharedValues {
public:
    // Throws SeriesError when the memory file cannot be made.
    explicit SharedValues(const platform::CheckedArray& DataValues);
    ~SharedValues();
    SharedValues(const SharedValues&) = delete;
    SharedValues& operator=(const SharedValues&) = delete;

    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
};

// The data set of the sealed memory file open under fd, mapped read-only for
// the rest of the process's life. Throws platform::Error when it is not such
// a file or cannot be mapped.
data::DataSet mapSharedValues(int fd);

}  // namespace pellmore::series
