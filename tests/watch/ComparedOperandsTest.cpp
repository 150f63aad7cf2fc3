// SPDX-License-Identifier: MIT
// Each exported comparison names the operands the routine compared: a
// position where it compares a value just read, none where it compares a
// value it holds. Checked against small models of the five sorts written
// here, apart from the watching access, on ties above all (equal and
// few-unique values), where positions guessed back from values go wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run/Pattern.h"
#include "watch/Input.h"
#include "watch/StepsCsv.h"

namespace pellmore::watch {
namespace {

// One comparison x < y as the CSV writes it: a position, empty for a held
// value, and the value, of each side.
struct Compared {
    std::string xPosition, x, yPosition, y;
    bool operator==(const Compared&) const = default;
};

// GoogleTest finds this overload by argument lookup, so a failed comparison prints as, for
// example, "(at 2) 1 < 3 (held)".
void PrintTo(const Compared& c, std::ostream* os) {
    *os << "(" << (c.xPosition.empty() ? "held" : "at " + c.xPosition) << ") " << c.x << " < " << c.y << " ("
        << (c.yPosition.empty() ? "held" : "at " + c.yPosition) << ")";
}

// The model's values, 1..N, and the comparisons it records.
struct Model {
    std::vector<int32_t> a;
    std::vector<Compared> compared;

