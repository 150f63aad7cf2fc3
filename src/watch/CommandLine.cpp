// SPDX-License-Identifier: MIT
#include "watch/CommandLine.h"

#include <charconv>
#include <type_traits>
#include <utility>

#include "run/Pattern.h"
#include "watch/Input.h"

namespace pellmore::watch {

namespace {

// Joins the names with a comma and a blank for the error texts in apply(). It is a template
// because kSortNames holds plain string views while run::kArrangements holds records with a name
// member.
template <class Names>
std::string choices(const Names& names) {
    std::string text;
    for (const auto& n : names) {
        if (!text.empty())
            text += ", ";
        // Must be if constexpr: a string view has no name member, so a plain if would not compile
        // for kSortNames. decay_t strips the const and the reference that auto& puts on the
        // element's type.
        if constexpr (std::is_same_v<std::decay_t<decltype(n)>, run::ArrangementName>)
            text += n.name;
        else
            text += n;
    }
    return text;
}

// The index is the sort's code, since kSortNames is filled in catalogue order. Only the whole name
// in the same case matches.
std::optional<int16_t> sortCode(std::string_view name) {
    for (size_t i = 0; i < kSortNames.size(); ++i)
        if (kSortNames[i] == name)
            return static_cast<int16_t>(i);
    return std::nullopt;
}

// Applies one option with a value; an error text when it is bad.
std::string apply(const std::string& name, const std::string& value, WatchOptions& o) {
    if (name == "export-steps") {
        if (value.empty())
            return "--export-steps needs a file name (or - for standard output)";
        o.exportSteps = value;
    } else if (name == "export-sound") {
        // A lone - is refused here, though --export-steps takes it: sound goes only to a named
        // file.
        if (value.empty() || value == "-")
            return "--export-sound needs a file name";
        o.exportSound = value;
    } else if (name == "max-steps") {
        uint64_t steps = 0;
        // from_chars takes no leading blank or sign and stops at the first character that is no
        // digit, so the whole value was a number only if end is the value's end. "12x" gives 12
        // but stops at the x and is refused; an empty or overflowing value sets error.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), steps);
        if (error != std::errc() || end != value.data() + value.size() || steps == 0 || steps > kMostMaxSteps)
            return "invalid --max-steps '" + value + "': give a whole number of steps from 1 to " +
                   std::to_string(kMostMaxSteps);
        o.maxSteps = steps;
    } else if (name == "sort") {
        o.sort = sortCode(value);
        if (!o.sort)
            return "unknown sort '" + value + "' (choose from " + choices(kSortNames) + ")";
    } else if (name == "order") {
        // watchArrangementCode knows "shuffled" as well as run's names, which is why the error
        // text adds that name after run's list.
        o.order = watchArrangementCode(value);
        if (!o.order)
            return "unknown order '" + value + "' (choose from " + choices(run::kArrangements) + ", " +
                   std::string(kShuffledName.name) + ")";
    } else if (name == "count") {
        // Kept as text and not checked here, even when empty: its upper limit depends on how many
        // values are loaded, which parsing does not know.
        o.countText = value;
    } else if (name == "data") {
        if (value.empty())
            return "--data needs a file name";
        o.dataFile = value;
    } else if (name == "values") {
        o.valuesText = value;
    }
    // A name that matches no branch also ends here, without an error. A new option therefore needs
    // both a branch above and an entry in kWithValue.
    return {};
}

}  // namespace

// Reads the arguments from left to right and stops at the first error, leaving in options what was
// read before it. A repeated option overrides its earlier value. args must not hold the program's
// name, which would be refused as an unexpected argument.
ParsedWatchOptions parseWatchOptions(const std::vector<std::string>& args) {
    static const std::string_view kWithValue[] = {"export-steps", "export-sound", "max-steps", "sort",
                                                  "order",        "count",        "data",      "values"};
    ParsedWatchOptions parsed;
    WatchOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Reading goes on after --help and --version, so a bad option later on the line is still
        // an error.
        if (arg == "-h" || arg == "--help") {
            o.help = true;
            continue;
        }
        if (arg == "-V" || arg == "--version") {
            o.version = true;
            continue;
        }
        // A short option must be an argument of its own with its value in the next: "-s quick" is
        // read, while "-squick" and "-s=quick" match nothing here and end as unexpected arguments.
        static const std::pair<std::string_view, std::string_view> kShort[] = {
            {"-s", "sort"}, {"-o", "order"}, {"-n", "count"}, {"-d", "data"}};
        std::string name;
        // Stays npos for a short option, which sends the search for its value to the next
        // argument.
        size_t equals = std::string::npos;
        for (const auto& [letter, longName] : kShort)
            if (arg == letter)
                name = longName;
        if (name.empty()) {
            // rfind from position 0 can match only at the start, so this tests for the prefix. A
            // lone "--" passes it, gets an empty name and is then refused as unknown.
            if (arg.rfind("--", 0) != 0) {
                parsed.error = "unexpected argument '" + arg + "'";
                return parsed;
            }
            equals = arg.find('=');
            // For "--sort=quick" equals is 6, so 4 characters from index 2 give "sort". Without an
            // equals sign the rest of the argument is the name.
            name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        }
        // Checked before a value is looked for, so an unknown option at the end of the line is
        // reported as unknown and not as lacking a value. Shortened names are not accepted.
        bool known = false;
        for (std::string_view n : kWithValue)
            known = known || n == name;
        if (!known) {
            parsed.error = "unknown option '" + arg + "'";
            return parsed;
        }
        std::string value;
        if (equals != std::string::npos) {
            // Only the first equals sign splits, so a file name may contain others. The value may
            // be empty, as in "--data=", and apply() decides whether that is allowed.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Taken whatever it looks like, so "-" or a negative number can be a value. Moving i
            // on keeps the loop from reading it again as an option.
            value = args[++i];
        } else {
            parsed.error = "option '--" + name + "' needs a value";
            return parsed;
        }
        parsed.error = apply(name, value, o);
        if (!parsed.error.empty())
            return parsed;
    }
    // Help and version come before the checks of what goes together, so "--help
    // --export-steps=a.csv" is accepted without a sort.
    if (o.help || o.version)
        return parsed;
    // The first rule broken gives the message. An export must know its whole input:
    // "--export-steps=a.csv --sort=quick --order=shuffled" fails for want of a count, while
    // --values alone replaces both order and count. The last test also refuses --max-steps beside
    // --export-sound, as exportSteps is then unset.
    if (o.valuesText && (o.order || o.countText))
        parsed.error = "--values takes the place of --order and --count";
    else if (o.exportSteps && o.exportSound)
        parsed.error = "choose one of --export-steps and --export-sound";
    else if (o.exportSteps && (!o.sort || (!o.valuesText && (!o.order || !o.countText))))
        parsed.error = "--export-steps needs --sort, and --order and --count or --values";
    else if (o.exportSound && (!o.sort || (!o.valuesText && (!o.order || !o.countText))))
        parsed.error = "--export-sound needs --sort, and --order and --count or --values";
    else if (o.maxSteps && !o.exportSteps)
        parsed.error = "--max-steps goes with --export-steps";
    return parsed;
}

