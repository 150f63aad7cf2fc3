// SPDX-License-Identifier: MIT
// The starting arrangement and the preview texts.
#include "run/Arrangement.h"

#include "platform/CheckedInt.h"
#include "platform/Numbers.h"
#include "run/Pattern.h"

namespace pellmore::run {

using platform::checkedAdd;
using platform::checkedSub;

void appendPreviewValue(platform::TextBox& box, const platform::CheckedArray& SortValues, int32_t i) {
    std::string text = box.text();
    if (i > 1)
        text += ", ";
    text += platform::decimalText(SortValues(i));
    // Since the text only grows, QtMultiLineBox::setText inserts just the new end.
    box.setText(text);
}

void showPreview(platform::TextBox& box, const platform::CheckedArray& SortValues, int32_t N) {
    box.setText("");
    // N = 250 shows 100 values and N = 3 shows three; with N at 0 or below the loop does not run
    // and the box stays empty.
    const int32_t k = N > kPreviewCount ? kPreviewCount : N;
    for (int32_t i = 1; i <= k; i = checkedAdd(i, 1))
        appendPreviewValue(box, SortValues, i);
}

int32_t startingValue(int32_t i, int32_t N, int16_t StartOrder, const data::DataSet& dataSet) {
    switch (StartOrder) {
    case kAscendingOrder:
        return i;
    case kDescendingOrder:
        // For N = 5 this gives 4, 3, 2, 1, 0, so it is not the ascending 1 to 5 reversed.
        return checkedSub(N, i);
    default:  // random order: the data file's own order
        return dataSet.DataValues(i);
    }
}

void fillArrangement(platform::CheckedArray& SortValues, int32_t N, int16_t StartOrder, const data::DataSet& dataSet) {
    // Patterns are tested first, because startingValue would take their codes for the data file's
    // order.
    if (isPattern(StartOrder)) {
        fillPattern(SortValues, N, StartOrder);
        return;
    }
    const int32_t last = N;
    for (int32_t i = 1; i <= last; i = checkedAdd(i, 1))
        SortValues(i) = startingValue(i, N, StartOrder, dataSet);
}

void fillStartingArrangement(platform::CheckedArray& SortValues, int32_t N, int16_t StartOrder,
                             const data::DataSet& dataSet, platform::TextBox& tbBefore) {
    tbBefore.setText("");
    const int32_t last = N;
    for (int32_t i = 1; i <= last; i = checkedAdd(i, 1)) {
        // The value is stored before the preview, which reads it back from SortValues. Pattern
        // codes are not tested in this loop.
        SortValues(i) = startingValue(i, N, StartOrder, dataSet);
        if (i <= kPreviewCount)
            appendPreviewValue(tbBefore, SortValues, i);
    }
}

}  // namespace pellmore::run
