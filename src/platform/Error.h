// SPDX-License-Identifier: MIT
// The one error type of the program: a failed platform operation or a failed
// run-time check throws it, and a trap is a try/catch of this type.
#pragma once

#include <stdexcept>
#include <string>

namespace pellmore::platform {

enum class ErrorKind {
    FileNotFound,   // the path names nothing
    FileAccess,     // it exists but cannot be opened or read as a file
    BadField,       // a field of the data file is not a 32-bit whole number
    PastEnd,        // a read after the last field
    Overflow,       // 32-bit integer overflow or an out-of-range conversion
    Subscript,      // an array index outside the array's bounds
    FloatingPoint,  // invalid operation, division by zero or overflow
    OutOfMemory,    // an array could not be allocated
    Platform,       // any other failure of a platform service
};

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}

    ErrorKind kind() const noexcept { return kind_; }
    std::string description() const { return what(); }

private:
    ErrorKind kind_;
};

// Cold, out-of-line raisers for the run-time checks, so the checked fast
// path stays a compare and a never-taken branch.
[[noreturn, gnu::cold, gnu::noinline]] void raiseOverflow();
[[noreturn, gnu::cold, gnu::noinline]] void raiseSubscript();
[[noreturn, gnu::cold, gnu::noinline]] void raiseFloatingPoint();
[[noreturn, gnu::cold, gnu::noinline]] void raiseOutOfMemory();

// The error raiseOutOfMemory() throws, for a trap that meets std::bad_alloc.
[[gnu::cold]] Error outOfMemoryError();

}  // namespace pellmore::platform
