// SPDX-License-Identifier: MIT
// The line protocol between pellmore-series and its workers, one request
// and one answer per line over a socket on the worker's stdin and stdout:
//
//   worker, once loaded:            ready COUNT                 | load-error TEXT
//   about                        -> ok RESOLUTION OVERHEAD FLAGS\tFLAGS\tFLAGS
//   calibrate SORT VARIANT ORDER N TARGET SEED WINDOW -> ok K SECONDS | error TEXT
//   time SORT VARIANT ORDER N K SEED WINDOW -> ok SECONDS        | error TEXT
//   count SORT ORDER N           -> ok COMPARES WRITES          | error TEXT
//   reference                    -> ok SECONDS
//   quit                         -> (the worker ends)
//
// SORT, VARIANT and ORDER are the codes of series/Names.h (a variant's
// steps are the routine's, so a count needs none); K the calls of a batch,
// SECONDS the interval that timed them all; SEED and WINDOW the draw of
// their inputs (series/Seeds.h: the first WINDOW calls sort the window's
// own arrangement, the others fresh ones from SEED); a reference answers
// the time of the reference workload (worker/Reference.h); RESOLUTION,
// OVERHEAD, TARGET and SECONDS the shortest decimal text of a double; TEXT
// and FLAGS are escaped so they stay on one line, the three FLAGS (of the
// catalogue's routines, of the other timed routines, of the reference
// workload) apart by tabs. Each message has one type here, written by formatLine and read back by its
// parse function, so the tool and the worker cannot disagree on a field. A
// parse function takes the whole line and gives nullopt unless the line is
// exactly that message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "series/Row.h"
#include "series/Seeds.h"

namespace pellmore::series {

// The worker's first line: its data file loaded, with this many values...
struct Ready {
    int32_t dataCount = 0;
    bool operator==(const Ready&) const = default;
};
// ...or the loader's description of why it could not be.
struct LoadError {
    std::string description;
    bool operator==(const LoadError&) const = default;
};

// A request for one run of a row's routine on its freshly built input:
// timed, batch calls of it in one interval, or counted with the counting
// access (the batch is always 1).
enum class JobKind { Time, Count };
struct Job {
    JobKind kind = JobKind::Time;
    int sort = 0;
    int order = 0;
    int32_t n = 0;
    int32_t batch = 1;
    int variant = kCheckedVariant;  // Time alone
    InputDraw inputs;               // Time alone; a count sorts the window's arrangement
    bool operator==(const Job&) const = default;
};
// A request for a row's batch: the fewest calls that take target seconds.
struct Calibrate {
    int sort = 0;
    int order = 0;
    int32_t n = 0;
    double target = 0;
    int variant = kCheckedVariant;
    InputDraw inputs;
    bool operator==(const Calibrate&) const = default;
};
// A request for the time of the reference workload.
struct ReferenceRequest {
    bool operator==(const ReferenceRequest&) const = default;
};
// A request for what the worker is: its clock and its build's flags.
struct AboutRequest {
    bool operator==(const AboutRequest&) const = default;
};
// The request that ends the worker.
struct Quit {
    bool operator==(const Quit&) const = default;
};

// The answers to a Job: its seconds, its counts, or why it failed; a
// reference is answered with Timed too.
struct Timed {
    double seconds = 0;
    bool operator==(const Timed&) const = default;
};
struct Counted {
    WorkCounts counts;
    bool operator==(const Counted&) const = default;
};
struct Calibrated {
    int32_t batch = 1;
    double seconds = 0;  // the last batch's interval
    bool operator==(const Calibrated&) const = default;
};
struct About {
    double resolution = 0, overhead = 0;  // of the timing clock, in seconds
    std::string flags;                    // the compiler flags of the catalogue's routines
    std::string variantFlags;             // ...of the unchecked and per-access variants and std::sort
    std::string referenceFlags;           // ...of the reference workload
    bool operator==(const About&) const = default;
};
struct Failed {
    std::string text;
    bool operator==(const Failed&) const = default;
};

// Each message as its line, without the line end.
std::string formatLine(const Ready& message);
std::string formatLine(const LoadError& message);
std::string formatLine(const Job& message);
std::string formatLine(const Calibrate& message);
std::string formatLine(const AboutRequest& message);
std::string formatLine(const Quit& message);
std::string formatLine(const ReferenceRequest& message);
std::string formatLine(const Timed& message);
std::string formatLine(const Counted& message);
std::string formatLine(const Calibrated& message);
std::string formatLine(const About& message);
std::string formatLine(const Failed& message);

std::optional<Ready> parseReady(std::string_view line);
std::optional<LoadError> parseLoadError(std::string_view line);
std::optional<Job> parseJob(std::string_view line);
std::optional<Calibrate> parseCalibrate(std::string_view line);
std::optional<AboutRequest> parseAboutRequest(std::string_view line);
std::optional<Quit> parseQuit(std::string_view line);
std::optional<ReferenceRequest> parseReferenceRequest(std::string_view line);
std::optional<Timed> parseTimed(std::string_view line);
std::optional<Counted> parseCounted(std::string_view line);
std::optional<Calibrated> parseCalibrated(std::string_view line);
std::optional<About> parseAbout(std::string_view line);
std::optional<Failed> parseFailed(std::string_view line);

// Backslash, line feed and carriage return as \\, \n and \r.
std::string escapeText(std::string_view text);
std::string unescapeText(std::string_view text);

}  // namespace pellmore::series