namespace {

// Shared by the short usage and the full help, so both show the same forms. It starts from a
// std::string because two character pointers cannot be added.
std::string usageLines() {
    return std::string("Usage: ") + kWatchProgramName +
           " [--sort S] [--order O] [--count N | --values \"V...\"] [--data FILE]\n" + "  or:  " + kWatchProgramName +
           " --export-steps FILE.csv --sort S (--order O --count N | --values \"V...\") [--data FILE]\n" +
           "           [--max-steps N]\n" + "  or:  " + kWatchProgramName +
           " --export-sound FILE.wav --sort S (--order O --count N | --values \"V...\") [--data FILE]\n";
}

}  // namespace

std::string watchUsageText() { return usageLines() + "Try '" + kWatchProgramName + " --help' for more information.\n"; }

// Only the list of arrangements is built from the tables. The sorts' names and the limits, such as
// 10000 values and 10000000 steps, are written out in the text and must be changed by hand along
// with their constants.
std::string watchHelpText() {
    std::string orders;
    // The last code is kShuffled, which equals run::kArrangementCount, so the shuffled order ends
    // the list.
    for (int16_t code = 0; code < kWatchArrangementCount; ++code) {
        const run::ArrangementName& a = watchArrangement(code);
        std::string line = "    " + std::string(a.name);
        // Pads to 20 columns so the descriptions line up, but would also cut a longer line. After
        // the 4 blanks a name can have at most 15 characters and still leave a blank before its
        // description.
        line.resize(20, ' ');
        orders += line + std::string(a.description) + "\n";
    }
    // In these raw strings line breaks and blanks are printed as they stand, and a closing
    // parenthesis followed at once by a double quote would end the text.
    return usageLines() + R"(Watch Pellmore's five sorts at work, step by step: the very routines the
programs time, run with an access that shows each comparison, read and write.

Without --export-steps or --export-sound it opens a window; --sort, --order
and --count choose what it starts with. A run is played live on a worker
thread that stays a little ahead of the picture, so even Bubble on 5,000
descending values needs no more than a fixed amount of memory.

  -s S, --sort=S          selection, bubble, insertion, shell, quick
  -o O, --order=O         the starting arrangement, one of:
)" + orders +
           R"(  -n N, --count=N         how many values, from 1 to the number loaded (the
                          window takes up to 10000)
  -d FILE, --data=FILE    read the values from FILE instead of Pellmore.dat in
                          the program's folder
  --values="V..."         sort these values instead, such as "5 3 8 1 9":
                          whole numbers apart by blanks or commas, as in the
                          data file, 1 to 10000 of them
  --export-steps=FILE     write the run's steps to FILE as CSV (- for standard
                          output) and exit: a header, then one step a line,
                          its kind spelled read, write, compare, or pass,
                          minimum, insert, gap, chain, range, pivot for what
                          the routine tells it works on, with its positions
                          and values. The file is written whole or not at
                          all: a new file beside it replaces it at the end.
                          FILE may not be the data file, nor a folder, a
                          named pipe or a device
  --max-steps=N           the most steps --export-steps writes (default
                          10000000, about 300 MB); a run with more is refused
                          before anything is written
  --export-sound=FILE     write the run's sound to FILE as WAV (16-bit mono,
                          48000 samples a second) and exit: a 30 ms tone for
                          each comparison and write, pitched from 220 Hz for
                          the lowest value to 1760 Hz for the highest, then a
                          sweep of shorter tones over the sorted values; a
                          run too long for a WAV file is refused before
                          anything is written. Written whole or not at all,
                          as --export-steps is
  -h, --help              show this help and exit
  -V, --version           show the version and exit

