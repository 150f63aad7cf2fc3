// SPDX-License-Identifier: MIT
// The one exception type, with a kind and a description.
#include "platform/Error.h"

namespace pellmore::platform {

// Each raiser throws an Error pairing a kind with fixed text; raiseOutOfMemory() takes its object
// from outOfMemoryError(), so thrown and trapped memory failures read alike.
void raiseOverflow() { throw Error(ErrorKind::Overflow, "Overflow"); }
void raiseSubscript() { throw Error(ErrorKind::Subscript, "Subscript out of range"); }
void raiseFloatingPoint() { throw Error(ErrorKind::FloatingPoint, "Floating-point error"); }
void raiseOutOfMemory() { throw outOfMemoryError(); }
Error outOfMemoryError() { return Error(ErrorKind::OutOfMemory, "Out of memory"); }

}  // namespace pellmore::platform
