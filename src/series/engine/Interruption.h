// SPDX-License-Identifier: MIT
// Ctrl-C, SIGTERM and SIGHUP during a series: the tool stops its workers, reports
// what it measured and only then ends, by the same signal. A second signal
// ends it at once.
#pragma once

namespace pellmore::series {

// Thrown where the tool waits for a worker once a signal has come.
struct Interrupted {};

// Catches SIGINT, SIGTERM and SIGHUP (a closed terminal) from now on, once
// each.
void catchInterruptions();

// The signal that came, or 0.
int interruption();

// Ends the process by the signal that came, as if it had not been caught.
[[noreturn]] void endByInterruption();

}  // namespace pellmore::series
