// SPDX-License-Identifier: MIT
// Reads each built program back as a file and checks what it carries: its
// version information, and no debug information.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "ElfSections.h"

namespace pellmore::build {
namespace {

using Fields = std::map<std::string, std::string>;

// The "key=value" texts of the version section, each ending in a NUL.
Fields parseVersionInfo(const std::string& bytes) {
    // For the bytes "A=1\0\0B=2\0" the loop takes "A=1" at 0, an empty entry at 4 and "B=2" at 5,
    // and ends with start past the last byte. A last entry without its NUL runs to the end of the
    // section.
    Fields fields;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string entry = bytes.substr(start, end - start);
        start = end + 1;
        if (entry.empty())
            continue;  // alignment padding
        const size_t equals = entry.find('=');
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns a map. The check below must then skip the entry: with npos both substr calls
        // would yield the whole text, as key and as value.
        EXPECT_NE(equals, std::string::npos) << "entry without '=': " << entry;
        if (equals == std::string::npos)
            continue;
        // The first '=' splits the entry, so a value may hold further ones. On a repeated key
        // emplace keeps the first value and reports false.
        EXPECT_TRUE(fields.emplace(entry.substr(0, equals), entry.substr(equals + 1)).second)
            << "repeated key: " << entry;
    }
    return fields;
}

struct Program {
    const char* name;
    const char* path;
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.path; }

// The paths come from the build, which hands each program's file in.
const Program kPrograms[] = {
    {"Pellmore", PELLMORE_PATH_Pellmore},
    {"PellmoreFAST", PELLMORE_PATH_PellmoreFAST},
    {"PellmoreSMALL", PELLMORE_PATH_PellmoreSMALL},
};

class BuiltProgram : public testing::TestWithParam<Program> {};

TEST_P(BuiltProgram, CarriesItsVersionInformation) {
    const Program& program = GetParam();
    const ElfSections elf = readElfSections(program.path);
    const auto section = elf.contents.find(".pellmore.version");
    // Stops the test here, since section is dereferenced below.
    ASSERT_NE(section, elf.contents.end()) << program.path << " has no version section";

    const std::string name = program.name;
    const Fields expected{
        {"FILEVERSION", "1.0.0.0"},
        {"PRODUCTVERSION", "1.0.0.0"},
        {"FILEFLAGS", "0"},
        {"FILETYPE", "application"},
        {"FILESUBTYPE", "0"},
        {"FILEDATE", "0"},
        {"Translation", "0x0409 1200"},
        {"CompanyName", "Pellmore Project"},
        {"FileVersion", "1.00"},
        {"InternalName", name},
        {"OriginalFilename", name + ".exe"},
        {"ProductName", "Pellmore"},
        {"ProductVersion", "1.00"},
    };
    // Whole maps are compared, so an extra field fails the test just as a missing or different one
    // does.
    EXPECT_EQ(parseVersionInfo(section->second), expected);
}

TEST_P(BuiltProgram, CarriesNoDebugInformation) {
#ifdef PELLMORE_SANITIZED_BUILD
    // GTEST_SKIP returns from the test, so nothing below it runs.
    GTEST_SKIP() << "the sanitizer runtime links objects that carry debug information";
#endif
#ifdef PELLMORE_DEBUG_BUILD
    GTEST_SKIP() << "a Debug build carries debug information on purpose";
#endif
    const ElfSections elf = readElfSections(GetParam().path);
    // Without this, a file read as having no sections would pass the loop below unchecked.
    ASSERT_TRUE(elf.contents.count(".text"));
    for (const auto& [name, bytes] : elf.contents) {
        // rfind with position 0 tests for a prefix: ".debug_info" gives 0 and fails, while a name
        // with ".debug" further in gives npos.
        EXPECT_NE(name.rfind(".debug", 0), 0u) << GetParam().path << " has " << name;
        EXPECT_NE(name.rfind(".zdebug", 0), 0u) << GetParam().path << " has " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, BuiltProgram, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& param) { return std::string(param.param.name); });

TEST(ElfSectionsTest, RefusesAFileThatIsNoElf) { EXPECT_THROW(readElfSections(__FILE__), std::runtime_error); }

}  // namespace
}  // namespace pellmore::build
