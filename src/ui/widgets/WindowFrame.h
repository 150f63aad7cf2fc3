// SPDX-License-Identifier: MIT
// What a window manager's frame adds around a top-level window's client
// area, as the window system has it now.
#pragma once

#include <optional>

#include <QMargins>

class QWidget;

namespace pellmore::ui::widgets {

// The frame's margins, or none while the window has no frame known yet. On
// X11 they are read from the window manager's _NET_FRAME_EXTENTS each time:
// Qt keeps its first account of the frame, which it may take before the
// window manager has framed the window. Elsewhere they are Qt's.
std::optional<QMargins> frameMargins(const QWidget* window);

}  // namespace pellmore::ui::widgets
