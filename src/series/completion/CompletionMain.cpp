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

// name turns an entry into its text, so plain strings and structures share this loop. Names "a"
// and "b" with last "all" give "a b all".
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
    if (option == "variant")
        return joined(
            kVariants, [](std::string_view s) { return s; }, "all");
    if (option == "format")
        return joined(kFormatNames, [](const auto& f) { return f.first; });
    return {};
}

// A value the help names a file: FILE, or a name in capitals with an
// extension ("OLD.json").
bool isFileName(std::string_view word) {
    if (word.starts_with("FILE"))
        return true;
    const size_t dot = word.find('.');
    return dot != std::string_view::npos && dot > 0 &&
           word.substr(0, dot).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
}

// The words the help's option line shows after the option, its value first
// ("--data=FILE", "--compare OLD.json NEW.json").
std::vector<std::string> valueWords(std::string_view option) {
    const std::string help = helpText();
    const std::string name = "--" + std::string(option);
    size_t at = help.find(name + "=");
    if (at == std::string::npos)
        at = help.find(name + " ");
    std::vector<std::string> words;
    if (at == std::string::npos)
        return words;
    std::istringstream line(help.substr(at + name.size() + 1, help.find('\n', at) - at - name.size() - 1));
    for (std::string word; line >> word && words.size() < 2;)
        words.push_back(word);
    return words;
}

// How many file names the option takes: none, its value, or its value and
// the next word too (--compare's two saved runs).
size_t filesTaken(std::string_view option) {
    const std::vector<std::string> words = valueWords(option);
    size_t files = 0;
    while (files < words.size() && isFileName(words[files]))
        ++files;
    return files;
}

// The alternatives of a bash case branch: name "sort" with short name 's' gives "--sort | -s".
std::string patternOf(const OptionName& option) {
    std::string pattern = "--" + std::string(option.name);
    if (option.shortName)
        pattern += std::string(" | -") + option.shortName;
    return pattern;
}

std::string filled(std::string text) {
    std::string longOptions, shortOptions, valueOptions, valueCases, secondFileOptions;
    for (const OptionName& option : optionNames()) {
        longOptions += (longOptions.empty() ? "--" : " --") + std::string(option.name) + (option.takesValue ? "=" : "");
        if (option.shortName)
            shortOptions += (shortOptions.empty() ? "-" : " -") + std::string(1, option.shortName);
        if (!option.takesValue)
            continue;
        valueOptions += (valueOptions.empty() ? "" : " | ") + patternOf(option);
        if (const std::string words = wordsOf(option.name); !words.empty())
            valueCases += "        " + patternOf(option) + ") words=\"" + words + "\" ;;\n";
        else if (const size_t files = filesTaken(option.name); files > 0) {
            valueCases += "        " + patternOf(option) + ") files=yes ;;\n";
            if (files > 1)
                secondFileOptions += (secondFileOptions.empty() ? "" : " | ") + patternOf(option);
        }
    }
    if (secondFileOptions.empty())
        secondFileOptions = "--";  // matches no word the completion reaches
    const std::pair<std::string, std::string> fields[] = {{"@LONG_OPTIONS@", longOptions},
                                                          {"@SHORT_OPTIONS@", shortOptions},
                                                          {"@VALUE_OPTIONS@", valueOptions},
                                                          {"@SECOND_FILE_OPTIONS@", secondFileOptions},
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
    // Closed before the test so that a failure to write out the last buffered bytes shows in the
    // stream's state.
    out.close();
    // A template that could not be opened is noticed only here, after OUTPUT has been opened and
    // emptied; the exit status tells the caller not to use it.
    if (!in || !out) {
        std::fprintf(stderr, "%s: cannot make %s from %s\n", argv[0], argv[2], argv[1]);
        return 1;
    }
    return 0;
}
