// SPDX-License-Identifier: MIT
// Reads "Pellmore.dat" from the program's folder into a DataSet, and reports
// a failure to do so. The fields are read in one sweep where the platform can
// make it, and otherwise in two passes (count, then store), which are also
// what any file that the sweep does not take goes through.
#pragma once

#include <functional>
#include <new>
#include <string>

#include "data/DataSet.h"
#include "platform/Controls.h"
#include "platform/Error.h"
#include "platform/Services.h"

namespace pellmore::data {

inline constexpr const char* kDataFileName = "Pellmore.dat";
inline constexpr int kDataFileNumber = 1;

// The path of the data file: the folder, the platform's separator (always
// appended), the name. Built afresh for each pass.
std::string dataFilePath(platform::Services& services);

// The sweep or the two passes. Throws platform::Error on any failure; the
// file is left open then, for the error path to close.
void loadDataFile(platform::Services& services, DataSet& data);

// The same over the file at path(), which is asked afresh for each open: a program that is told where its data lies
// (the series tool's
// --data) reads it with the loader's own rules.
void loadDataFileAt(platform::Services& services, DataSet& data, const std::function<std::string()>& path);

// The three lines of the load failure message, joined by CR LF: the
// failure, its description, and the file name and folder to check.
std::string loadFailureMessage(const std::string& description, const std::string& fileName, const std::string& folder);

// The error path: closes the file, shows the three-line critical message
// and disables every control whose Tag is exactly "freeze".
void reportLoadFailure(platform::Services& services, platform::Window& window, const platform::Error& error);

// The whole trapped sequence of the main window's load event: the load
// and then setUp(), any failure of either going to the error path. Running
// out of memory anywhere in it (a reader's buffer, a text) is a failure like
// the others.
template <class SetUp>
void loadUnderTrap(platform::Services& services, platform::Window& window, DataSet& data, SetUp setUp) {
    try {
        loadDataFile(services, data);
        setUp();
    } catch (const platform::Error& error) {
        reportLoadFailure(services, window, error);
    } catch (const std::bad_alloc&) {
        reportLoadFailure(services, window, platform::outOfMemoryError());
    }
}

}  // namespace pellmore::data
