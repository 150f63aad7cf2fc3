// SPDX-License-Identifier: MIT
// The fields of a data file, gathered in one sweep before their count is
// known, to be moved into the array made for them once it is.
//
// It grows in chunks of 64 Ki values, so growing never copies what it holds,
// and moving the values out frees each chunk as soon as it is copied, so the
// values are held about once, not twice. It never throws: when a chunk
// cannot be had, append is false.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace pellmore::platform {

class FieldRecord {
public:
    // Adds v at the end; false, with nothing added, when memory ran out.
    [[gnu::always_inline]] bool append(int32_t v) noexcept {
        if (fill_ == kChunkSize) [[unlikely]]
            return appendToNewChunk(v);
        tail_[fill_++] = v;
        return true;
    }

    int64_t size() const noexcept {
        return chunks_.empty() ? 0 : static_cast<int64_t>(chunks_.size() - 1) * kChunkSize + fill_;
    }
    int32_t operator[](int64_t i) const noexcept { return chunks_[static_cast<size_t>(i >> kShift)][i & kMask]; }

    // Copies the values to destination, in order, and empties the record.
    void moveTo(int32_t* destination) noexcept {
        for (size_t c = 0; c < chunks_.size(); ++c) {
            const int64_t n = c + 1 == chunks_.size() ? fill_ : kChunkSize;
            std::memcpy(destination, chunks_[c].get(), static_cast<size_t>(n) * sizeof(int32_t));
            destination += n;
            chunks_[c].reset();
        }
        chunks_.clear();
        tail_ = nullptr;
        fill_ = kChunkSize;
    }

private:
    static constexpr int kShift = 16;
    static constexpr int64_t kChunkSize = int64_t{1} << kShift;
    static constexpr int64_t kMask = kChunkSize - 1;

    bool appendToNewChunk(int32_t v) noexcept {
        try {
            chunks_.reserve(chunks_.size() + 1);
            chunks_.emplace_back(new (std::nothrow) int32_t[kChunkSize]);
        } catch (const std::bad_alloc&) {
            return false;
        }
        tail_ = chunks_.back().get();
        if (!tail_) {
            chunks_.pop_back();
            tail_ = nullptr;
            return false;
        }
        fill_ = 0;
        tail_[fill_++] = v;
        return true;
    }

    std::vector<std::unique_ptr<int32_t[]>> chunks_;
    int32_t* tail_ = nullptr;
    int64_t fill_ = kChunkSize;  // the last chunk's values; full when there is none
};

}  // namespace pellmore::platform
