// SPDX-License-Identifier: MIT
#include "watch/LitLine.h"

#include <array>

#include "sort/Catalogue.h"

namespace pellmore::watch {

namespace {

// Lines of each sort, in catalogue order; StepWords has a text for each.
constexpr std::array<int32_t, 5> kLineCounts{6, 4, 7, 6, 5};

int32_t selectionLine(const Event& e, const Focus& f) {
    switch (e.kind()) {
    case EventKind::pass:
        return 0;
    case EventKind::read:
        if (e.decode().position == f[kPassPosition])
            return f[kLine] == 0 ? 1 : 4;
        return 2;
    case EventKind::minimum:
        return 3;
    case EventKind::write:
        return 4;
    default:
        return 2;
    }
}

int32_t bubbleLine(const Event& e) {
    switch (e.kind()) {
    case EventKind::pass:
        return 0;
    case EventKind::write:
        return 2;
    default:
        return 1;
    }
}

int32_t insertionLine(const Event& e, const Focus& f) {
    const bool inserting = f[kInsertPosition] != 0 || e.kind() == EventKind::insert;
    if (!inserting) {
        switch (e.kind()) {
        case EventKind::minimum:
            return 1;
        case EventKind::write:
            return 2;
        case EventKind::read:
            return f[kLine] == 2 ? 3 : 0;  // after the exchange, the first v
        default:
            return 0;
        }
    }
    switch (e.kind()) {
    case EventKind::insert:
        return 3;
    case EventKind::write:
        return e.decode().value == f[kInsertValue] ? 5 : 4;  // a shift writes a greater value
    case EventKind::read:
        return f[kLine] == 5 ? 3 : 4;
    default:
        return 4;
    }
}

int32_t shellLine(const Event& e, const Focus& f) {
    switch (e.kind()) {
    case EventKind::gap:
        return 0;
    case EventKind::chain:
        return 1;
    case EventKind::insert:
        return 2;
    case EventKind::write:
        return e.decode().value == f[kInsertValue] ? 4 : 3;
    case EventKind::read:
        return f[kLine] == 1 || f[kLine] == 4 ? 2 : 3;  // the next v
    default:
        return 3;
    }
}

int32_t quickLine(const Event& e, const Focus& f) {
    switch (e.kind()) {
    case EventKind::range:
        return 0;
    case EventKind::pivot:
        return 1;
    case EventKind::write:
        return 3;
    case EventKind::read:
        return f[kLine] == 0 ? 1 : 2;  // the first read of a split is the pivot's
    default:
        return 2;
    }
}

}  // namespace

int32_t lineCount(int16_t sort) { return kLineCounts.at(static_cast<size_t>(sort)); }

int32_t lineOf(int16_t sort, const Event& event, const Focus& before) {
    switch (sort) {
    case sort::kSelectionSort:
        return selectionLine(event, before);
    case sort::kBubbleSort:
        return bubbleLine(event);
    case sort::kInsertionSort:
        return insertionLine(event, before);
    case sort::kShellSort:
        return shellLine(event, before);
    default:
        return quickLine(event, before);
    }
}

}  // namespace pellmore::watch
