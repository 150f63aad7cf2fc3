// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "platform/Error.h"
#include "platform/FieldReader.h"
#include "platform/FileTable.h"
#include "support/ReferenceFields.h"

namespace pellmore::platform {
namespace {

// Serves bytes in reads of at most `chunk` bytes, so fields, separators and
// the byte-order mark fall across refills.
class ChunkSource final : public ByteSource {
public:
    // The chunk must be at least 1: with 0, the first read would return nothing and a non-empty
    // text would look ended.
    ChunkSource(std::string bytes, size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
    size_t read(char* buffer, size_t size) override {
        // The least of the caller's room, the chunk limit and the bytes left. Once the text is
        // used up this is 0, which marks the end of the source.
        const size_t n = std::min({size, chunk_, bytes_.size() - pos_});
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    std::string bytes_;
    size_t chunk_;
    size_t pos_ = 0;
};

// What a whole read of a text gives: the fields before the first failure,
// and that failure's kind and description (none when the text reads to its
// end).
struct Outcome {
    std::vector<int32_t> fields;
    // Kind and description carry meaning only when this is true; otherwise they keep placeholder
    // values that the comparison ignores.
    bool failed = false;
    ErrorKind kind = ErrorKind::Platform;
    std::string description;
};

// Two clean reads are equal when their fields are, whatever their kind and description hold. Two
// failed reads must also agree on the exact message, so the line number and the quoted text are
// compared too.
bool operator==(const Outcome& a, const Outcome& b) {
    return a.fields == b.fields && a.failed == b.failed &&
           (!a.failed || (a.kind == b.kind && a.description == b.description));
}

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    os << o.fields.size() << " fields [";
    // At most eight values are printed, so that a mismatch on a long text still gives a readable
    // test failure; the count in front tells the full length.
    for (size_t i = 0; i < std::min<size_t>(o.fields.size(), 8); ++i)
        os << (i ? " " : "") << o.fields[i];
    os << (o.fields.size() > 8 ? " ...]" : "]");
    if (o.failed)
        os << ", then \"" << o.description << "\"";
    return os;
}

// Reads as the counting pass does: the end test before every read.
Outcome readFrom(std::unique_ptr<ByteSource> source) {
    FieldReader reader(std::move(source));
    Outcome out;
    // The end test sits inside the try as well, because it may have to read from the source and
    // can throw. Fields stored before the throw stay in the outcome, which lets the tests check
    // how far the reader got.
    try {
        while (!reader.atEnd())
            out.fields.push_back(reader.readInt32());
    } catch (const Error& e) {
        out.failed = true;
        out.kind = e.kind();
        out.description = e.description();
    }
    return out;
}

// A new source is made for each call, so reads of one text at different chunk sizes do not affect
// one another.
Outcome readAll(const std::string& bytes, size_t chunk) {
    return readFrom(std::make_unique<ChunkSource>(bytes, chunk));
}

// The fields of one sweep, or nothing when the reader declines it.
std::optional<std::vector<int32_t>> sweep(const std::string& bytes, size_t chunk) {
    FieldRecord record;
    // The reader is a temporary and is gone after this statement, so the record must stay usable
    // without it. When the sweep is declined, whatever the record holds is ignored.
    if (!FieldReader(std::make_unique<ChunkSource>(bytes, chunk)).readAll(record))
        return std::nullopt;
    std::vector<int32_t> values;
    for (int64_t i = 0; i < record.size(); ++i)
        values.push_back(record[i]);
    return values;
}

// Reads of 1 or 2 bytes split the three-byte mark and CR LF pairs: in twos, the mark arrives as EF
// BB and then BF. The last size, 1 MiB, is longer than any text in the Syntax table, so the source
// can hand over a whole text at once.
const size_t kChunks[] = {1, 2, 3, 5, 7, 8, 9, 11, 16, 17, 64, 1 << 20};

Outcome fields(std::vector<int32_t> v) { return {std::move(v), false, ErrorKind::Platform, ""}; }
Outcome failure(std::vector<int32_t> v, ErrorKind kind, std::string description) {
    return {std::move(v), true, kind, std::move(description)};
}

// One expected outcome serves both ways of reading: the field-by-field read must match it in full,
// while the sweep's result is derived from it.
struct SyntaxCase {
    const char* name;
    std::string bytes;
    Outcome expected;
};

TEST(FieldReader, Syntax) {
    // Kept as a separate string and joined with +, because a hex escape takes in any hex digits
    // that follow it: written in one literal, the 4 of "\xBF4" would become part of the escape.
    const std::string mark = "\xEF\xBB\xBF";
    const SyntaxCase cases[] = {
        {"empty", "", fields({})},
        {"blanks and line breaks only", "  \n\r\n\t\n,,\n", fields({})},
        {"one per line", "1\n2\n3\n", fields({1, 2, 3})},
        {"no final line break", "1\n2\n3", fields({1, 2, 3})},
        {"CRLF", "1\r\n-2\r\n3\r\n", fields({1, -2, 3})},
        {"blank lines between", "\n\n5\n\n\n6\n\n", fields({5, 6})},
        {"mixed separators", "1, 2\t3 ,4,,5\r6", fields({1, 2, 3, 4, 5, 6})},
        {"signs", "+7 -7 -0 +0", fields({7, -7, 0, 0})},
        {"leading zeros", "007 -000000000000000000012 0000000000", fields({7, -12, 0})},
        {"int32 ends", "2147483647\n-2147483648\n", fields({2147483647, -2147483647 - 1})},
        {"ten digits", "1000000000 -1999999999 2147483646", fields({1000000000, -1999999999, 2147483646})},
        {"eight and nine digits", "12345678 -87654321 123456789", fields({12345678, -87654321, 123456789})},
        {"byte-order mark", mark + "4\n5\n", fields({4, 5})},
        {"byte-order mark alone", mark, fields({})},
        {"byte-order mark then blanks", mark + "\n \n", fields({})},
        {"one beyond the top", "1\n2147483648\n",
         failure({1}, ErrorKind::BadField, "line 2: \"2147483648\" is outside the range of 32-bit whole numbers")},
        {"one beyond the bottom", "-2147483649",
         failure({}, ErrorKind::BadField, "line 1: \"-2147483649\" is outside the range of 32-bit whole numbers")},
        {"eleven digits", "99999999999",
         failure({}, ErrorKind::BadField, "line 1: \"99999999999\" is outside the range of 32-bit whole numbers")},
        // Eleven digits whose value fits in 64 bits, ended by a separator so
        // that the fast path sees the whole field: it must not take them.
        {"eleven digits, small value", "10000000000\n",
         failure({}, ErrorKind::BadField, "line 1: \"10000000000\" is outside the range of 32-bit whole numbers")},
        {"eleven digits, negative", "1 -10000000000 2",
         failure({1}, ErrorKind::BadField, "line 1: \"-10000000000\" is outside the range of 32-bit whole numbers")},
        {"letters after digits", "1\n\n12a\n",
         failure({1}, ErrorKind::BadField, "line 3: \"12a\" is not a whole number")},
        {"sign alone", "3 - 4", failure({3}, ErrorKind::BadField, "line 1: \"-\" is not a whole number")},
        {"two signs", "--4", failure({}, ErrorKind::BadField, "line 1: \"--4\" is not a whole number")},
        {"sign after digits", "4-", failure({}, ErrorKind::BadField, "line 1: \"4-\" is not a whole number")},
        {"fraction", "1.5", failure({}, ErrorKind::BadField, "line 1: \"1.5\" is not a whole number")},
        {"exponent", "1e3", failure({}, ErrorKind::BadField, "line 1: \"1e3\" is not a whole number")},
        {"hex", "0x10", failure({}, ErrorKind::BadField, "line 1: \"0x10\" is not a whole number")},
        {"NUL byte", std::string("7\n8\x00\n", 5),
         failure({7}, ErrorKind::BadField, "line 2: \"8\\x00\" is not a whole number")},
        {"control and high bytes", "\x01\xff",
         failure({}, ErrorKind::BadField, "line 1: \"\\x01\\xff\" is not a whole number")},
        {"mark not at the start", "1\n" + mark + "2",
         failure({1}, ErrorKind::BadField, "line 2: \"\\xef\\xbb\\xbf2\" is not a whole number")},
        {"half a mark", "\xEF\xBB", failure({}, ErrorKind::BadField, "line 1: \"\\xef\\xbb\" is not a whole number")},
        {"CR alone ends a line", "1\r2\rx",
         failure({1, 2}, ErrorKind::BadField, "line 3: \"x\" is not a whole number")},
        {"CR alone after blanks", "\r\r \r\t1,\rx",
         failure({1}, ErrorKind::BadField, "line 5: \"x\" is not a whole number")},
        {"CRLF counts once", "1\r\n2\r\n\r\nx",
         failure({1, 2}, ErrorKind::BadField, "line 4: \"x\" is not a whole number")},
        {"LF CR is two line ends", "\n\r1\n\rx",
         failure({1}, ErrorKind::BadField, "line 5: \"x\" is not a whole number")},
        {"CR CR LF is two line ends", "1\r\r\nx",
         failure({1}, ErrorKind::BadField, "line 3: \"x\" is not a whole number")},
        {"long junk is cut", "1\n" + std::string(100, 'z'),
         failure({1}, ErrorKind::BadField, "line 2: \"" + std::string(40, 'z') + "...\" is not a whole number")},
        {"exactly forty shown", std::string(40, 'z'),
         failure({}, ErrorKind::BadField, "line 1: \"" + std::string(40, 'z') + "\" is not a whole number")},
    };
    for (const SyntaxCase& c : cases)
        for (size_t chunk : kChunks) {
            EXPECT_EQ(readAll(c.bytes, chunk), c.expected) << c.name << ", reads of " << chunk;
            // The sweep reports no error of its own: for a malformed text it must decline, even
            // when good fields come before the bad one. For a good text it must give the same
            // values as the field-by-field read.
            EXPECT_EQ(sweep(c.bytes, chunk), c.expected.failed ? std::nullopt : std::optional(c.expected.fields))
                << c.name << ", swept in reads of " << chunk;
        }
}

TEST(FieldReader, AMillionDigitFieldGivesAShortMessage) {
    const std::string bytes = "5\n" + std::string(1000000, '9') + "\n";
    // The text is 1000003 bytes long. In reads of 4096 the long field spans some 245 of them,
    // while a read of 1 MiB can hold the whole text.
    for (size_t chunk : {size_t{4096}, size_t{1} << 20}) {
        const Outcome out = readAll(bytes, chunk);
        EXPECT_EQ(out.fields, std::vector<int32_t>{5});
        EXPECT_EQ(out.description,
                  "line 2: \"" + std::string(40, '9') + "...\" is outside the range of 32-bit whole numbers");
    }
    // Leading zeros alone do not make a value large.
    EXPECT_EQ(readAll(std::string(1000000, '0') + "42", 1 << 20), fields({42}));
}

// A head of text and then `tail` NUL bytes, served in reads of `chunk`
// bytes; it counts the bytes handed out.
class NulTailSource final : public ByteSource {
public:
    // The count goes to the caller's variable because the source is handed to a reader and
    // destroyed before the test looks at it. It is added to, not reset, so calls that share a
    // counter accumulate.
    NulTailSource(std::string head, uint64_t tail, size_t chunk, uint64_t* served)
        : head_(std::move(head)), left_(head_.size() + tail), chunk_(chunk), served_(served) {}
    size_t read(char* buffer, size_t size) override {
        // The minimum is taken in 64 bits, since the tail may be longer than a size_t can hold on
        // some platforms. The result never exceeds size, so the cast back loses nothing.
        const size_t n = static_cast<size_t>(std::min<uint64_t>({size, chunk_, left_}));
        // One read may straddle the head and the tail: a head of "1\n" in reads of 3 gives the two
        // characters and then one NUL.
        for (size_t k = 0; k < n; ++k)
            buffer[k] = pos_ + k < head_.size() ? head_[pos_ + k] : '\0';
        pos_ += n;
        left_ -= n;
        *served_ += n;
        return n;
    }

private:
    std::string head_;
    // Bytes still to serve, head and tail together; the tail is never held in memory.
    uint64_t left_;
    size_t chunk_;
    uint64_t pos_ = 0;
    uint64_t* served_;
};

// A NUL appears in a message as the four characters \x00, so ten of them fill the forty characters
// that a message shows.
std::string shownNuls(int count) {
    std::string shown;
    for (int k = 0; k < count; ++k)
        shown += "\\x00";
    return shown;
}

// Once a field is known to be malformed and the part the message repeats is
// read, the rest of the field makes no difference: it is not read.
TEST(FieldReader, AMalformedFieldIsNotReadToItsEnd) {
    const std::string message = "line 2: \"" + shownNuls(10) + "...\" is not a whole number";
    for (size_t chunk : {size_t{4096}, size_t{1} << 20}) {
        uint64_t served = 0;
        EXPECT_EQ(readFrom(std::make_unique<NulTailSource>("1\n", uint64_t{64} << 20, chunk, &served)).description,
                  message);
        // The bound allows one full read at the larger chunk size, yet is only a 64th of the tail,
        // so a reader that ran to the end of the field would far exceed it.
        EXPECT_LE(served, uint64_t{1} << 20) << "reads of " << chunk;
    }
    // A letter after the digits makes the field malformed just as well.
    uint64_t served = 0;
    // The three characters 12a and 37 of the letters z make up the forty shown. The NULs behind
    // the letters must not appear in the message.
    EXPECT_EQ(
        readFrom(std::make_unique<NulTailSource>("1\n12a" + std::string(100, 'z'), uint64_t{64} << 20, 4096, &served))
            .description,
        "line 2: \"12a" + std::string(37, 'z') + "...\" is not a whole number");
    // Checked before the two calls below, which add to the same counter.
    EXPECT_LE(served, uint64_t{1} << 20);
    // Junk found only past the shown part still cuts the text.
    EXPECT_EQ(readFrom(std::make_unique<NulTailSource>(std::string(45, '7') + "a 1", 0, 7, &served)).description,
              "line 1: \"" + std::string(40, '7') + "...\" is not a whole number");
    // Exactly the shown length, then the end: no "...".
    EXPECT_EQ(readFrom(std::make_unique<NulTailSource>("1\n", 10, 3, &served)).description,
              "line 2: \"" + shownNuls(10) + "\" is not a whole number");
}

// The same through a real file: "1", a line break and 20 GiB of NUL bytes
// in a sparse file that takes a few kilobytes on disk.
TEST(FieldReader, ASparseFileOfNulsFailsAtOnce) {
    const std::string path = testing::TempDir() + "pellmore-sparse-" + std::to_string(::getpid()) + ".dat";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("1\n", file);
        std::fclose(file);
    }
    // Extends the file past its two written bytes; the added range reads back as NULs without
    // being stored. The shift is done in 64 bits because 20 GiB overflows a 32-bit int.
    ASSERT_EQ(::truncate(path.c_str(), (int64_t{20} << 30) + 2), 0);
    // Wraps the real file source and counts what it delivers, so the test can tell an early stop
    // from a read of the whole file. The counter belongs to the test and outlives the source.
    struct Counting final : ByteSource {
        std::unique_ptr<ByteSource> inner;
        uint64_t* served;
        size_t read(char* buffer, size_t size) override {
            const size_t n = inner->read(buffer, size);
            *served += n;
            return n;
        }
    };
    uint64_t served = 0;
    auto source = std::make_unique<Counting>();
    source->inner = openFileSource(path);
    source->served = &served;
    EXPECT_EQ(readFrom(std::move(source)).description, "line 2: \"" + shownNuls(10) + "...\" is not a whole number");
    EXPECT_LE(served, uint64_t{1} << 20);
    std::remove(path.c_str());
}

TEST(FieldReader, ReadPastTheEndFailsAndNamesTheLine) {
    FieldReader reader(std::make_unique<ChunkSource>("1\n2\n\n", 3));
    EXPECT_EQ(reader.readInt32(), 1);
    EXPECT_EQ(reader.readInt32(), 2);
    try {
        (void)reader.readInt32();
        FAIL() << "a third field was read";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::PastEnd);
        EXPECT_EQ(e.description(), "line 4: input past end of file");
    }
    // The failed read leaves the reader at its end, and reading again throws again instead of
    // returning a stale value.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_THROW((void)reader.readInt32(), Error);
}

TEST(FieldReader, ReadsWithoutEndTestsSeeTheSameFields) {
    // In reads of 2 the text arrives as " 1", "0,", "\n-", "20", "\r\n" and "30". This splits the
    // first number and parts the second from its sign, and the last field is ended by the source
    // alone. With no end tests in between, readInt32 must skip the separators itself.
    FieldReader reader(std::make_unique<ChunkSource>(" 10,\n-20\r\n30", 2));
    EXPECT_EQ(reader.readInt32(), 10);
    EXPECT_EQ(reader.readInt32(), -20);
    EXPECT_EQ(reader.readInt32(), 30);
    EXPECT_TRUE(reader.atEnd());
}

TEST(FieldReader, ReadFailureOfTheSourceIsReported) {
    struct Broken final : ByteSource {
        size_t read(char*, size_t) override { throw Error(ErrorKind::FileAccess, "Device I/O error"); }
    };
    // Made outside the try, so an error thrown during construction would fail the test: the
    // source's failure is expected from the first use, not from making the reader.
    FieldReader reader(std::make_unique<Broken>());
    try {
        (void)reader.atEnd();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FileAccess);
    }
    // A sweep declines instead, for the passes to report it.
    FieldRecord record;
    EXPECT_FALSE(FieldReader(std::make_unique<Broken>()).readAll(record));
}

