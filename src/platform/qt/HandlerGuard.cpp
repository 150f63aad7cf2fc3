// SPDX-License-Identifier: MIT
#include "platform/qt/HandlerGuard.h"

#include <exception>

#include <QtGlobal>

namespace pellmore::platform::qt {

namespace {

// The box can itself fail by throwing, and an exception leaving this noexcept function would end
// the program, so the text then goes to the log.
void showFailure(Services& services, const char* description) noexcept {
    try {
        services.messageBox(description, MessageIcon::Critical, kMessageTitle);
    } catch (...) {
        qWarning("Pellmore: %s", description);  // not even the box could be shown
    }
}

}  // namespace

void runGuarded(Services& services, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& failure) {  // platform::Error included
        showFailure(services, failure.what());
    } catch (...) {
        // What is not derived from std::exception carries no text to show, hence the fixed one.
        showFailure(services, "Unexpected failure");
    }
}

}  // namespace pellmore::platform::qt
