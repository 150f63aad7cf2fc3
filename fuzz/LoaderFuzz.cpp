// SPDX-License-Identifier: MIT
// The loader on any data file, through the numbered file table of the test
// fakes, once in its two passes and once through a platform that sweeps the
// file in one read (declined for a bad file, which the passes then read).
// The first input byte, when not 0, cuts the file that many bytes short after
// the counting pass, as if it changed between the passes; the rest is the
// file.
//
// Checks, against ReferenceFields.h: a good file gives DataCount and
// DataValues(1..DataCount) as its fields and DataValues(0) 0, and runs the
// window set-up; a bad one (or one cut short) takes the error path once: the
// file closed, one critical box whose second line is the failure's
// description, the "freeze" controls disabled and no set-up. Nothing escapes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/Loader.h"
#include "support/FakeControls.h"
#include "support/FakeServices.h"
#include "support/ReferenceFields.h"

using namespace pellmore;

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "loader: %s\n", what.c_str());
    std::abort();
}

// The description the storing pass should fail with, or none when it reads
// all count fields of the file as it then is.
std::optional<std::string> storingFailure(const reference::Expected& now, size_t count) {
    if (now.fields.size() >= count)
        return std::nullopt;
    return now.badField ? now.badField : std::optional<std::string>("");
}

// Loads file through a platform that sweeps or one that does not, and checks
// the outcome against the reference.
void checkLoad(const std::string& file, size_t cut, bool sweeps) {
    const std::string cutFile = file.substr(0, file.size() - std::min(cut, file.size()));

    fakes::FakeServices services;
    services.sweeps = sweeps;
    services.addDataFile(file);
    // The counting pass's open: the first, or the second after a sweep
    // that declined the file.
    const int countingOpen = sweeps ? 2 : 1;
    int opens = 0;
    services.onOpen = [&] {
        if (++opens == countingOpen && cut != 0)
            services.addDataFile(cutFile);  // served from the next open on
    };
    fakes::FakeControl frozen("tbNumIntegers", "freeze"), untagged("btnExit");
    fakes::FakeWindow window;
    window.members = {&frozen, &untagged};

    data::DataSet dataSet;
    bool setUp = false;
    try {
        data::loadUnderTrap(services, window, dataSet, [&] { setUp = true; });
    } catch (...) {
        fail("an exception left the trap");
    }

    const reference::Expected first = reference::parse(file);
    // A sweep takes a good file whole, in one read, before any cut.
    const bool sweptWhole = sweeps && !first.badField;
    std::optional<std::string> failure = first.badField;
    if (!failure && !sweptWhole)
        failure = storingFailure(cut != 0 ? reference::parse(cutFile) : first, first.fields.size());
    if (sweptWhole && opens != 1)
        fail("a swept file was opened " + std::to_string(opens) + " times");
    if (services.isOpen(data::kDataFileNumber))
        fail("the file was left open");

    if (!failure) {
        if (!setUp || !services.boxes.empty() || !frozen.enabled())
            fail("a good file did not end in the set-up alone");
        const std::vector<int32_t>& fields = cut != 0 && !sweptWhole ? reference::parse(cutFile).fields : first.fields;
        if (dataSet.DataCount != static_cast<int32_t>(first.fields.size()) || dataSet.DataValues(0) != 0)
            fail("wrong DataCount or DataValues(0)");
        for (int32_t i = 1; i <= dataSet.DataCount; ++i)
            if (dataSet.DataValues(i) != fields[static_cast<size_t>(i - 1)])
                fail("DataValues(" + std::to_string(i) + ") differs from the file");
        return;
    }

    if (setUp || services.boxes.size() != 1 || frozen.enabled() || !untagged.enabled())
        fail("a failure did not take the error path exactly once");
    const std::string& text = services.boxes[0].text;
    const size_t line2 = text.find("\r\nError: ");
    const size_t line3 = text.find("\r\nCheck that Pellmore.dat is in folder /opt/pellmore");
    if (line2 == std::string::npos || line3 == std::string::npos || line3 < line2)
        fail("the message lacks its lines: " + text);
    const std::string description = text.substr(line2 + 9, line3 - line2 - 9);
    if (failure->empty() ? description.find("past end of file") == std::string::npos : description != *failure)
        fail("line 2 names \"" + description + "\", expected \"" + *failure + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    checkLoad(file, data[0], false);
    checkLoad(file, data[0], true);
    return 0;
}