// A plain reading of the syntax, byte by byte, to hold the reader's fast path
// against on random texts: the fuzz targets' own reference parser.
Outcome reference(const std::string& text) {
    const reference::Expected expected = reference::parse(text);
    Outcome out;
    out.fields = expected.fields;
    if (expected.badField) {
        out.failed = true;
        // The one kind of failure expected here: readFrom tests for the end before it reads, so it
        // cannot run past it, and ChunkSource does not throw.
        out.kind = ErrorKind::BadField;
        out.description = *expected.badField;
    }
    return out;
}

TEST(FieldReader, AgreesWithAPlainReadingOnRandomTexts) {
    // The fixed seed gives the same texts on each run, so the round number in a failure message is
    // enough to find the text again.
    std::mt19937 random(12345);
    // The order matters, because the choice below goes by index: 4 to 6 are the blank, LF and CR
    // LF, and 13 to 25 are the longer numbers. A piece inserted or moved here shifts those ranges.
    // The NUL is built by count, since a literal "\0" would convert to an empty string.
    const std::string pieces[] = {
        "0",
        "7",
        "-",
        "+",
        " ",
        "\n",
        "\r\n",
        "\r",
        "\t",
        ",",
        "x",
        std::string(1, '\0'),
        "\xEF\xBB\xBF",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "12345678",
        "123456789",
        "1234567890",
        "4294967296",
        "00000000000",
        "99999999",
        "999999999",
        "9999999999",
        "99999999999",
    };
    const size_t pieceCount = std::size(pieces);
    for (int round = 0; round < 1000; ++round) {
        std::string text;
        // From 0 to 39 pieces, so the empty text can occur too.
        const int length = static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k) {
            // Mostly well-formed: separators and numbers, now and then junk.
            const size_t p =
                random() % 8 == 0 ? random() % pieceCount : (random() % 2 ? 4 + random() % 3 : 13 + random() % 13);
            // Pieces are joined with nothing between them, so neighbouring numbers merge into new
            // fields: 12345678 followed by 99999999 becomes a 16-digit field that is out of range.
            text += pieces[p];
        }
        const Outcome expected = reference(text);
        for (size_t chunk : {size_t{1}, size_t{3}, size_t{8}, size_t{1} << 20}) {
            // An assertion, unlike the checks in the Syntax test: the first disagreement ends the
            // test instead of being repeated for later rounds.
            ASSERT_EQ(readAll(text, chunk), expected) << "round " << round << ", reads of " << chunk;
            ASSERT_EQ(sweep(text, chunk), expected.failed ? std::nullopt : std::optional(expected.fields))
                << "round " << round << ", swept in reads of " << chunk;
        }
    }
}

