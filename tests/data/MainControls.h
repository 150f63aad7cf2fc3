// SPDX-License-Identifier: MIT
// The main window's controls as the loader's error path meets them: the nine
// tagged "freeze", the untagged rest, and a few whose tag only resembles it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/FakeControls.h"

namespace pellmore::data::fixtures {

// The controls the error path disables, in window order.
inline const std::vector<std::string> kFrozen = {"tbNumIntegers", "btnGo",      "btnRead",
                                                 "frmSortType",   "optSort(0)", "optSort(1)",
                                                 "optSort(2)",    "optSort(3)", "optSort(4)"};

struct MainControls {
    std::vector<std::unique_ptr<fakes::FakeControl>> all;
    fakes::FakeWindow window;

    MainControls() {
        for (const std::string& name : kFrozen)
            add(name, "freeze");
        for (const char* name : {"btnExit", "Frame1", "OptUse(0)", "OptUse(1)", "OptUse(2)", "tbBefore", "tbAfter",
                                 "tbTime", "lblMaxInteger", "Label1", "Picture1"})
            add(name, "");
        const std::pair<const char*, const char*> lookalikes[] = {
            {"caseDiffers", "Freeze"},   {"allCaps", "FREEZE"}, {"trailingBlank", "freeze "},
            {"leadingBlank", " freeze"}, {"longer", "freezer"},
        };
        for (auto [name, tag] : lookalikes)
            add(name, tag);
    }

    fakes::FakeControl& operator[](const std::string& name) {
        for (auto& c : all)
            if (c->name() == name)
                return *c;
        throw std::logic_error("no control " + name);
    }

    // The names of the disabled controls, in window order.
    std::vector<std::string> disabled() const {
        std::vector<std::string> names;
        for (const auto& c : all)
            if (!c->enabled())
                names.push_back(c->name());
        return names;
    }

private:
    void add(const std::string& name, const std::string& tag) {
        all.push_back(std::make_unique<fakes::FakeControl>(name, tag));
        window.members.push_back(all.back().get());
    }
};

// The loader's message for a failure with this description.
inline std::string failureMessage(const std::string& description, const std::string& folder) {
    return "An error has occured reading the data file. \r\nError: " + description +
           "\r\nCheck that Pellmore.dat is in folder " + folder;
}

}  // namespace pellmore::data::fixtures
