// SPDX-License-Identifier: MIT
// Reads the numeric fields of a data file from a byte source.
//
// Syntax: fields are separated by any mix of blanks, tabs, line breaks and
// commas; a field is an optional sign and decimal digits. A line break is LF,
// CR or CR LF, each one line end for the line numbers of the messages. Blank
// lines and a final line break are no fields. A UTF-8 byte-order mark at the very
// start is skipped. Anything else, or a value outside int32, is an error
// whose description names the line and the text.
//
// A reader of a file records the fields it reads. When it has read the whole
// file and the file did not change meanwhile, that finished pass can be
// handed to the reader of a second pass over the same, still unchanged file,
// which then serves the same fields, with the same end, from memory. So the
// loader's two passes read and parse the file once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ByteSource.h"
#include "platform/FieldRecord.h"

namespace pellmore::platform {

// One whole pass over one state of a file: every field it held and the line
// it ended on.
struct FinishedPass {
    SourceIdentity identity;
    FieldRecord fields;
    int64_t lastLine = 1;
};

class FieldReader {
public:
    // Reads the source, recording its fields when it has an identity.
    explicit FieldReader(std::unique_ptr<ByteSource> source);
    // Serves the fields of an earlier pass over the source's file in place of
    // reading it, when at the first end test or read the file is still as
    // that pass found it; reads the source as usual otherwise.
    FieldReader(std::unique_ptr<ByteSource> source, FinishedPass earlier);

    // True when no further field can be read.
    bool atEnd();
    // The next field; throws BadField for a malformed or out-of-range field
    // and PastEnd when there is none.
    int32_t readInt32();

    // This reader's pass, when it read its whole source, recorded every field,
    // no read failed and the file is as it was at the start; nothing
    // otherwise. The reader keeps no record afterwards.
    std::optional<FinishedPass> takeFinishedPass() noexcept;

private:
    static constexpr size_t kBufferSize = 256 * 1024;
    // Zero bytes kept after the data, so the field scan may load 16 bytes
    // from any unread byte without running off the buffer.
    static constexpr size_t kPadding = 16;

    size_t readSource(char* into, size_t size);
    bool refill();
    void skipSeparators();
    int32_t readSlowly();
    [[gnu::always_inline]] int32_t recorded(int32_t value) {
        if (recording_ && !record_.append(value)) [[unlikely]]
            recording_ = false;
        return value;
    }
    bool replays();
    void startReading();
    int32_t replayNext();
    [[noreturn]] void failField(const std::string& shown, bool tooLong, const char* why);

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

    // Recording: the file's identity at the start, the fields so far, and
    // whether the end has been reached. A failed read ends the recording.
    std::optional<SourceIdentity> startIdentity_;
    FieldRecord record_;
    bool recording_ = false;
    bool reachedEnd_ = false;

    // Replaying an earlier pass: its fields and the next one to serve. Until
    // the first end test or read it is not yet known whether it applies.
    enum class Mode : unsigned char { Read, Replay, Undecided };
    Mode mode_ = Mode::Read;
    std::optional<FinishedPass> replay_;
    int64_t next_ = 0;
};

}  // namespace pellmore::platform
