// SPDX-License-Identifier: MIT
#include "series/engine/Interruption.h"

#include <csignal>
#include <cstdlib>

namespace pellmore::series {

namespace {

volatile std::sig_atomic_t caught = 0;

void onSignal(int signal) { caught = signal; }

}  // namespace

void catchInterruptions() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    // No SA_RESTART: a wait for a worker returns at once with EINTR.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int interruption() { return caught; }

void endByInterruption() {
    const int signal = caught ? caught : SIGTERM;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace pellmore::series
