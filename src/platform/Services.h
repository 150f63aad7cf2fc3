// SPDX-License-Identifier: MIT
// The platform services the program's logic uses, as one interface.
// platform/qt implements it for the real program; tests/support/ for the tests.
// Every operation reports a failure by throwing platform::Error.
#pragma once

#include <cstdint>
#include <string>

namespace pellmore::platform {

enum class MessageIcon { Critical, Warning };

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
