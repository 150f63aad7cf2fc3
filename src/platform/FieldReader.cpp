// SPDX-License-Identifier: MIT
#include "platform/FieldReader.h"

#include <bit>
#include <cstring>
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

FieldReader::FieldReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) { startReading(); }

FieldReader::FieldReader(std::unique_ptr<ByteSource> source, FinishedPass earlier)
    : source_(std::move(source)), mode_(Mode::Undecided), replay_(std::move(earlier)) {}

void FieldReader::startReading() {
    buffer_ = std::make_unique<char[]>(kBufferSize + kPadding);
    startIdentity_ = source_->identity();
    recording_ = startIdentity_.has_value();
    mode_ = Mode::Read;
}

// Decided at the first end test or read, not at the open, so that a file
// changed after it was opened is read as it now is.
bool FieldReader::replays() {
    if (mode_ == Mode::Undecided) {
        if (source_->identity() == replay_->identity) {
            mode_ = Mode::Replay;
        } else {
            replay_.reset();
            startReading();
        }
    }
    return mode_ == Mode::Replay;
}

std::optional<FinishedPass> FieldReader::takeFinishedPass() noexcept {
    if (!recording_ || !reachedEnd_)
        return std::nullopt;
    recording_ = false;
    std::optional<SourceIdentity> now;
    try {
        now = source_->identity();
    } catch (...) {
        return std::nullopt;
    }
    if (!now || now != startIdentity_)
        return std::nullopt;
    return FinishedPass{*now, std::move(record_), line_};
}

int32_t FieldReader::replayNext() {
    if (next_ == replay_->fields.size())
        failPastEnd(replay_->lastLine);
    return replay_->fields[next_++];
}

size_t FieldReader::readSource(char* into, size_t size) {
    try {
        return source_->read(into, size);
    } catch (...) {
        recording_ = false;  // a pass that failed is no record of the file
        throw;
    }
}

bool FieldReader::refill() {
    if (exhausted_)
        return false;
    char* const buffer = buffer_.get();
    size_t n = readSource(buffer, kBufferSize);
    size_t skip = 0;
    if (!started_) {
        started_ = true;
        // A byte-order mark at the very start is skipped, however the reads
        // happen to split it.
        static constexpr char kMark[] = "\xEF\xBB\xBF";
        while (n > 0 && n < 3 && std::memcmp(buffer, kMark, n) == 0) {
            const size_t more = readSource(buffer + n, kBufferSize - n);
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
    if (mode_ != Mode::Read && replays())
        return next_ == replay_->fields.size();
    skipSeparators();
    const bool end = pos_ == end_;
    reachedEnd_ = reachedEnd_ || end;
    return end;
}

// The common field, a sign and at most ten digits that end at a separator
// inside the buffer, is taken here in two 8-byte steps; anything else is left
// to readSlowly(), which reads it again from its first byte. The zero
// padding stops the digits at the end of the data.
int32_t FieldReader::readInt32() {
    if (mode_ != Mode::Read && replays())
        return replayNext();
    skipSeparators();
    const char* p = pos_;
    if (p == end_) {
        recording_ = false;
        failPastEnd(line_);
    }
    const bool negative = *p == '-';
    if (negative || *p == '+')
        ++p;
    const uint64_t head = load8(p);
    unsigned count = leadingDigits(head);
    uint64_t magnitude;
    if (count < 8) {
        if (count == 0)
            return readSlowly();
        magnitude = digitsValue(head, count);
    } else {
        const uint64_t tail = load8(p + 8);
        const unsigned more = leadingDigits(tail);
        if (more > 2)
            return readSlowly();
        magnitude = digitsValue(head, 8);
        if (more != 0)
            magnitude = magnitude * (more == 1 ? 10 : 100) + digitsValue(tail, more);
        count += more;
    }
    p += count;
    const unsigned char after = p < end_ ? classOf(*p) : static_cast<unsigned char>(kFieldByte);
    if (after == kFieldByte || magnitude > 2147483647u + static_cast<uint64_t>(negative))
        return readSlowly();
    // The separator that ends the field is taken too, as the next skip would.
    pos_ = p + 1;
    line_ += after >> 1;  // LF or CR, each after a digit
    afterCr_ = after == kCarriageReturn;
    return recorded(static_cast<int32_t>(negative ? 0 - magnitude : magnitude));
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
    return recorded(static_cast<int32_t>(negative ? -magnitude : magnitude));
}

void FieldReader::failField(const std::string& shown, bool tooLong, const char* why) {
    recording_ = false;
    throw Error(ErrorKind::BadField,
                "line " + std::to_string(line_) + ": \"" + shown + (tooLong ? "..." : "") + "\" " + why);
}

}  // namespace pellmore::platform
