// SPDX-License-Identifier: MIT
// Prints the program's folder as the program's own services find it, then
// loads the data file beside it: "folder=" and the folder's bytes, a NUL,
// then "count=N" or "error=" and the loader's failure.
#include <cstdio>
#include <string>

#include <QCoreApplication>

#include "data/Loader.h"
#include "platform/qt/QtServices.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // as in the program, which has one
    pellmore::platform::qt::QtServices services;
    std::string out = "folder=" + services.programFolder();
    out += '\0';
    pellmore::data::DataSet data;
    try {
        pellmore::data::loadDataFile(services, data);
        out += "count=" + std::to_string(data.DataCount);
    } catch (const pellmore::platform::Error& e) {
        out += "error=" + e.description();
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
