// SPDX-License-Identifier: MIT
// The file --save writes: the whole run as the json lines of --format json
// (meta first, then each row as soon as it is done, the summary, the end),
// flushed line by line, so a run cut short keeps the rows it finished.
#pragma once

#include <cstdio>
#include <string>

namespace pellmore::series {

class RunFile {
public:
    // Creates or truncates path; throws SeriesError when it cannot.
    explicit RunFile(const std::string& path);
    ~RunFile();
    RunFile(const RunFile&) = delete;
    RunFile& operator=(const RunFile&) = delete;

    void write(const std::string& lines);
    // Closes the file; throws SeriesError when a write or the close failed.
    void close();

private:
    std::string path_;
    std::FILE* file_;
    int error_ = 0;  // the errno of the first failed write
};

}  // namespace pellmore::series
