// SPDX-License-Identifier: MIT
// The edge of every handler: no exception crosses the event loop.
#include "ui/HandlerGuard.h"

#include <exception>

#include <QtGlobal>

namespace pellmore::ui {

namespace {

void showFailure(platform::Services& services, const char* description) noexcept {
    // Both callers are catch blocks of a noexcept function, so an exception leaving here would end
    // the program through std::terminate.
    try {
        services.messageBox(description, platform::MessageIcon::Critical, platform::kMessageTitle);
    } catch (...) {
        qWarning("Pellmore: %s", description);  // not even the box could be shown
    }
}

}  // namespace

void runGuarded(platform::Services& services, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& failure) {  // platform::Error included
        // The text belongs to failure, which lives until this catch block ends.
        showFailure(services, failure.what());
    } catch (...) {
        // Types outside std::exception offer no what(), hence the fixed text.
        showFailure(services, "Unexpected failure");
    }
}

}  // namespace pellmore::ui
