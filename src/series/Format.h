// SPDX-License-Identifier: MIT
// The output formats of the series tool's rows.
#pragma once

namespace pellmore::series {

enum class Format { Table, Csv, Json, Markdown };

}  // namespace pellmore::series
