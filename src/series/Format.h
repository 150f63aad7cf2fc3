// SPDX-License-Identifier: MIT
// The output formats of the series tool's rows.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace pellmore::series {

enum class Format { Table, Csv, Json, Markdown };

// The names --format takes, in the order the help gives them.
inline constexpr std::array<std::pair<std::string_view, Format>, 4> kFormatNames{{
    {"table", Format::Table},
    {"csv", Format::Csv},
    {"json", Format::Json},
    {"markdown", Format::Markdown},
}};

}  // namespace pellmore::series
