// SPDX-License-Identifier: MIT
// The checked one-dimensional int32 array used for DataValues and
// SortValues, and the subscript test it shares with the quicksort's range
// stack. Indexes run from 0 to the upper bound given at
// creation, and every element access tests the index with one unsigned
// comparison: (index - 0) as uint32 < element count. An array that was never
// created has no elements, so every access to it fails the same test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/Error.h"

namespace pellmore::platform {

// The subscript test of every checked array: the index (minus the lower
// bound 0) as uint32 must be below the element count. Always inlined, so
// even the unoptimised build makes it one compare and a branch.
[[gnu::always_inline]] inline void testSubscript(int32_t index, uint32_t count) {
    if (static_cast<uint32_t>(index) >= count) [[unlikely]]
        raiseSubscript();
}

class CheckedArray {
public:
    CheckedArray() = default;

    // Indexes 0..upper, all 0. Throws OutOfMemory when it cannot be had and
    // Subscript when upper is negative.
    explicit CheckedArray(int32_t upper) {
        if (upper < 0)
            raiseSubscript();
        // calloc: zeroed pages come from the kernel without a pass over them.
        data_ = static_cast<int32_t*>(std::calloc(static_cast<size_t>(upper) + 1u, sizeof(int32_t)));
        if (!data_)
            raiseOutOfMemory();
        count_ = static_cast<uint32_t>(upper) + 1u;
    }
    ~CheckedArray() { release(); }

    // An array over count elements that another owner keeps and frees, such
    // as values another process shares read-only: its accesses are tested
    // alike; it is only ever read.
    static CheckedArray borrowing(const int32_t* data, uint32_t count) noexcept {
        CheckedArray array;
        array.data_ = const_cast<int32_t*>(data);
        array.count_ = count;
        array.owned_ = false;
        return array;
    }

    // A moved-from array is empty again, so its accesses fail the test too.
    CheckedArray(CheckedArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          count_(std::exchange(other.count_, 0u)),
          owned_(std::exchange(other.owned_, true)) {}
    CheckedArray& operator=(CheckedArray&& other) noexcept {
        if (this != &other) {
            release();
            data_ = std::exchange(other.data_, nullptr);
            count_ = std::exchange(other.count_, 0u);
            owned_ = std::exchange(other.owned_, true);
        }
        return *this;
    }

    // A plain pointer rather than a smart one, so that even the unoptimised
    // build makes an access one compare and one load, with no helper calls.
    int32_t& operator()(int32_t index) {
        testSubscript(index, count_);
        return data_[index];
    }
    int32_t operator()(int32_t index) const {
        testSubscript(index, count_);
        return data_[index];
    }

    bool exists() const noexcept { return count_ != 0; }
    uint32_t count() const noexcept { return count_; }

    // True when every index from lo to hi is in bounds (and lo <= hi), so a
    // loop confined to that range can skip the per-access test.
    bool covers(int32_t lo, int32_t hi) const noexcept {
        return lo >= 0 && lo <= hi && static_cast<uint32_t>(hi) < count_;
    }

    // Raw element storage, for loops whose whole range covers() proved.
    int32_t* data() noexcept { return data_; }
    const int32_t* data() const noexcept { return data_; }

private:
    void release() noexcept {
        if (owned_)
            std::free(data_);
    }

    int32_t* data_ = nullptr;
    uint32_t count_ = 0;
    bool owned_ = true;
};

}  // namespace pellmore::platform
