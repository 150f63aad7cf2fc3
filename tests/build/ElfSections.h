// SPDX-License-Identifier: MIT
// A small reader of the section table of an ELF64 file, enough to find a
// program's sections by name and read their bytes, and its functions'
// addresses.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pellmore::build {

struct ElfSections {
    // Section name -> its bytes (empty for sections that occupy no space in
    // the file).
    std::map<std::string, std::string> contents;
};

// Reads the ELF64 little-endian file at path; throws std::runtime_error
// when it is not one or is cut short.
ElfSections readElfSections(const std::string& path);

// Each function symbol of the file's symbol table (its mangled name) -> its
// address; empty when the file carries no symbol table.
std::map<std::string, uint64_t> functionAddresses(const ElfSections& elf);

}  // namespace pellmore::build
