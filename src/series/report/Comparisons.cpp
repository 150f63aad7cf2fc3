// SPDX-License-Identifier: MIT
#include "series/report/Comparisons.h"

#include "series/NumberText.h"
#include "series/ShownWidth.h"

namespace pellmore::series {

// The limits sit where rounding would add a digit: 9.996 at two decimals would read 10.00, so from
// 9.995 on it is 10.0, and from 99.95 on no decimals are left.
std::string ratioDigits(double value) { return fixedDecimals(value, value >= 99.95 ? 0 : value >= 9.995 ? 1 : 2); }

std::string comparisonWords(std::string_view a, std::string_view b, const PairedRatio& ratio) {
    // A ratio below 1 reads the other way up: 0.5 is "2× faster".
    const bool slower = ratio.median >= 1;
    const auto shown = [slower](double r) { return slower ? r : 1 / r; };
    std::string text = std::string(a) + " is " + ratioDigits(shown(ratio.median)) + "× " +
                       (slower ? "slower" : "faster") + " than " + std::string(b);
    if (!ratio.ci95)
        return text + ", too few rounds for an interval (" + std::to_string(kMinIntervalSamples) + " or more)";
    // Turning a ratio over swaps the ends of its interval: 0.4 to 0.5 becomes 2.00–2.50, with the
    // old high end giving the new low one.
    const double low = shown(slower ? ratio.ci95->low : ratio.ci95->high);
    const double high = shown(slower ? ratio.ci95->high : ratio.ci95->low);
    return text + ", 95 % interval " + ratioDigits(low) + "–" + ratioDigits(high);
}

std::string fittedLine(const std::string& line, const std::string& indent) {
    const size_t colon = line.find(": ");
    if (shownWidth(line) <= kSummaryColumns || colon == std::string::npos)
        return line + "\n";
    // The colon stays on the first line and the blank after it goes. The second line is not
    // measured again, so it may still be too wide.
    return line.substr(0, colon + 1) + "\n" + indent + line.substr(colon + 2) + "\n";
}

}  // namespace pellmore::series
