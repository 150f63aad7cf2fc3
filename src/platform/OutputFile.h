// SPDX-License-Identifier: MIT
// The files the tools and the watch window write, written so that nothing
// that was there is lost: a new file beside the target, renamed over it only
// when whole; a target that is not a regular file (a folder, a FIFO, a
// device, a socket) refused before anything is opened; and outputs told
// apart from the files a run reads and from each other by device and inode.
// No Qt: the window uses it from its saving thread.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pellmore::platform {

// Why a file cannot be written; what() is the reason alone (for example
// "No space left on device"), the caller names the file.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "it is a folder", "it is a named pipe, not a regular file", ...: why a
// file of that mode (st_mode) is no regular file.
std::string notRegularReason(unsigned mode);

// Why path cannot take a new file, found without opening it (an open of a
// FIFO waits for a reader): it is a folder or not a regular file, a link to
// nothing, or its folder takes no new file. Empty when it can.
std::string outputRefusal(const std::string& path);

// A file a run names, by the role it plays ("the data file", "--save") and
// the path given.
struct NamedFile {
    std::string role;
    std::string path;
};

// Standard output as a path, for the outputs of firstClash.
inline constexpr const char* kStandardOutputPath = "/dev/stdout";

// The first clash among the files of a run: an output that is one of the
// inputs, another output, or standard output when that is a regular file.
// Existing files are told apart by device and inode, so links and other
// spellings of one file are caught; new names by their whole path. The text
// names both, e.g. "--save 'a.json' is the data file 'v.dat'"; empty when
// none clash.
std::string firstClash(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs,
                       bool withStandardOutput = true);

// A file written whole or not at all. The writing goes to a new file in the
// target's folder (where a link at the target points), which commit()
// renames over the target; until then the target is untouched.
class ReplacingFile {
public:
    // Creates the new file; throws OutputError when the target is refused
    // or the file cannot be made.
    explicit ReplacingFile(const std::string& path);
    // Removes the new file unless it was committed or kept.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Writes all of bytes; throws OutputError at the first failure, after
    // which nothing more is written.
    void write(std::string_view bytes);
    // Makes the writing durable and renames it over the target; throws
    // OutputError when it cannot, leaving the target as it was.
    void commit();
    // Keeps what was written under a name of its own beside the target
    // (TARGET.partial, or TARGET.1.partial and on when that is taken; no file
    // is replaced) and returns that name; empty when nothing was written.
    std::string keepPartial();

    uint64_t bytesWritten() const { return written_; }
    bool failed() const { return failed_; }

private:
    void close();

    std::string target_;   // the file the rename replaces
    std::string scratch_;  // the new file, until it is renamed or removed
    int fd_ = -1;
    uint64_t written_ = 0;
    bool failed_ = false;
};

}  // namespace pellmore::platform
