// SPDX-License-Identifier: MIT
// What the information window and "Read about it" do, apart from Qt: the
// refusal, the layout arithmetic of fmInfo's Form_Load and the four printed
// lines. All layout values are twips held as floats.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Services.h"

namespace pellmore::run {

inline constexpr float kInfoOuterWidth = 8000;
inline constexpr float kInfoOuterHeight = 6000;
inline constexpr float kInfoMargin = 500;  // left of every line, and right of btnClose

// Refuses "Read about it" while no sort type is chosen: shows the warning and,
// once it is closed, moves the focus to the first sort option. True when it
// refused.
bool refuseReadWithoutSortType(int16_t sortType, platform::Services& services, platform::Control& firstSortOption);

// The left or top edge that centres a window of the given outer size on a
// screen extent: (screen - size) / 2, negative when the screen is smaller.
float centredEdge(float screenExtent, float outerSize);

// btnClose's left edge: the window's outer width less the button and margin.
float closeButtonLeft(float outerWidth, float buttonWidth);

// Clears the surface and puts the print position where the first line goes:
// x at the margin, y two line heights (of "H") down.
void startInfoSurface(platform::PrintSurface& surface);

// Prints one algorithm's four lines at the print position, each from the
// margin.
void printInfoLines(platform::PrintSurface& surface, std::string_view sn, std::string_view ncl, std::string_view nv);

}  // namespace pellmore::run
