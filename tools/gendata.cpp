// SPDX-License-Identifier: MIT
// Writes the benchmark's data file: COUNT int32 values, one per line, drawn
// from a fixed-seed generator over the whole int32 range. The same seed and
// count give the same bytes on every machine.
//
//   pellmore_gendata PATH COUNT [SEED]

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ShippedValues.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PATH COUNT [SEED]\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const long long count = std::atoll(argv[2]);
    pellmore::tools::ShippedValues values(argc > 3 ? std::strtoull(argv[3], nullptr, 10)
                                                   : pellmore::tools::kShippedSeed);

    const std::string temp = path + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        std::perror(temp.c_str());
        return 1;
    }
    char line[16];
    for (long long i = 0; i < count; ++i) {
        auto [end, ec] = std::to_chars(line, line + sizeof line - 1, values.next());
        (void)ec;
        *end++ = '\n';
        std::fwrite(line, 1, static_cast<size_t>(end - line), out);
    }
    if (std::fclose(out) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        return 1;
    }
    return 0;
}
