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

namespace {

// splitmix64: small, fast and fully specified, so the output never depends
// on a standard library's distribution.
uint64_t next(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PATH COUNT [SEED]\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const long long count = std::atoll(argv[2]);
    uint64_t state = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20040801ull;

    const std::string temp = path + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        std::perror(temp.c_str());
        return 1;
    }
    char line[16];
    for (long long i = 0; i < count; ++i) {
        auto value = static_cast<int32_t>(static_cast<uint32_t>(next(state) >> 32));
        auto [end, ec] = std::to_chars(line, line + sizeof line - 1, value);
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
