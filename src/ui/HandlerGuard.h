// SPDX-License-Identifier: MIT
// The edge of every event handler: an exception must never cross the Qt
// event loop, so one that escapes a handler is shown in a critical box and
// the program goes on.
#pragma once

#include <functional>

#include "platform/Services.h"

namespace pellmore::ui {

void runGuarded(platform::Services& services, const std::function<void()>& handler) noexcept;

}  // namespace pellmore::ui
