// SPDX-License-Identifier: MIT
// A run's picture as a handout: an A4 page, landscape, at a chosen
// resolution, with a title naming the sort, the arrangement and N, each
// lane's picture with its counters, the current step in words and the
// legend, so a student can read it away from the screen.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace pellmore::watch {

class Player;

namespace qt {

inline constexpr int kScreenDpi = 96;
inline constexpr int kMostHandoutDpi = 300;

struct HandoutLane {
    const Player* player;
    QString name;      // the sort
    QString counters;  // as the lane shows them
};

struct HandoutPage {
    QString title;  // "Quicksort of 20 values, shuffled"
    QString step;   // the current step in words
    std::vector<HandoutLane> lanes;
};

// The page at dpi (kScreenDpi to kMostHandoutDpi).
QImage renderHandout(const HandoutPage& page, int dpi);

}  // namespace qt
}  // namespace pellmore::watch
