// SPDX-License-Identifier: MIT
// Numbers as the series tool writes them: exact texts for machines, short
// ones for people.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "series/Durations.h"
#include "series/NumberText.h"

namespace pellmore::series {
namespace {

TEST(SeriesNumberText, NumbersForMachinesAndPeople) {
    EXPECT_EQ(shortestNumber(0.000163), "0.000163");
    EXPECT_EQ(shortestNumber(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(humanSeconds(1.5), "1.5 s");
    EXPECT_EQ(humanSeconds(0.0123456), "12.35 ms");
    EXPECT_EQ(humanSeconds(0.000001843), "1.843 µs");
    EXPECT_EQ(humanSeconds(2.524e-8), "25.24 ns");  // a batched call of a few values
    EXPECT_EQ(humanSeconds(0), "0 s");
    EXPECT_EQ(humanSeconds(0, 7.7e-5), "0 µs");
    EXPECT_EQ(humanSeconds(2e-6, 0.5), "0.002 ms");
    EXPECT_EQ(humanSeconds(0.000000843), "843 ns");
    EXPECT_EQ(humanSeconds(1e-9), "1 ns");
    EXPECT_EQ(humanSeconds(10000), "10000 s") << "a plot's decade, not 1e+04 s";
    EXPECT_EQ(humanSeconds(12345.6), "12346 s");
    EXPECT_EQ(humanSecondsNumber(0.00099876, 0.0012345), "0.9988");
    EXPECT_EQ(decimalsAbove(1.5004, 1.5), "1.5004");
    EXPECT_EQ(decimalsAbove(1.5061, 1.5), "1.51");
    EXPECT_EQ(decimalsAbove(3.129, 1.5), "3.13");
    EXPECT_EQ(groupedDigits(0), "0");
    EXPECT_EQ(groupedDigits(999), "999");
    EXPECT_EQ(groupedDigits(1000), "1,000");
    EXPECT_EQ(groupedDigits(224834201), "224,834,201");
}

// Every number a person reads has a decimal point in every locale, also
// after something (Qt, for one) has set the environment's locale.
// The locales with a decimal comma, made for the test where the system has
// not made them (LOCPATH), from the definitions of Debian's locales package.
std::string commaLocales() {
    static const std::string folder = [] {
        std::string made = (std::filesystem::temp_directory_path() / "pellmore-locales").string();
        std::filesystem::create_directories(made);
        for (const char* name : {"de_DE", "fr_FR"})
            if (std::system(
                    ("localedef -i " + std::string(name) + " -f UTF-8 " + made + "/" + name + ".UTF-8 >/dev/null 2>&1")
                        .c_str()) != 0)
                return std::string();
        return made;
    }();
    return folder;
}

TEST(SeriesNumberText, ADecimalPointInEveryLocale) {
    const std::string folder = commaLocales();
    ASSERT_NE(folder, "") << "localedef cannot make de_DE.UTF-8 and fr_FR.UTF-8 (Debian package locales)";
    ::setenv("LOCPATH", folder.c_str(), 1);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        SCOPED_TRACE(locale);
        EXPECT_EQ(humanSeconds(0.1e-6), "100 ns");
        EXPECT_EQ(humanSeconds(0.0123456), "12.35 ms");
        EXPECT_EQ(humanSeconds(0.5, 0.5), "500 ms");
        EXPECT_EQ(humanSecondsNumber(0.00099876, 0.0012345), "0.9988");
        EXPECT_EQ(fixedDecimals(2.3149, 2), "2.31");
        EXPECT_EQ(significantDigits(4.25, 2), "4.2");
        EXPECT_EQ(decimalsAbove(1.5004, 1.5), "1.5004");
        EXPECT_EQ(roughDuration(4.2), "4.2 s");
        EXPECT_EQ(roughDuration(210), "3.5 min");
    }
    std::setlocale(LC_ALL, before.c_str());
    ::unsetenv("LOCPATH");
}

}  // namespace
}  // namespace pellmore::series
