// SPDX-License-Identifier: MIT
// The count text's tests and the sort type's, and the count rule the series
// tool shares.
#include "run/Validation.h"

#include <utility>

#include "platform/FloatCheck.h"
#include "platform/Numbers.h"
#include "run/TextShape.h"
#include "sort/Catalogue.h"

namespace pellmore::run {

std::optional<int32_t> countOfText(std::string_view countText) {
    const TextShape shape = shapeOf(countText);
    const bool tooLong = shape.length > 10;
    // A ten-character text passes only when the code of its first character is no higher than that
    // of '1': "1999999999" goes on to the conversion, while "2000000000" is refused although it
    // would fit int32. Spaces and signs count towards the length too.
    const bool tenFromTwo = shape.length == 10 && shape.first > static_cast<uint32_t>('1');
    if (tooLong || tenFromTwo)
        return std::nullopt;
    return platform::roundToInt32(platform::leadingValue(countText));
}

RunRequest validateCount(std::optional<int32_t> N, int32_t DataCount) {
    // The empty optional is tested first because the later tests dereference it. With a DataCount
    // of 0 no count passes, since even 1 is above it.
    if (!N || *N < 1 || *N > DataCount)
        return {Refusal::Range, 0};
    return {Refusal::None, *N};
}

RunRequest validateCount(std::string_view countText, int32_t DataCount) {
    return validateCount(countOfText(countText), DataCount);
}

GivenCount readCount(std::string text) {
    // The count is read before the text is moved into the result; the other way round, the
    // conversion would see a moved-from string.
    const std::optional<int32_t> N = countOfText(text);
    return {std::move(text), N};
}

RunRequest validateRequest(std::string_view countText, int32_t DataCount, int16_t SortType) {
    const RunRequest counted = validateCount(countText, DataCount);
    if (counted.refusal != Refusal::None)
        return counted;
    // Must come before the limit test: routineCanSort looks up the catalogue row of SortType, and
    // "none chosen" has no row.
    if (SortType == sort::kNoSortType)
        return {Refusal::NoSortType, 0};
    if (!routineCanSort(SortType, counted.N))
        return {Refusal::TooMany, 0};
    return counted;
}

bool routineCanSort(int16_t SortType, int32_t N) { return N <= sort::catalogueRow(SortType).maxCount; }

std::string tooManyMessage(int16_t SortType) {
    const sort::CatalogueRow& row = sort::catalogueRow(SortType);
    return std::string(row.name) + " can sort at most " + platform::decimalText(row.maxCount) +
           " integers. Please enter a smaller number.";
}

}  // namespace pellmore::run
