// SPDX-License-Identifier: MIT
// The data-file reader on any bytes. The first input byte sets how many bytes
// each read of the source returns (0: all at once), so fields, line breaks
// and the byte-order mark fall across refills; the rest is the file. The
// buffer beyond each read's bytes and the reader's padding is poisoned.
//
// Checks: the counting pass (atEnd before every read) and the storing pass
// (exactly as many reads, no atEnd) see the same fields; a further read fails
// with PastEnd; a malformed file fails with one BadField whose description
// names the line, the text and the reason; one sweep (readAll) takes exactly
// the fields of a good file and declines a malformed one. ReferenceFields.h, written apart
// from the reader, says what each should be.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "platform/Error.h"
#include "platform/FieldReader.h"
#include "support/ReferenceFields.h"

using pellmore::platform::ByteSource;
using pellmore::platform::Error;
using pellmore::platform::ErrorKind;
using pellmore::platform::FieldReader;
using pellmore::reference::Expected;
using pellmore::reference::parse;

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "field reader: %s\n", what.c_str());
    std::abort();
}

// The reader may look at most this far past the bytes of a read (its zeroed
// padding). The source poisons the rest of the reader's buffer, so a look
// further on is reported, however short the read.
constexpr size_t kReaderPadding = 16;

class ChunkedSource final : public ByteSource {
public:
    ChunkedSource(std::string_view bytes, size_t chunk) : bytes_(bytes), chunk_(chunk) {}
    size_t read(char* buffer, size_t size) override {
        ASAN_UNPOISON_MEMORY_REGION(buffer, size);
        size_t n = std::min(size, bytes_.size() - pos_);
        if (chunk_ != 0)
            n = std::min(n, chunk_);
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        if (n + kReaderPadding < size)
            ASAN_POISON_MEMORY_REGION(buffer + n + kReaderPadding, size - n - kReaderPadding);
        return n;
    }

private:
    std::string_view bytes_;
    size_t chunk_;
    size_t pos_ = 0;
};

std::string describe(const Error& error) {
    const char* kind = error.kind() == ErrorKind::BadField  ? "BadField"
                       : error.kind() == ErrorKind::PastEnd ? "PastEnd"
                                                            : "other";
    return std::string(kind) + " \"" + error.description() + "\"";
}

void expectBadField(const Error& error, const Expected& expected, const char* pass) {
    if (!expected.badField)
        fail(std::string(pass) + ": unexpected " + describe(error));
    if (error.kind() != ErrorKind::BadField || error.description() != *expected.badField)
        fail(std::string(pass) + ": got " + describe(error) + ", expected BadField \"" + *expected.badField + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t chunk = data[0];
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Expected expected = parse(file);

    // Counting pass: the end test before every read.
    std::vector<int32_t> counted;
    try {
        FieldReader reader(std::make_unique<ChunkedSource>(file, chunk));
        while (!reader.atEnd())
            counted.push_back(reader.readInt32());
        if (expected.badField)
            fail("counting pass ended without the error \"" + *expected.badField + "\"");
    } catch (const Error& error) {
        expectBadField(error, expected, "counting pass");
    }
    if (counted != expected.fields)
        fail("counting pass read " + std::to_string(counted.size()) + " fields, expected " +
             std::to_string(expected.fields.size()) + " (or different values)");

    // Storing pass: exactly that many reads, then one more that must fail.
    FieldReader reader(std::make_unique<ChunkedSource>(file, chunk));
    for (size_t i = 0; i < counted.size(); ++i)
        if (reader.readInt32() != counted[i])
            fail("storing pass disagrees at field " + std::to_string(i + 1));
    try {
        const int32_t extra = reader.readInt32();
        fail("a read after the last field gave " + std::to_string(extra));
    } catch (const Error& error) {
        if (expected.badField)
            expectBadField(error, expected, "storing pass");
        else if (error.kind() != ErrorKind::PastEnd || error.description().empty())
            fail("a read after the last field failed with " + describe(error));
    }

    // One sweep: every field of a good file, and false for a bad one, whose
    // passes then report the failure.
    pellmore::platform::FieldRecord swept;
    const bool whole = FieldReader(std::make_unique<ChunkedSource>(file, chunk)).readAll(swept);
    if (whole != !expected.badField)
        fail(whole ? "the sweep took a bad file" : "the sweep declined a good file");
    if (whole) {
        if (swept.size() != static_cast<int64_t>(expected.fields.size()))
            fail("the sweep took " + std::to_string(swept.size()) + " fields, expected " +
                 std::to_string(expected.fields.size()));
        for (size_t i = 0; i < expected.fields.size(); ++i)
            if (swept[static_cast<int64_t>(i)] != expected.fields[i])
                fail("the sweep disagrees at field " + std::to_string(i + 1));
    }
    return 0;
}
