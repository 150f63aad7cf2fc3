// SPDX-License-Identifier: MIT
// Reads the numeric fields of a data file from a byte source.
//
// Syntax: fields are separated by any mix of blanks, tabs, line breaks and
// commas; a field is an optional sign and decimal digits. A line break is LF,
// CR or CR LF, each one line end for the line numbers of the messages. Blank
// lines and a final line break are no fields. A UTF-8 byte-order mark at the very
// start is skipped. Anything else, or a value outside int32, is an error
// whose description names the line and the text.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ByteSource.h"
#include "platform/FieldRecord.h"

namespace pellmore::platform {

class FieldReader {
public:
    explicit FieldReader(std::unique_ptr<ByteSource> source);

    // True when no further field can be read.
    bool atEnd();
    // The next field; throws BadField for a malformed or out-of-range field
    // and PastEnd when there is none.
    int32_t readInt32();
    // Every field up to the end, in one sweep, added to fields: true when all
    // were read. False when a field fails, a read of the source fails, there
    // are more than the largest int32 of them or memory runs out; the reader
    // is then spent, and fields holds what came before.
    bool readAll(FieldRecord& fields);

private:
    static constexpr size_t kBufferSize = size_t{256} * 1024;
    // Zero bytes kept after the data, so the field scan may load 16 bytes
    // from any unread byte without running off the buffer.
    static constexpr size_t kPadding = 16;

    static constexpr int64_t kMaxFields = 2147483647;

    bool refill();
    void skipSeparators();
    bool takeCommonField(int32_t& value);
    int32_t readSlowly();
    [[noreturn]] void failField(const std::string& shown, bool tooLong, const char* why) const;

    std::unique_ptr<ByteSource> source_;
    std::unique_ptr<char[]> buffer_;
    // The unread bytes of the buffer.
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    bool exhausted_ = false;
    bool started_ = false;
    int64_t line_ = 1;
    // The last separator taken was a CR, so an LF next ends no further line.
    bool afterCr_ = false;
};

}  // namespace pellmore::platform
