// SPDX-License-Identifier: MIT
#include "support/FakeServices.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace pellmore::fakes {

namespace {

// Owns a copy of the file's bytes, so a source already open keeps its content when a test changes
// the files map.
class MemorySource final : public platform::ByteSource {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
    size_t read(char* buffer, size_t size) override {
        // pos_ never passes the size, so the subtraction cannot wrap. Ten bytes read four at a
        // time give 4, 4, 2 and then 0 at the end.
        size_t n = std::min(size, bytes_.size() - pos_);
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    std::string bytes_;
    size_t pos_ = 0;
};

}  // namespace

// The entry stays in the map after the throw, so the operation keeps failing until the test erases
// it.
void FakeServices::maybeFail(const std::string& operation) const {
    auto it = failures.find(operation);
    if (it != failures.end())
        throw it->second;
}

std::string FakeServices::programFolder() {
    maybeFail("programFolder");
    return folder;
}

void FakeServices::logFile(const char* operation, int fileNumber) {
    fileLog.push_back(std::string(operation) + " " + std::to_string(fileNumber));
}

std::unique_ptr<platform::ByteSource> FakeServices::openSource(const std::string& path) {
    // Folders are checked first: a path listed both here and in files fails with FileAccess.
    if (std::find(folders.begin(), folders.end(), path) != folders.end())
        throw platform::Error(platform::ErrorKind::FileAccess, "Path/File access error: the name is not a file");
    auto it = files.find(path);
    if (it == files.end())
        throw platform::Error(platform::ErrorKind::FileNotFound, "File not found");
    return std::make_unique<MemorySource>(it->second);
}

void FakeServices::openInput(int fileNumber, const std::string& path) {
    maybeFail("openInput");
    // Recorded before openSource can throw, so an attempt on a missing file still shows in
    // openedPaths and fileLog, while a failure set by name leaves no trace in either.
    openedPaths.push_back(path);
    logFile("open", fileNumber);
    table_.open(fileNumber, openSource(path));
    if (onOpen)
        onOpen();
}

bool FakeServices::atEndOfFile(int fileNumber) {
    maybeFail("atEndOfFile");
    ++eofCalls;
    logFile("eof", fileNumber);
    return table_.atEnd(fileNumber);
}

int32_t FakeServices::readInt32(int fileNumber) {
    maybeFail("readInt32");
    ++readCalls;
    logFile("read", fileNumber);
    return table_.readInt32(fileNumber);
}

platform::Sweep FakeServices::readAllInt32(int fileNumber, platform::FieldRecord& fields) {
    // Comes before maybeFail, so with sweeps off a failure set for readAllInt32 has no effect and
    // nothing is logged.
    if (!sweeps)
        return platform::Sweep::NotOffered;
    maybeFail("readAllInt32");
    logFile("sweep", fileNumber);
    return table_.readAll(fileNumber, fields) ? platform::Sweep::Whole : platform::Sweep::Declined;
}

// Does not consult failures, so an entry named "closeFile" changes nothing.
void FakeServices::closeFile(int fileNumber) {
    logFile("close", fileNumber);
    table_.close(fileNumber);
}

void FakeServices::messageBox(const std::string& text, platform::MessageIcon icon, const std::string& title) {
    maybeFail("messageBox");
    // Stored before the callback runs, so the callback already finds this box in boxes.
    boxes.push_back({text, icon, title});
    if (onMessageBox)
        onMessageBox(boxes.back());
}

float FakeServices::secondsSinceMidnight() {
    maybeFail("secondsSinceMidnight");
    if (onClock)
        onClock();
    ++clockCalls;
    if (clockReadings.empty())
        return 0.0f;
    // clockCalls already counts this call, hence the minus one. With readings 10 and 10.5, the
    // third call takes index min(2, 1) and gives 10.5 again.
    return clockReadings[std::min(static_cast<size_t>(clockCalls - 1), clockReadings.size() - 1)];
}

void FakeServices::clearClipboard() {
    maybeFail("clearClipboard");
    // Leaves no value at all, which a test can tell apart from empty text.
    clipboard.reset();
    clipboardLog.emplace_back("clear");
}

void FakeServices::setClipboardText(const std::string& text) {
    maybeFail("setClipboardText");
    clipboard = text;
    clipboardLog.push_back("set:" + text);
}

float FakeServices::screenWidthTwips() {
    maybeFail("screenWidthTwips");
    return screenWidth;
}

float FakeServices::screenHeightTwips() {
    maybeFail("screenHeightTwips");
    return screenHeight;
}

}  // namespace pellmore::fakes
