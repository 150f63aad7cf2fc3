// SPDX-License-Identifier: MIT
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace pellmore::platform {

namespace {

namespace fs = std::filesystem;

// What a file that is not a regular one is, as a person names it.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

// The file a write to path replaces: where a link there points.
std::string resolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    std::error_code error;
    // canonical() needs the whole path to exist, so a link that leads nowhere gives an error and
    // path itself is returned.
    const fs::path target = fs::canonical(path, error);
    return error ? path : target.string();
}

std::string folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// One file for the clash test: device and inode when it exists, else its
// whole path.
std::string identityOf(const std::string& path) {
    struct stat info {};
    // stat() follows links, so a link and the file it leads to share one identity. The prefixes
    // "file " and "name " keep the two kinds from matching each other.
    if (::stat(path.c_str(), &info) == 0)
        return "file " + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    std::error_code error;
    // weakly_canonical() resolves the part of the path that exists and tidies the rest, so
    // "./new.json" and "new.json" compare equal before either is made.
    const fs::path whole = fs::weakly_canonical(fs::absolute(path, error), error);
    return "name " + (error ? path : whole.string());
}

std::string quoted(const NamedFile& file) {
    return file.path == kStandardOutputPath ? file.role : file.role + " '" + file.path + "'";
}

// Eight characters drawn from 62 letters and digits; the terminating null of kLetters is left out
// of the modulus. A name already taken is met by O_EXCL in the constructor, which then draws
// again.
std::string scratchSuffix() {
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(8, 'x');
    for (char& c : suffix)
        c = kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

}  // namespace

std::string notRegularReason(unsigned mode) {
    if (S_ISDIR(mode))
        return "it is a folder";
    return std::string("it is ") + kindOf(mode) + ", not a regular file";
}

std::string outputRefusal(const std::string& path) {
    if (path.empty())
        return "no file name was given";
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return notRegularReason(info.st_mode);
    } else if (errno != ENOENT) {
        return std::strerror(errno);
    } else if (::lstat(path.c_str(), &info) == 0) {
        return "it is a link to a file that does not exist";
    }
    // The scratch file is made beside the file a link leads to, so that folder is tested and not
    // the link's own.
    const std::string folder = folderOf(resolvedTarget(path));
    if (::stat(folder.c_str(), &info) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return "its folder is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::strerror(errno);
    return {};
}

std::string firstClash(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs,
                       bool withStandardOutput) {
    std::string standardOutput;
    struct stat info {};
    // A terminal or a pipe leaves standardOutput empty, which equals no identity, as each begins
    // with "file " or "name ".
    if (withStandardOutput && ::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode))
        standardOutput = "file " + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    std::vector<std::string> seen;
    for (const NamedFile& output : outputs) {
        const std::string id = identityOf(output.path);
        for (const NamedFile& input : inputs)
            if (identityOf(input.path) == id)
                return quoted(output) + " is " + quoted(input);
        // seen[i] is the identity of outputs[i], so the index found here also names the earlier
        // output.
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == id)
                return quoted(outputs[i]) + " and " + quoted(output) + " are one file";
        if (id == standardOutput)
            return quoted(output) + " is standard output";
        seen.push_back(id);
    }
    return {};
}

ReplacingFile::ReplacingFile(const std::string& path) {
    if (const std::string why = outputRefusal(path); !why.empty())
        throw OutputError(why);
    target_ = resolvedTarget(path);
    struct stat info {};
    const bool replacing = ::stat(target_.c_str(), &info) == 0;
    // Hidden, and short enough for any folder's name limit.
    const std::string name = "." + fs::path(target_).filename().string().substr(0, 200) + ".";
    const std::string folder = folderOf(target_);
    // EEXIST is the one error that another suffix can cure. The name takes at most 210 bytes: a
    // dot, 200 of the target's name, a dot and 8 of suffix.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        scratch_ = (fs::path(folder) / (name + scratchSuffix())).string();
        fd_ = ::open(scratch_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        const int error = errno;
        scratch_.clear();
        throw OutputError(std::strerror(error));
    }
    // The file that replaces another keeps its permissions.
    if (replacing)
        (void)::fchmod(fd_, info.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() {
    close();
    if (!scratch_.empty())
        ::unlink(scratch_.c_str());
}

void ReplacingFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void ReplacingFile::write(std::string_view bytes) {
    if (failed_ || fd_ < 0)
        throw OutputError(failed_ ? "an earlier write failed" : "the file is closed");
    // write() may take fewer bytes than asked: when 4 of 10 are taken, the next round offers the
    // last 6.
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so it is reported as EIO instead of looping without
        // progress.
        if (done <= 0) {
            failed_ = true;
            throw OutputError(std::strerror(done < 0 ? errno : EIO));
        }
        bytes.remove_prefix(static_cast<size_t>(done));
        written_ += static_cast<uint64_t>(done);
    }
}

void ReplacingFile::commit() {
    if (failed_ || fd_ < 0)
        throw OutputError(failed_ ? "an earlier write failed" : "the file is closed");
    const auto fail = [this](int error) {
        failed_ = true;
        throw OutputError(std::strerror(error));
    };
    // EINVAL means that the descriptor does not support syncing, which does not count as a
    // failure. The sync comes before the rename, so that after a crash the target's name does not
    // lead to data that never reached the disk.
    if (::fsync(fd_) != 0 && errno != EINVAL)
        fail(errno);
    const int closed = ::close(fd_);
    // Reset before the result is tested: after a failed close() the number may already belong to
    // another file, so the destructor must not close it again.
    fd_ = -1;
    if (closed != 0)
        fail(errno);
    // Checked again: the target may have been replaced while the file was written.
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        failed_ = true;
        throw OutputError(notRegularReason(info.st_mode));
    }
    // Both names lie in one folder, so the rename replaces the target in one step. On failure
    // scratch_ stays set: keepPartial() can still save the file, else the destructor removes it.
    if (::rename(scratch_.c_str(), target_.c_str()) != 0)
        fail(errno);
    scratch_.clear();
}

std::string ReplacingFile::keepPartial() {
    close();
    if (scratch_.empty() || written_ == 0)
        return {};
    // A link, not a rename: a link never replaces a file that is there.
    for (int n = 0; n < 100; ++n) {
        // For "a.json" the names tried are "a.json.partial", "a.json.1.partial" and so on up to
        // "a.json.99.partial".
        const std::string name = n == 0 ? target_ + ".partial" : target_ + "." + std::to_string(n) + ".partial";
        if (::link(scratch_.c_str(), name.c_str()) == 0) {
            ::unlink(scratch_.c_str());
            scratch_.clear();
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    // A file system with no links: the rows stay under the new file's name.
    std::string kept;
    // Emptying scratch_ stops the destructor from removing the file.
    kept.swap(scratch_);
    return kept;
}

}  // namespace pellmore::platform
