// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/ShownText.h"

namespace pellmore::platform {
namespace {

TEST(ShownText, KeepsUtf8AndShowsEveryOtherByteAsHex) {
    const struct {
        std::string bytes, shown;
    } cases[] = {
        {"", ""},
        {"/opt/pellmore", "/opt/pellmore"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"caf\xe9", "caf\\xe9"},                                  // Latin-1
        {"a\xc3", "a\\xc3"},                                      // cut short at the end
        {"\xc3(", "\\xc3("},                                      // broken by a plain byte
        {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},  // overlong forms
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                      // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},             // above U+10FFFF
        {"\x80\xbf", "\\x80\\xbf"},                               // continuations alone
        {std::string("a\0b\n\x7f", 5), "a\\x00b\\x0a\\x7f"},
        {"\xc2\x85", "\\xc2\\x85"},  // a control character of the upper half
    };
    for (const auto& c : cases)
        EXPECT_EQ(readableText(c.bytes), c.shown) << c.shown;
}

}  // namespace
}  // namespace pellmore::platform
