#include "run/Validation.h"

#include "platform/FloatCheck.h"
#include "platform/Numbers.h"
#include "sort/Catalogue.h"

namespace pellmore::run {

namespace {

// Length in characters as the window system counts them (UTF-16 units, so
// a character outside the basic plane counts twice), and the code of the
// first character. Bytes that are not valid UTF-8 count one each.
struct TextShape {
    int64_t length = 0;
    uint32_t first = 0;
};

TextShape shapeOf(std::string_view text) {
    TextShape shape;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (extra != 0 && i + extra >= text.size())
            extra = 0;  // a sequence cut short counts as single bytes
        uint32_t code = extra == 0 ? b : b & (0x3Fu >> extra);
        for (size_t k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        if (shape.length == 0)
            shape.first = code;
        shape.length += code >= 0x10000 ? 2 : 1;
        i += extra + 1;
    }
    return shape;
}

}  // namespace

RunRequest validateRequest(std::string_view countText, int32_t DataCount, int16_t SortType) {
    const TextShape shape = shapeOf(countText);
    const bool tooLong = shape.length > 10;
    const bool tenFromTwo = shape.length == 10 && shape.first > static_cast<uint32_t>('1');
    if (tooLong || tenFromTwo)
        return {Refusal::Range, 0};

    const auto N = platform::roundToInt32(platform::leadingValue(countText));
    if (!N || *N < 1 || *N > DataCount)
        return {Refusal::Range, 0};

    if (SortType == sort::kNoSortType)
        return {Refusal::NoSortType, 0};
    return {Refusal::None, *N};
}

}  // namespace pellmore::run
