// SPDX-License-Identifier: MIT
// "Pellmore.dat" into the data set, in one sweep (or two passes, count then
// store, where the sweep cannot be made), and the failure's three-line
// message.
#include "data/Loader.h"

#include "platform/CheckedInt.h"
#include "platform/ShownText.h"

namespace pellmore::data {

using platform::checkedAdd;

std::string dataFilePath(platform::Services& services) {
    return services.programFolder() + services.pathSeparator() + kDataFileName;
}

void loadDataFile(platform::Services& services, DataSet& data) {
    loadDataFileAt(services, data, [&services] { return dataFilePath(services); });
}

void loadDataFileAt(platform::Services& services, DataSet& data, const std::function<std::string()>& path) {
    services.openInput(kDataFileNumber, path());
    data.DataCount = 0;

    // One sweep, where the platform makes it: its fields are those the
    // counting pass would count and the storing pass store. Any file it
    // declines goes through the two passes, which report what went wrong.
    platform::FieldRecord fields;
    switch (services.readAllInt32(kDataFileNumber, fields)) {
    case platform::Sweep::Whole:
        services.closeFile(kDataFileNumber);
        data.DataCount = static_cast<int32_t>(fields.size());  // at most the largest int32
        data.DataValues = platform::CheckedArray();            // the old contents go first
        data.DataValues = platform::CheckedArray(data.DataCount);
        fields.moveTo(data.DataValues.data() + 1);
        return;
    case platform::Sweep::Declined:
        services.closeFile(kDataFileNumber);
        services.openInput(kDataFileNumber, path());
        break;
    case platform::Sweep::NotOffered:
        break;
    }

    // Counting pass: the end-of-file test comes before every read.
    while (!services.atEndOfFile(kDataFileNumber)) {
        (void)services.readInt32(kDataFileNumber);
        data.DataCount = checkedAdd(data.DataCount, 1);
    }
    services.closeFile(kDataFileNumber);

    // Storing pass: exactly DataCount reads into an array of that size.
    services.openInput(kDataFileNumber, path());
    data.DataValues = platform::CheckedArray();  // the old contents go first
    data.DataValues = platform::CheckedArray(data.DataCount);
    const int32_t last = data.DataCount;
    for (int32_t i = 1; i <= last; i = checkedAdd(i, 1))
        data.DataValues(i) = services.readInt32(kDataFileNumber);
    services.closeFile(kDataFileNumber);
}

std::string loadFailureMessage(const std::string& description, const std::string& fileName, const std::string& folder) {
    return std::string("An error has occured reading the data file. ") + "\r\n" + "Error: " + description + "\r\n" +
           "Check that " + fileName + " is in folder " + folder;
}

namespace {

// The folder as the message shows it: a name that is not UTF-8 shows its odd
// bytes as \xHH; a folder that cannot be told shows why.
std::string shownFolder(platform::Services& services) {
    try {
        return platform::readableText(services.programFolder());
    } catch (const platform::Error& error) {
        return "(" + error.description() + ")";
    }
}

}  // namespace

void reportLoadFailure(platform::Services& services, platform::Window& window, const platform::Error& error) {
    services.closeFile(kDataFileNumber);
    const std::string message = loadFailureMessage(error.description(), kDataFileName, shownFolder(services));
    services.messageBox(message, platform::MessageIcon::Critical, platform::kMessageTitle);
    for (platform::Control* control : window.controls())
        if (control->tag() == "freeze")
            control->setEnabled(false);
}

}  // namespace pellmore::data
