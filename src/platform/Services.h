// SPDX-License-Identifier: MIT
// The platform services the program's logic uses, as one interface.
// platform/qt implements it for the real program; tests/support/ for the tests.
// Every operation reports a failure by throwing platform::Error.
#pragma once

#include <cstdint>
#include <string>

#include "platform/FieldRecord.h"

namespace pellmore::platform {

enum class MessageIcon { Critical, Warning };

// What a sweep of a whole file came to.
enum class Sweep { Whole, Declined, NotOffered };

// The title of every message box the program shows.
inline constexpr const char* kMessageTitle = "Pellmore";

class Services {
public:
    virtual ~Services() = default;

    // The folder that holds the program's executable, as text, with or
    // without a final separator.
    virtual std::string programFolder() = 0;
    // The separator the platform puts between a folder and a file name.
    virtual std::string pathSeparator() = 0;

    // Numbered sequential text input. openInput fails when the path cannot
    // be read as a file; atEndOfFile is true when no further field can be
    // read; readInt32 reads the next field or fails; closeFile is harmless
    // for a number that is not open.
    virtual void openInput(int fileNumber, const std::string& path) = 0;
    virtual bool atEndOfFile(int fileNumber) = 0;
    virtual int32_t readInt32(int fileNumber) = 0;
    virtual void closeFile(int fileNumber) = 0;
    // Every field from the read position to the end of an open file, in one
    // sweep, added to fields. Declined when the sweep meets anything out of
    // the ordinary (a field that fails, a read that fails); the file is then
    // to be closed and read field by field from a fresh open, whose reads
    // report what went wrong. A platform without the sweep reads nothing.
    virtual Sweep readAllInt32(int /*fileNumber*/, FieldRecord& /*fields*/) { return Sweep::NotOffered; }

    // A modal box with the text, the icon, an OK button and the title;
    // returns when the user has closed it.
    virtual void messageBox(const std::string& text, MessageIcon icon, const std::string& title) = 0;

    // Local seconds since midnight, with fraction.
    virtual float secondsSinceMidnight() = 0;

    // The plain-text clipboard.
    virtual void clearClipboard() = 0;
    virtual void setClipboardText(const std::string& text) = 0;

    // The screen's size in twips.
    virtual float screenWidthTwips() = 0;
    virtual float screenHeightTwips() = 0;
};

}  // namespace pellmore::platform