    explicit Model(const SortValues& values) : a(values) {}
    // Position 0 is a filler, so that positions count from 1 as in the exported steps: {0, 3, 1,
    // 2} has N = 3.
    int32_t n() const { return static_cast<int32_t>(a.size()) - 1; }
    static std::string at(std::optional<int32_t> position) { return position ? std::to_string(*position) : ""; }
    // Each model compares values only through this function, so the record holds every comparison
    // in the order made. The caller passes held for a side that it keeps in a variable.
    bool less(std::optional<int32_t> xAt, int32_t x, std::optional<int32_t> yAt, int32_t y) {
        compared.push_back({at(xAt), std::to_string(x), at(yAt), std::to_string(y)});
        return x < y;
    }
};

constexpr std::nullopt_t held = std::nullopt;

// Finds the smallest of the rest and exchanges it into position i. The strict comparison keeps the
// first of equal values, and the count is fixed at N(N-1)/2, 21 for N = 7.
void selection(Model& s) {
    for (int32_t i = 1; i < s.n(); ++i) {
        int32_t m = s.a[i], k = i;
        for (int32_t j = i + 1; j <= s.n(); ++j)
            if (s.less(j, s.a[j], held, m)) {
                m = s.a[j];
                k = j;
            }
        s.a[k] = s.a[i];
        s.a[i] = m;
    }
}

// A pass without an exchange ends the sort, so equal values cost just one pass of N-1 comparisons.
// The later neighbour is the left operand, and equal neighbours are not exchanged.
void bubble(Model& s) {
    bool exchanged = true;
    for (int32_t pass = 1; pass <= s.n() && exchanged; ++pass) {
        exchanged = false;
        for (int32_t j = 1; j <= s.n() - pass; ++j)
            if (s.less(j + 1, s.a[j + 1], j, s.a[j])) {
                std::swap(s.a[j], s.a[j + 1]);
                exchanged = true;
            }
    }
}

// The smallest value goes to position 1 first and acts as a stop: the inner loop needs no bounds
// check, as no v is less than it. For 3, 1, 2 this gives 1, 3, 2, after which 2 moves past 3.
void insertion(Model& s) {
    int32_t m = s.a[1], k = 1;
    for (int32_t i = 2; i <= s.n(); ++i)
        if (s.less(i, s.a[i], held, m)) {
            m = s.a[i];
            k = i;
        }
    s.a[k] = s.a[1];
    s.a[1] = m;
    for (int32_t i = 3; i <= s.n(); ++i) {
        const int32_t v = s.a[i];
        int32_t j = i;
        while (s.less(held, v, j - 1, s.a[j - 1])) {
            s.a[j] = s.a[j - 1];
            --j;
        }
        s.a[j] = v;
    }
}

void shell(Model& s) {
    // Halving gives the gaps 3, 1 for N = 7 and 15, 7, 3, 1 for N = 30. Each chain is sorted to
    // its end before the next one starts, which fixes the order of the comparisons.
    for (int32_t gap = s.n() / 2; gap >= 1; gap /= 2) {
        for (int32_t i = 1; i <= gap; ++i)
            for (int32_t j = i + gap; j <= s.n(); j += gap) {
                const int32_t v = s.a[j];
                int32_t k = j;
                // The bound is tested first, so reaching the start of a chain neither reads
                // outside it nor records a comparison.
                while (k - gap >= i && s.less(held, v, k - gap, s.a[k - gap])) {
                    s.a[k] = s.a[k - gap];
                    k -= gap;
                }
                s.a[k] = v;
            }
    }
}

// Split around the middle value, keep the smaller part, save the larger.
void quick(Model& s) {
    std::vector<std::pair<int32_t, int32_t>> saved{{1, s.n()}};
    while (!saved.empty()) {
        auto [lo, hi] = saved.back();
        saved.pop_back();
        while (lo < hi) {
            const int32_t mid = (lo + hi) / 2, p = s.a[mid];
            int32_t i = lo, j = hi;
            // Both scans stop at values equal to the pivot, so the pivot itself bounds the first
            // ones and ties are exchanged. The left scan has the pivot as right operand, the right
            // scan as left operand.
            const auto scan = [&] {
                while (s.less(i, s.a[i], held, p))
                    ++i;
                while (s.less(held, p, j, s.a[j]))
                    --j;
            };
            scan();
            // Scanning again makes sense only while i and j are more than one apart. The last
            // exchange, for neighbours or for one shared position, moves them past each other
            // without further comparisons.
            while (i < j - 1) {
                std::swap(s.a[i++], s.a[j--]);
                scan();
            }
            if (i <= j) {
                std::swap(s.a[i++], s.a[j--]);
            }
            // The middle decides which part is smaller: with j left of it, the part from lo to j
            // is the short one.
            if (j < mid) {
                saved.emplace_back(i, hi);
                hi = j;
            } else {
                saved.emplace_back(lo, j);
                lo = i;
            }
        }
    }
}

std::vector<Compared> exported(int16_t sort, const std::vector<int32_t>& values) {
    std::ostringstream out;
    writeStepsCsv(out, sort, values);
    std::istringstream lines(out.str());
    std::vector<Compared> compared;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        // The last column is empty in a compare row, and getline yields no cell for it:
        // "3,compare,2,1,,3," splits into six cells. The header is passed over, as its second cell
        // is "kind".
        if (cells.size() >= 6 && cells[1] == "compare")
            compared.push_back({cells[2], cells[3], cells[4], cells[5]});
    }
    return compared;
}

TEST(ComparedOperands, AreTheOnesTheRoutineCompared) {
    // Ordered by sort code, 0 to 4, which is used as the index below.
    void (*const models[])(Model&) = {selection, bubble, insertion, shell, quick};
    const data::DataSet noData;
    for (int16_t sort = 0; sort < 5; ++sort) {
        for (const int16_t order : {int16_t{run::kEqual}, int16_t{run::kFewUnique}, int16_t{run::kOrganPipe}}) {
            for (const int32_t n : {2, 7, 30}) {
                SCOPED_TRACE(testing::Message() << "sort " << sort << ", "
                                                << run::kArrangements[static_cast<size_t>(order)].name << ", N " << n);
                const std::vector<int32_t> values = startingValues(order, n, noData);
                Model model(values);
                models[sort](model);
                const std::vector<Compared> got = exported(sort, values);
                // The counts are compared first, so that the loop cannot index past the end of the
                // model's record.
                ASSERT_EQ(got.size(), model.compared.size());
                for (size_t c = 0; c < got.size(); ++c)
                    ASSERT_EQ(got[c], model.compared[c]) << "comparison " << c + 1;
                EXPECT_TRUE(std::is_sorted(model.a.begin() + 1, model.a.end())) << "the model sorts";
            }
        }
    }
}

}  // namespace
}  // namespace pellmore::watch