In the window: Space on the picture plays and pauses, Right steps to the next
comparison or write, Left steps back, End goes to the end, Home starts again;
+ and - change the speed, F11 fills the screen, Ctrl++ and Ctrl+- zoom,
F9 shows or hides the steps in words, Ctrl+Q closes. Access keys: Alt+S sort,
Alt+A arrangement, Alt+N count, Alt+L own values, Alt+R race, Alt+Y pace,
Alt+D speed, Alt+V every access, Alt+U sound, Alt+I save picture, Alt+H
picture each pass, Alt+C save steps, Alt+O stop saving, Alt+T restart, Alt+B
step back, Alt+P play or pause, Alt+F step forward, Alt+E to the end, Alt+W
steps in words. A screen reader is told each step, the pause and the finish.

Exit status: 0 when the steps or the sound were written, 1 when the data file
cannot be read or the file cannot be written, 2 for a usage error, a refused
count, a run of more steps than --max-steps, or an output that is the data
file.
)";
}

// The PELLMORE_ macros must be string literals, since they are joined to their neighbours by
// standing side by side.
std::string watchVersionText() {
    return std::string(kWatchProgramName) + " (" PELLMORE_WATCH_PRODUCT_NAME ") " PELLMORE_WATCH_VERSION_TEXT "\n" +
           "Copyright (C) " PELLMORE_WATCH_COMPANY_NAME ".\n";
}

}  // namespace pellmore::watch