TEST(FileTable, NumbersMustBeOpenAndInRange) {
    FileTable table;
    EXPECT_FALSE(table.isOpen(1));
    table.close(1);  // harmless when not open
    table.close(0);
    table.close(-5);
    table.close(100000);
    try {
        (void)table.atEnd(1);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FileAccess);
        EXPECT_EQ(e.description(), "Bad file name or number");
    }
    EXPECT_THROW((void)table.readInt32(1), Error);
    // Valid numbers run from 1 to kLastFileNumber; this and the next line try the nearest number
    // outside each end.
    EXPECT_THROW(table.open(0, std::make_unique<ChunkSource>("", 1)), Error);
    EXPECT_THROW(table.open(FileTable::kLastFileNumber + 1, std::make_unique<ChunkSource>("", 1)), Error);

    // Two numbers are open at once, at both ends of the range, so that the reads below can
    // alternate between them.
    table.open(1, std::make_unique<ChunkSource>("3 4", 1));
    table.open(FileTable::kLastFileNumber, std::make_unique<ChunkSource>("9", 1));
    EXPECT_TRUE(table.isOpen(1));
    try {
        table.open(1, std::make_unique<ChunkSource>("", 1));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), "File already open");
    }
    // Still 3: the refused second open left the first source in place. Reading 3, 9 and 4 in turn
    // shows that the two numbers keep separate positions.
    EXPECT_EQ(table.readInt32(1), 3);
    EXPECT_EQ(table.readInt32(FileTable::kLastFileNumber), 9);
    EXPECT_EQ(table.readInt32(1), 4);
    EXPECT_TRUE(table.atEnd(1));
    table.close(1);
    EXPECT_FALSE(table.isOpen(1));
    // After closing, the number fails just as one that was never opened.
    EXPECT_THROW((void)table.atEnd(1), Error);
    // Reopened, a number starts from the beginning of its new source.
    table.open(1, std::make_unique<ChunkSource>("5", 1));
    EXPECT_EQ(table.readInt32(1), 5);
}

}  // namespace
}  // namespace pellmore::platform
