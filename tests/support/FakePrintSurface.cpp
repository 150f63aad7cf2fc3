// SPDX-License-Identifier: MIT
#include "support/FakePrintSurface.h"

namespace pellmore::fakes {

// Records each printed line with the position where it began, then returns x to 0 and moves y down
// by lineHeight; clear empties the record.
std::string PrintedLine::text() const {
    std::string joined;
    for (const std::string& item : items)
        joined += item;
    return joined;
}

void FakePrintSurface::clear() {
    ++clears;
    lines.clear();
    x_ = 0;
    y_ = 0;
}

void FakePrintSurface::printLine(const std::vector<std::string>& items) {
    lines.push_back({x_, y_, items});
    x_ = 0;
    y_ += lineHeight;
}

}  // namespace pellmore::fakes
