// SPDX-License-Identifier: MIT
// The JSON lines around the rows: the run's meta data, the summary and the
// load at the end.
#include "series/report/JsonLines.h"

#include <cstdio>
#include <cstring>

#include "series/Intervals.h"
#include "series/Names.h"
#include "series/NumberText.h"
#include "series/ReferenceWorkload.h"
#include "series/Seeds.h"
#include "series/report/Formats.h"

namespace pellmore::series {

namespace {

// An object built field by field, in the order given.
class JsonObject {
public:
    JsonObject& text(const char* name, const std::string& value) { return raw(name, jsonString(value)); }
    JsonObject& number(const char* name, double value) { return raw(name, shortestNumber(value)); }
    JsonObject& whole(const char* name, int64_t value) { return raw(name, std::to_string(value)); }
    // The field goes in as it is, so json must already be valid JSON: a number, null, or what
    // jsonString, jsonNumbers or str() returned. Only name is escaped here. text, number and whole
    // all end up here, so the comma between fields is decided in one place. A name given twice is
    // written twice.
    JsonObject& raw(const char* name, const std::string& json) {
        body_ += (body_.empty() ? "" : ", ") + jsonString(name) + ": " + json;
        return *this;
    }
    std::string str() const { return "{" + body_ + "}"; }
    std::string line() const { return str() + "\n"; }

private:
    // The fields without their braces, which str() adds to a copy, so an object can take more
    // fields after it has been read.
    std::string body_;
};

// Without a load the field is still written, as null, so a reader finds the same fields in either
// case.
std::string loads(const std::optional<std::array<double, 3>>& load) {
    return load ? jsonNumbers({(*load)[0], (*load)[1], (*load)[2]}) : "null";
}

std::string interval(const std::optional<Interval>& ci) { return ci ? jsonNumbers({ci->low, ci->high}) : "null"; }

// The key as an object of its own, for lines that name two rows: a ratio's a and b would clash if
// their fields stood side by side. Lines about a single row use withKey.
std::string keyObject(const RowKey& key) {
    return JsonObject()
        .text("build", buildOption(key.build))
        .text("sort", std::string(kSorts.at(key.sort)))
        .text("order", std::string(kOrders.at(key.order)))
        .whole("n", key.n)
        .text("variant", std::string(kVariants.at(key.variant)))
        .str();
}

// The row's key as fields of the object itself.
JsonObject withKey(JsonObject o, const RowKey& key) {
    // o is a copy of the caller's chain, and the result is a copy too, so fields set before the
    // call come first ("type") and the caller can chain more after the key.
    return o.text("build", buildOption(key.build))
        .text("sort", std::string(kSorts.at(key.sort)))
        .text("order", std::string(kOrders.at(key.order)))
        .whole("n", key.n)
        .text("variant", std::string(kVariants.at(key.variant)));
}

// One line for any kind of comparison, with of telling which. The median is a's time over b's, so
// above 1 a is the slower; unlike the summary's words it is never turned over, and a faster a
// stays below 1. ci95 is null when there were too few rounds for an interval.
std::string ratioLine(const char* of, const Comparison& c) {
    return JsonObject()
        .text("type", "ratio")
        .text("of", of)
        .raw("a", keyObject(c.a))
        .raw("b", keyObject(c.b))
        .number("median", c.ratio.median)
        .raw("ci95", interval(c.ratio.ci95))
        .whole("rounds", static_cast<int64_t>(c.ratio.rounds))
        .line();
}

const char* stopName(StopReason reason) {
    switch (reason) {
    case StopReason::Precision:
        return "precision";
    case StopReason::MaxSeconds:
        return "max-seconds";
    case StopReason::RoundLimit:
        return "round-limit";
    // Leaves the switch for the return below, which also gives a value outside the enumerators a
    // name. With no default, a compiler can warn when a new reason is not handled here.
    case StopReason::Repeat:
        break;
    }
    return "repeat";
}

}  // namespace

// The hash starts from the count and takes in the values one after another, so the length counts
// as well as the content. With a count of 0 nothing is mixed in and the text is sixteen zeros.
std::string valuesFingerprint(const int32_t* values, int32_t count) {
    uint64_t h = static_cast<uint64_t>(count);
    // Through uint32_t a negative value goes in as its 32 bits, -1 as 4294967295, and is not
    // sign-extended to 64.
    for (int32_t i = 0; i < count; ++i)
        h = mixSeeds(h, static_cast<uint32_t>(values[i]));
    // Sixteen digits and the terminating null. The zero padding keeps every fingerprint the same
    // length, so small hashes do not come out shorter.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::string metaLine(const RunRecord& run) {
    const Environment& e = run.environment;
    JsonObject builds;
    // One field per build, named by its option. The unchecked, per-access and std routines share
    // variantFlags, while checked has the build's own flags and reference a third set. The
    // temporary string behind c_str() lives until the whole statement ends, by when raw has copied
    // the name.
    for (const BuildRecord& b : run.builds)
        builds.raw(buildOption(b.build).c_str(), JsonObject()
                                                     .text("program", buildProgram(b.build))
                                                     .text("flags", b.flags)
                                                     .raw("timed_flags", JsonObject()
                                                                             .text("checked", b.flags)
                                                                             .text("unchecked", b.variantFlags)
                                                                             .text("per-access", b.variantFlags)
                                                                             .text("std", b.variantFlags)
                                                                             .text("reference", b.referenceFlags)
                                                                             .str())
                                                     .str());
    // run.plan is followed without a check, so it must be set before this is called.
    const SeriesPlan& plan = *run.plan;
    JsonObject meta;
    meta.text("type", "meta").text("tool", "pellmore-series").text("version", run.version);
    // A run without a label has no such field, rather than an empty one.
    if (!run.label.empty())
        meta.text("label", run.label);
    meta.raw("data", JsonObject()
                         .text("path", run.data.path)
                         .whole("values", run.data.values)
                         .text("fingerprint", run.data.fingerprint)
                         .str());
    // Some fields change type with the plan: repeat is "auto" or a number, processes is "each" for
    // 0 and otherwise a number, and cpu_pinned is null when no CPU was chosen. input_seed is text
    // because many JSON readers hold numbers as doubles, which lose digits above 2^53.
    return meta
        .raw("cpu", JsonObject()
                        .text("model_name", e.cpu.name)
                        .text("vendor", e.cpu.vendor)
                        .whole("family", e.cpu.family)
                        .whole("model", e.cpu.model)
                        .whole("stepping", e.cpu.stepping)
                        .str())
        .whole("cores", e.cores)
        .text("kernel", e.kernel)
        .text("compiler", e.compiler)
        .raw("builds", builds.str())
        .raw("clock",
             JsonObject().number("resolution_s", run.clockResolution).number("overhead_s", run.clockOverhead).str())
        .raw("load_average_start", loads(run.loadAverages))
        .raw("cpu_pinned", run.cpu ? std::to_string(*run.cpu) : "null")
        .text("cpus_allowed", cpuListText(run.cpusAllowed))
        .raw("repeat", plan.repeatAuto ? jsonString("auto") : std::to_string(plan.repeat))
        .number("precision_percent", plan.precision)
        .whole("warmup", plan.warmup)
        .text("inputs", plan.freshInputs ? "fresh" : "fixed")
        .text("input_seed", std::to_string(plan.seed))
        .raw("processes", plan.processes == 0 ? jsonString("each") : std::to_string(plan.processes))
        .text("interval", intervalCoverage(plan))
        .number("batch_target_s", plan.batchTarget)
        .whole("seed", static_cast<int64_t>(kBootstrapSeed))
        .whole("bootstrap_resamples", kBootstrapResamples)
        .line();
}

// The lines come in a fixed order, the comparisons and other facts first, then what the run
// skipped and why its rounds stopped. Each starts with its type, by which a reader tells them
// apart. An empty list adds nothing, so the result can be an empty string.
std::string summaryLines(const SummaryFacts& facts, const SeriesResult& result) {
    std::string text;
    for (const Comparison& c : facts.builds)
        text += ratioLine("build", c);
    for (const Comparison& c : facts.sorts)
        text += ratioLine("sort", c);
    for (const Comparison& c : facts.variants)
        text += ratioLine("variant", c);
    for (const Growth& g : facts.growth) {
        JsonObject growth;
        growth.text("type", "growth")
            .text("build", buildOption(g.build))
            .text("sort", std::string(kSorts.at(g.sort)))
            .text("order", std::string(kOrders.at(g.order)))
            .number("exponent", g.fit.exponent)
            .number("rms", g.fit.rms)
            .number("within_factor", g.withinFactor)
            .whole("counts", static_cast<int64_t>(g.fit.points))
            .whole("n_low", g.lowN)
            .whole("n_high", g.highN);
        // The three bend fields come together or not at all, so a reader need test only one of
        // them.
        if (g.bend)
            growth.whole("bend_n", g.bend->n)
                .number("exponent_below", g.bend->below)
                .number("exponent_above", g.bend->above);
        // JsonObject builds objects only, so the array is joined by hand. It is written even when
        // nothing was left out, as [].
        std::string leftOut;
        for (const LeftOutCount& c : g.leftOut)
            leftOut += (leftOut.empty() ? "" : ",") + JsonObject().whole("n", c.n).text("reason", c.reason).str();
        text += growth.raw("left_out", "[" + leftOut + "]").line();
    }
    // Without machine timings neither the machine line nor any machine_round line is written,
    // since the rounds beyond the bound are held in the same optional.
    if (facts.machine) {
        const MachineSpeed& m = *facts.machine;
        text += JsonObject()
                    .text("type", "machine")
                    .text("reference", kReferenceDescription)
                    .number("median_s", m.median)
                    .number("lowest", m.lowest)
                    .number("highest", m.highest)
                    .whole("timings", static_cast<int64_t>(m.timings))
                    .number("bound", kMachineRoundFraction)
                    .line();
        for (const auto& [t, change] : m.beyond)
            text += JsonObject()
                        .text("type", "machine_round")
                        .text("order", std::string(kOrders.at(t.order)))
                        .whole("n", t.n)
                        .whole("round", t.round)
                        .text("build", buildOption(t.build))
                        .number("seconds", t.seconds)
                        .number("change", change)
                        .line();
    }
    for (const UnsteadyRow& u : facts.unsteady)
        text += withKey(JsonObject().text("type", "unsteady"), u.key).text("reason", u.reason).line();
    for (const SkippedRow& s : result.skipped)
        text += withKey(JsonObject().text("type", "skipped"), s.key).number("estimated_s", s.estimatedSeconds).line();
    // A group is an order and an n, with no sort or build, so its line gives those two alone. The
    // stop lines after it are per row and carry the whole key.
    for (const GroupRounds& g : result.groups)
        text += JsonObject()
                    .text("type", "group")
                    .text("order", std::string(kOrders.at(g.order)))
                    .whole("n", g.n)
                    .whole("rounds", g.rounds)
                    .text("stopped", stopName(g.reason))
                    .line();
    for (const RowRounds& r : result.rowStops)
        text += withKey(JsonObject().text("type", "stop"), r.key)
                    .whole("rounds", r.rounds)
                    .text("stopped", stopName(r.reason))
                    .number("half_width_percent", r.percent)
                    .line();
    return text;
}

// Every ending gets the load and the elapsed time; only the fields between type and those depend
// on how the run ended.
std::string endLine(const RunEnd& end, const std::optional<std::array<double, 3>>& loadAverages,
                    double elapsedSeconds) {
    JsonObject line;
    line.text("type", "end");
    switch (end.how) {
    case RunEnd::How::completed:
        line.text("status", "completed");
        break;
    case RunEnd::How::interrupted: {
        // A GNU extension that gives the name without its prefix, "INT" for SIGINT, and null for a
        // number it does not know. Such a signal is written as its number, still as a string, so
        // the field keeps one type.
        const char* name = ::sigabbrev_np(end.signal);
        line.text("status", "interrupted")
            .text("signal", name ? std::string("SIG") + name : std::to_string(end.signal));
        break;
    }
    case RunEnd::How::failed:
        line.text("status", "failed").text("reason", end.reason);
        break;
    }
    return line.raw("load_average_end", loads(loadAverages)).number("elapsed_s", elapsedSeconds).line();
}

}  // namespace pellmore::series
