// SPDX-License-Identifier: MIT
// Writes the bash completion of pellmore-series from its template, with the
// tool's own options and names filled in, so that the completion offers
// what the tool takes and nothing else:
//
//   pellmore-series-completion TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "series/Format.h"
#include "series/Names.h"
#include "series/cli/Options.h"

namespace pellmore::series {
namespace {

template <class Names, class Name>
std::string joined(const Names& names, Name name, const char* last = nullptr) {
    std::string text;
    for (const auto& entry : names)
        text += (text.empty() ? "" : " ") + std::string(name(entry));
    return last ? text + " " + last : text;
}

// The words a list or choice option takes, empty for the others.
std::string wordsOf(std::string_view option) {
    if (option == "sort")
        return joined(
            kSorts, [](std::string_view s) { return s; }, "all");
    if (option == "order")
        return joined(
            kOrders, [](std::string_view s) { return s; }, "all");
    if (option == "build")
        return joined(
            kBuilds, [](const BuildName& b) { return b.option; }, "all");
    if (option == "format")
        return joined(kFormatNames, [](const auto& f) { return f.first; });
    return {};
}

// True when the help names the option's value a file ("--data=FILE").
bool takesFile(std::string_view option) {
    const std::string help = helpText();
    const size_t at = help.find("--" + std::string(option) + "=");
    return at != std::string::npos && help.compare(at + option.size() + 3, 4, "FILE") == 0;
}

std::string patternOf(const OptionName& option) {
    std::string pattern = "--" + std::string(option.name);
    if (option.shortName)
        pattern += std::string(" | -") + option.shortName;
    return pattern;
}

std::string filled(std::string text) {
    std::string longOptions, shortOptions, valueOptions, valueCases;
    for (const OptionName& option : optionNames()) {
        longOptions += (longOptions.empty() ? "--" : " --") + std::string(option.name) + (option.takesValue ? "=" : "");
        if (option.shortName)
            shortOptions += (shortOptions.empty() ? "-" : " -") + std::string(1, option.shortName);
        if (!option.takesValue)
            continue;
        valueOptions += (valueOptions.empty() ? "" : " | ") + patternOf(option);
        if (const std::string words = wordsOf(option.name); !words.empty())
            valueCases += "        " + patternOf(option) + ") words=\"" + words + "\" ;;\n";
        else if (takesFile(option.name))
            valueCases += "        " + patternOf(option) + ") files=yes ;;\n";
    }
    const std::pair<std::string, std::string> fields[] = {{"@LONG_OPTIONS@", longOptions},
                                                          {"@SHORT_OPTIONS@", shortOptions},
                                                          {"@VALUE_OPTIONS@", valueOptions},
                                                          {"@VALUE_CASES@\n", valueCases}};
    for (const auto& [field, value] : fields)
        for (size_t at; (at = text.find(field)) != std::string::npos;)
            text.replace(at, field.size(), value);
    return text;
}

}  // namespace
}  // namespace pellmore::series

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream out(argv[2], std::ios::binary);
    out << pellmore::series::filled(text.str());
    out.close();
    if (!in || !out) {
        std::fprintf(stderr, "%s: cannot make %s from %s\n", argv[0], argv[2], argv[1]);
        return 1;
    }
    return 0;
}
