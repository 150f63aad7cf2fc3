// SPDX-License-Identifier: MIT
// The data-file syntax, read from a byte source.
#include "platform/FieldReader.h"

#include <bit>
#include <cstring>
#include <new>
#include <string>

#include "platform/Error.h"
#include "platform/ShownText.h"

namespace pellmore::platform {

namespace {

constexpr size_t kShownLength = 40;  // longest field text a message repeats

// What each byte is to the reader: part of a field, a separator, or one of
// the two separators that end a line. A line ends at LF, at CR, and once at
// CR LF.
enum ByteClass : unsigned char { kFieldByte = 0, kSeparator = 1, kLineFeed = 2, kCarriageReturn = 3 };

struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses() {
        of[static_cast<unsigned char>(' ')] = kSeparator;
        of[static_cast<unsigned char>('\t')] = kSeparator;
        of[static_cast<unsigned char>('\r')] = kCarriageReturn;
        of[static_cast<unsigned char>(',')] = kSeparator;
        of[static_cast<unsigned char>('\n')] = kLineFeed;
    }
};
constexpr ByteClasses kClasses;

[[gnu::always_inline]] inline unsigned char classOf(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }
inline unsigned digitOf(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// Eight bytes from p, the first in the lowest byte.
[[gnu::always_inline]] inline uint64_t load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    return w;
}

// How many of the eight bytes of w, from the first, are decimal digits. A
// byte is a digit when its high nibble is 3 and adding 6 leaves it so; a carry
// out of a non-digit byte only disturbs the bytes after it.
[[gnu::always_inline]] inline unsigned leadingDigits(uint64_t w) {
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u, kThrees = 0x3030303030303030u;
    const uint64_t notDigit = ((w & kHigh) ^ kThrees) | (((w + 0x0606060606060606u) & kHigh) ^ kThrees);
    return notDigit == 0 ? 8u : static_cast<unsigned>(__builtin_ctzll(notDigit)) / 8u;
}

// The value of the first n (1..8) digit bytes of w.
[[gnu::always_inline]] inline uint64_t digitsValue(uint64_t w, unsigned n) {
    w <<= 8 * (8 - n);  // the digits move to the top, zeros lead
    w = ((w & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
    w = ((w & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    return ((w & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
}

[[noreturn, gnu::cold, gnu::noinline]] void failPastEnd(int64_t line) {
    throw Error(ErrorKind::PastEnd, "line " + std::to_string(line) + ": input past end of file");
}

}  // namespace

FieldReader::FieldReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), buffer_(std::make_unique<char[]>(kBufferSize + kPadding)) {}

bool FieldReader::refill() {
    if (exhausted_)
        return false;
    char* const buffer = buffer_.get();
    size_t n = source_->read(buffer, kBufferSize);
    size_t skip = 0;
    if (!started_) {
        started_ = true;
        // A byte-order mark at the very start is skipped, however the reads
        // happen to split it.
        static constexpr char kMark[] = "\xEF\xBB\xBF";
        while (n > 0 && n < 3 && std::memcmp(buffer, kMark, n) == 0) {
            const size_t more = source_->read(buffer + n, kBufferSize - n);
            if (more == 0)
                break;
            n += more;
        }
        if (n >= 3 && std::memcmp(buffer, kMark, 3) == 0)
            skip = 3;
    }
    pos_ = buffer + skip;
    end_ = buffer + n;
    std::memset(buffer + n, 0, kPadding);
    if (n == 0) {
        exhausted_ = true;
        return false;
    }
    return pos_ != end_ || refill();
}

[[gnu::always_inline]] inline void FieldReader::skipSeparators() {
    for (;;) {
        const char* p = pos_;
        const char* const end = end_;
        int64_t line = line_;
        bool afterCr = afterCr_;
        unsigned char kind = kFieldByte;
        while (p != end && (kind = classOf(*p)) != kFieldByte) {
            // One more line at each CR, and at each LF but the one of a CR LF.
            const bool cr = kind == kCarriageReturn;
            line += cr | (kind == kLineFeed && !afterCr);
            afterCr = cr;
            ++p;
        }
        pos_ = p;
        line_ = line;
        afterCr_ = afterCr;
        if (p != end || !refill())
            return;
    }
}

bool FieldReader::atEnd() {
    skipSeparators();
    return pos_ == end_;
}

// The common field, a sign and at most ten digits that end at a separator
// inside the buffer, is taken here in two 8-byte steps; for anything else it
// takes nothing and is false, and readSlowly() reads the field from its
// first byte. The zero padding stops the digits at the end of the data.
[[gnu::always_inline]] inline bool FieldReader::takeCommonField(int32_t& value) {
    const char* p = pos_;
    const bool negative = *p == '-';
    if (negative || *p == '+')
        ++p;
    const uint64_t head = load8(p);
    unsigned count = leadingDigits(head);
    uint64_t magnitude;
    if (count < 8) {
        if (count == 0)
            return false;
        magnitude = digitsValue(head, count);
    } else {
        const uint64_t tail = load8(p + 8);
        const unsigned more = leadingDigits(tail);
        if (more > 2)
            return false;
        magnitude = digitsValue(head, 8);
        if (more != 0)
            magnitude = magnitude * (more == 1 ? 10 : 100) + digitsValue(tail, more);
        count += more;
    }
    p += count;
    const unsigned char after = p < end_ ? classOf(*p) : static_cast<unsigned char>(kFieldByte);
    if (after == kFieldByte || magnitude > 2147483647u + static_cast<uint64_t>(negative))
        return false;
    // The separator that ends the field is taken too, as the next skip would.
    pos_ = p + 1;
    line_ += after >> 1;  // LF or CR, each after a digit
    afterCr_ = after == kCarriageReturn;
    value = static_cast<int32_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

int32_t FieldReader::readInt32() {
    skipSeparators();
    if (pos_ == end_)
        failPastEnd(line_);
    int32_t value;
    return takeCommonField(value) ? value : readSlowly();
}

bool FieldReader::readAll(FieldRecord& fields) {
    try {
        for (;;) {
            skipSeparators();
            if (pos_ == end_)
                return true;
            int32_t value;
            if (!takeCommonField(value))
                value = readSlowly();
            if (fields.size() == kMaxFields || !fields.append(value))
                return false;
        }
    } catch (const Error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// A field byte by byte, across refills: one that runs into the end of the
// buffer, is malformed or is out of range.
int32_t FieldReader::readSlowly() {
    afterCr_ = false;
    std::string shown;
    bool tooLong = false;
    bool more = pos_ != end_;
    auto take = [&] {
        if (shown.size() < kShownLength)
            appendShownByte(shown, static_cast<unsigned char>(*pos_));
        else
            tooLong = true;
        ++pos_;
        more = pos_ != end_ || refill();
    };

    bool negative = false;
    if (*pos_ == '+' || *pos_ == '-') {
        negative = *pos_ == '-';
        take();
    }
    // Past 2^31 only the fact that it is too large matters, so a field of a
    // million digits costs no more memory.
    int64_t magnitude = 0;
    bool digits = false, tooLarge = false, malformed = false;
    while (more && classOf(*pos_) == kFieldByte) {
        const unsigned d = digitOf(*pos_);
        if (d <= 9) {
            digits = true;
            if (!tooLarge) {
                magnitude = magnitude * 10 + d;
                tooLarge = magnitude > 2147483648LL;
            }
        } else {
            malformed = true;
        }
        take();
        // The rest of a malformed field changes neither the message nor the
        // outcome, so once the shown part is read it is left unread: a field
        // of gigabytes fails at once.
        if (malformed && shown.size() >= kShownLength) {
            tooLong = tooLong || (more && classOf(*pos_) == kFieldByte);
            break;
        }
    }
    if (malformed || !digits)
        failField(shown, tooLong, "is not a whole number");
    if (tooLarge || (!negative && magnitude == 2147483648LL))
        failField(shown, tooLong, "is outside the range of 32-bit whole numbers");
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

void FieldReader::failField(const std::string& shown, bool tooLong, const char* why) const {
    throw Error(ErrorKind::BadField,
                "line " + std::to_string(line_) + ": \"" + shown + (tooLong ? "..." : "") + "\" " + why);
}

}  // namespace pellmore::platform
