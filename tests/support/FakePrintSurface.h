// SPDX-License-Identifier: MIT
// A print surface that records what is printed where, in twips, with a line
// height the test sets.
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"

namespace pellmore::fakes {

struct PrintedLine {
    float x, y;  // the print position when the line began
    std::vector<std::string> items;
    std::string text() const;  // the items joined as drawn, one after the other
};

class FakePrintSurface : public platform::PrintSurface {
public:
    float lineHeight = 240;

    std::vector<PrintedLine> lines;  // since the last clear
    int clears = 0;

    void clear() override;
    float currentX() const override { return x_; }
    float currentY() const override { return y_; }
    void setCurrentX(float x) override { x_ = x; }
    void setCurrentY(float y) override { y_ = y; }
    float textHeight(const std::string&) const override { return lineHeight; }
    void printLine(const std::vector<std::string>& items) override;

private:
    float x_ = 0, y_ = 0;
};

}  // namespace pellmore::fakes
