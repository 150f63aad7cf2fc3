#include "platform/FieldReader.h"

#include <string>

#include "platform/Error.h"

namespace pellmore::platform {

namespace {

constexpr size_t kShownLength = 40;  // longest field text a message repeats

bool isSeparator(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// Printable ASCII as it is; any other byte as \xHH, so NULs and control
// bytes never reach a message box.
void appendShown(std::string& shown, int c) {
    if (c >= 0x20 && c < 0x7f) {
        shown += static_cast<char>(c);
        return;
    }
    static const char hex[] = "0123456789abcdef";
    shown += "\\x";
    shown += hex[(c >> 4) & 0xf];
    shown += hex[c & 0xf];
}

}  // namespace

FieldReader::FieldReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), buffer_(new char[kBufferSize]) {}

bool FieldReader::refill() {
    if (exhausted_)
        return false;
    pos_ = 0;
    end_ = source_->read(buffer_.get(), kBufferSize);
    if (end_ == 0) {
        exhausted_ = true;
        return false;
    }
    if (!started_) {
        started_ = true;
        // A byte-order mark is skipped when the first read holds all of it.
        if (end_ >= 3 && buffer_[0] == '\xEF' && buffer_[1] == '\xBB' && buffer_[2] == '\xBF')
            pos_ = 3;
        if (pos_ == end_)
            return refill();
    }
    return true;
}

void FieldReader::skipSeparators() {
    for (;;) {
        while (pos_ < end_) {
            char c = buffer_[pos_];
            if (!isSeparator(c))
                return;
            if (c == '\n')
                ++line_;
            ++pos_;
        }
        if (!refill())
            return;
    }
}

bool FieldReader::atEnd() {
    skipSeparators();
    return peek() < 0;
}

int32_t FieldReader::readInt32() {
    skipSeparators();
    int c = peek();
    if (c < 0)
        throw Error(ErrorKind::PastEnd, "line " + std::to_string(line_) + ": input past end of file");

    std::string shown;
    bool tooLong = false;
    auto take = [&] {
        if (shown.size() < kShownLength)
            appendShown(shown, c);
        else
            tooLong = true;
        ++pos_;
        c = peek();
    };

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        take();
    }
    // Accumulate the magnitude; past 2^31 only the fact that it is too
    // large matters, so a field of a million digits costs no more memory.
    int64_t magnitude = 0;
    bool digits = false, tooLarge = false, malformed = false;
    while (c >= 0 && !isSeparator(c)) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (!tooLarge) {
                magnitude = magnitude * 10 + (c - '0');
                tooLarge = magnitude > 2147483648LL;
            }
        } else {
            malformed = true;
        }
        take();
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
