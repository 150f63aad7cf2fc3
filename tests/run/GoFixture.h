// SPDX-License-Identifier: MIT
// A main window's worth of fake controls and state for running Go.
#pragma once

#include <initializer_list>
#include <string>

#include "run/GoCommand.h"
#include "support/FakeControls.h"
#include "support/FakeServices.h"

namespace pellmore::run {

struct GoFixture {
    fakes::FakeServices services;
    fakes::FakeTextBox tbNumIntegers{"tbNumIntegers", "freeze"};
    fakes::FakeTextBox tbBefore{"tbBefore"}, tbAfter{"tbAfter"}, tbTime{"tbTime"};
    fakes::FakeControl optSort0{"optSort", "freeze"};
    fakes::FakeWindow window;
    MainState state;

    GoControls controls() { return {tbNumIntegers, tbBefore, tbAfter, tbTime, optSort0, window}; }

    // A loaded data set with these values at 1..n.
    void loadValues(std::initializer_list<int32_t> values) {
        state.dataSet.DataCount = static_cast<int32_t>(values.size());
        state.dataSet.DataValues = platform::CheckedArray(state.dataSet.DataCount);
        int32_t i = 1;
        for (int32_t v : values)
            state.dataSet.DataValues(i++) = v;
    }
    // A loaded data set of n values n, n-1, ..., 1.
    void loadCountdown(int32_t n) {
        state.dataSet.DataCount = n;
        state.dataSet.DataValues = platform::CheckedArray(n);
        for (int32_t i = 1; i <= n; ++i)
            state.dataSet.DataValues(i) = n + 1 - i;
    }

    void go(const std::string& count, SortValuesMaker maker = &newSortValues) {
        tbNumIntegers.setText(count);
        runGoCommand(services, controls(), state, maker);
    }
};

// "1, 2, ..., n" style text of the values from..to stepping by step.
inline std::string sequenceText(int32_t from, int32_t to, int32_t step = 1) {
    std::string text;
    for (int32_t v = from; step > 0 ? v <= to : v >= to; v += step)
        text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}

}  // namespace pellmore::run
