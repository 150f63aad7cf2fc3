// SPDX-License-Identifier: MIT
#include "watch/Input.h"

#include <cstring>
#include <memory>
#include <random>

#include "platform/ByteSource.h"
#include "platform/CheckedArray.h"
#include "platform/Error.h"
#include "platform/FieldReader.h"
#include "run/Arrangement.h"

namespace pellmore::watch {

namespace {

// Being fixed, it gives the same order for the same N in each run; another value would change
// every shuffled start.
constexpr uint32_t kShuffleSeed = 27;

// Text in memory as a byte source for the data file's reader.
class TextSource final : public platform::ByteSource {
public:
    // Keeps a view and no copy, so the text must outlive the source.
    explicit TextSource(std::string_view text) : text_(text) {}
    // Hands out the text piece by piece, then 0 at its end: "5 3 8 1 9" read 4 characters at a
    // time gives 4, 4, 1 and 0.
    size_t read(char* buffer, size_t size) override {
        const size_t n = std::min(size, text_.size());
        std::memcpy(buffer, text_.data(), n);
        text_.remove_prefix(n);
        return n;
    }

private:
    std::string_view text_;
};

// 1 to N, each position exchanged with one drawn at or before it
// (Fisher and Yates), from minstd_rand, whose sequence the language fixes.
SortValues shuffled(int32_t N) {
    SortValues values(static_cast<size_t>(N) + 1);
    for (int32_t i = 1; i <= N; ++i)
        values[static_cast<size_t>(i)] = i;
    std::minstd_rand random(kShuffleSeed);
    // random() % i is 0 to i - 1, so the partner is at 1 to i, possibly i itself, and slot 0 is
    // never moved. std::shuffle would not promise the same order with every library.
    for (size_t i = static_cast<size_t>(N); i > 1; --i)
        std::swap(values[i], values[1 + random() % i]);
    return values;
}

}  // namespace

// kShuffled is one past the end of run's table, so it must be caught before the lookup.
const run::ArrangementName& watchArrangement(int16_t code) {
    return code == kShuffled ? kShuffledName : run::kArrangements.at(static_cast<size_t>(code));
}

std::optional<int16_t> watchArrangementCode(std::string_view name) {
    if (name == kShuffledName.name)
        return kShuffled;
    return run::arrangementCode(name);
}

SortValues startingValues(int16_t arrangement, int32_t N, const data::DataSet& data) {
    if (arrangement == kShuffled)
        return shuffled(N);
    platform::CheckedArray values(N);
    run::fillArrangement(values, N, arrangement, data);
    // Copies N + 1 elements, the unused slot 0 included, to keep positions starting at 1.
    return {values.data(), values.data() + 1 + N};
}

OwnValues readOwnValues(std::string_view text) {
    OwnValues own;
    try {
        platform::FieldReader reader(std::make_unique<TextSource>(text));
        while (!reader.atEnd()) {
            // The size counts slot 0, so it passes 10000 once 10000 values are in; text still left
            // then means one too many.
            if (own.values.size() > static_cast<size_t>(kMostValues)) {
                own.error = "more than " + std::to_string(kMostValues) + " values: the window takes 1 to " +
                            std::to_string(kMostValues);
                return own;
            }
            own.values.push_back(reader.readInt32());
        }
    } catch (const platform::Error& error) {
        own.error = error.description();
        return own;
    }
    // Only slot 0 is there, so no value was read.
    if (own.values.size() == 1)
        own.error = "no values: type some, such as 5 3 8 1 9";
    return own;
}

}  // namespace pellmore::watch
