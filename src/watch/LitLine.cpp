// SPDX-License-Identifier: MIT
// The lit line of each algorithm's steps, from the event and the run's focus.
#include "watch/LitLine.h"

#include "sort/Catalogue.h"

namespace pellmore::watch {

namespace {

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
    // Before the first insert mark the routine brings the smallest value to its place. Only an
    // insert mark sets kInsertPosition and nothing clears it during a run, so this stays true from
    // then on; the kind is tested too because f is still the focus before that first mark.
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

// StepWords has a text for each line.
int32_t lineCount(int16_t sort) {
    switch (sort::sortCode(sort)) {
    case sort::SortCode::Selection:
        return 6;
    case sort::SortCode::Bubble:
        return 4;
    case sort::SortCode::Insertion:
        return 7;
    case sort::SortCode::Shell:
        return 6;
    case sort::SortCode::Quick:
        return 5;
    }
    sort::noSuchSort(sort);
}

// Player::apply calls this before it changes the focus and then stores the result in kLine, which
// the next call reads. Events must therefore come in order with none left out, or the reads are
// put on the wrong line.
int32_t lineOf(int16_t sort, const Event& event, const Focus& before) {
    switch (sort::sortCode(sort)) {
    case sort::SortCode::Selection:
        return selectionLine(event, before);
    case sort::SortCode::Bubble:
        return bubbleLine(event);
    case sort::SortCode::Insertion:
        return insertionLine(event, before);
    case sort::SortCode::Shell:
        return shellLine(event, before);
    case sort::SortCode::Quick:
        return quickLine(event, before);
    }
    sort::noSuchSort(sort);
}

}  // namespace pellmore::watch
