// SPDX-License-Identifier: MIT
// "Read about it" and the information window's layout arithmetic and printed
// lines.
#include "run/InfoRules.h"

#include <string>

#include "platform/FloatCheck.h"
#include "sort/Catalogue.h"

namespace pellmore::run {

using platform::checkedDiv;
using platform::checkedMul;
using platform::checkedSub;

// True tells the caller to stop; the comparison is with the "none chosen" code alone, so other
// values pass.
bool refuseReadWithoutSortType(int16_t sortType, platform::Services& services, platform::Control& firstSortOption) {
    if (sortType != sort::kNoSortType)
        return false;
    services.messageBox("Please select a Sort Type before clicking 'Read about it'", platform::MessageIcon::Warning,
                        platform::kMessageTitle);
    firstSortOption.setFocus();
    return true;
}

// A screen of 15360 twips and a window of 8000 give 3680.
float centredEdge(float screenExtent, float outerSize) { return checkedDiv(checkedSub(screenExtent, outerSize), 2.0f); }

// An outer width of 8000 and a button of 1200 give 6300, leaving the margin of 500 on the right.
float closeButtonLeft(float outerWidth, float buttonWidth) {
    return checkedSub(checkedSub(outerWidth, buttonWidth), kInfoMargin);
}

void startInfoSurface(platform::PrintSurface& surface) {
    // Clearing comes first because QtPrintSurface::clear() puts the position back to 0, 0.
    surface.clear();
    surface.setCurrentX(kInfoMargin);
    surface.setCurrentY(checkedMul(2.0f, surface.textHeight("H")));
}

void printInfoLines(platform::PrintSurface& surface, std::string_view sn, std::string_view ncl, std::string_view nv) {
    const auto line = [&surface](std::initializer_list<std::string_view> items) {
        // Set again for each line, since printLine returns x to 0; y is left alone because
        // printLine moves it down itself.
        surface.setCurrentX(kInfoMargin);
        surface.printLine(std::vector<std::string>(items.begin(), items.end()));
    };
    line({sn});
    line({"This algorithm uses ", ncl, " lines of VB code"});
    line({"and ", nv});
    line({"to sort the array."});
}

}  // namespace pellmore::run
