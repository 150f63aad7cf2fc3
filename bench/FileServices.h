// SPDX-License-Identifier: MIT
// The platform services of a benchmark: the real file system's text input,
// with the folder given by the caller, as the program's own services read it.
#pragma once

#include <string>

#include "platform/Error.h"
#include "platform/FileServices.h"

namespace pellmore::bench {

class FileServices : public platform::WindowlessServices {
public:
    explicit FileServices(std::string folder) : folder_(std::move(folder)) {}

    std::string programFolder() override { return folder_; }
    std::string pathSeparator() override { return "/"; }

    // Nothing here shows a window or keeps time.
    void messageBox(const std::string& text, platform::MessageIcon, const std::string&) override {
        throw platform::Error(platform::ErrorKind::Platform, text);
    }
    float secondsSinceMidnight() override { return 0.0f; }

private:
    std::string folder_;
};

}  // namespace pellmore::bench
