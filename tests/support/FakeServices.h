// SPDX-License-Identifier: MIT
// An in-memory stand-in for the platform services: files served from a map,
// message boxes, clipboard and clock recorded or set by the test, and any
// operation made to fail on demand.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/Error.h"
#include "platform/FileTable.h"
#include "platform/Services.h"

namespace pellmore::fakes {

struct RecordedBox {
    std::string text;
    platform::MessageIcon icon;
    std::string title;
};

class FakeServices : public platform::Services {
public:
    // The folder and the files the fake serves (full path -> bytes).
    std::string folder = "/opt/pellmore";
    std::map<std::string, std::string> files;
    // Paths that exist but are folders.
    std::vector<std::string> folders;

    // Name of an operation ("openInput", "readInt32", "secondsSinceMidnight",
    // ...) -> the error it throws from now on.
    std::map<std::string, platform::Error> failures;

    std::vector<RecordedBox> boxes;
    // Runs inside messageBox, before it returns (as a modal box would).
    std::function<void(const RecordedBox&)> onMessageBox;

    // Clock readings handed out in turn; the last one repeats (0 when none).
    std::vector<float> clockReadings{0.0f};
    int clockCalls = 0;
    std::function<void()> onClock;  // runs at each reading, before it is taken

    std::optional<std::string> clipboard = std::string("earlier contents");
    std::vector<std::string> clipboardLog;  // "clear" and "set:<text>" in order

    float screenWidth = 1280 * 15.0f;
    float screenHeight = 1024 * 15.0f;

    std::vector<std::string> openedPaths;  // every openInput path, in order
    int readCalls = 0;
    int eofCalls = 0;
    // Every file operation in order: "open 1", "eof 1", "read 1", "sweep 1",
    // "close 1".
    std::vector<std::string> fileLog;

    // Whether readAllInt32 sweeps a file, as the real platform does; by
    // default it is not offered, and the loader reads in its two passes.
    bool sweeps = false;

    // Runs after each successful open; lets a test change a file between
    // the passes.
    std::function<void()> onOpen;

    void addDataFile(const std::string& content) { files[folder + "/Pellmore.dat"] = content; }
    bool isOpen(int fileNumber) const { return table_.isOpen(fileNumber); }

    std::string programFolder() override;
    std::string pathSeparator() override { return "/"; }
    void openInput(int fileNumber, const std::string& path) override;
    bool atEndOfFile(int fileNumber) override;
    int32_t readInt32(int fileNumber) override;
    platform::Sweep readAllInt32(int fileNumber, platform::FieldRecord& fields) override;
    void closeFile(int fileNumber) override;
    void messageBox(const std::string& text, platform::MessageIcon icon, const std::string& title) override;
    float secondsSinceMidnight() override;
    void clearClipboard() override;
    void setClipboardText(const std::string& text) override;
    float screenWidthTwips() override;
    float screenHeightTwips() override;

protected:
    // The bytes behind a path that openInput opens; throws as the platform
    // does for a folder or a missing file. A test double for real files
    // overrides it with platform::openFileSource.
    virtual std::unique_ptr<platform::ByteSource> openSource(const std::string& path);

private:
    void maybeFail(const std::string& operation) const;
    void logFile(const char* operation, int fileNumber);
    platform::FileTable table_;
};

}  // namespace pellmore::fakes
