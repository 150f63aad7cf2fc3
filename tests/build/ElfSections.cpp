// SPDX-License-Identifier: MIT
#include "ElfSections.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pellmore::build {

namespace {

// Reads a 64-bit little-endian ELF file whole into memory and copies its sections into a map by
// name, from which the function symbols can then be listed. Reads at an offset go through one
// bounds check that throws when the range passes the end, for the file and for the symbol table
// alike.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes at [offset, offset + size) of file, checked against its end.
std::string slice(const std::string& file, uint64_t offset, uint64_t size) {
    // Subtracting avoids offset + size, which could wrap around. With 100 bytes, offset 90 and
    // size 20, 20 > 10 throws.
    if (offset > file.size() || size > file.size() - offset)
        throw std::runtime_error("ELF file is cut short");
    return file.substr(offset, size);
}

// T must be trivially copyable. Copying the bytes avoids reading through a pointer that may not be
// aligned for T.
template <class T>
T readAt(const std::string& file, uint64_t offset) {
    T value;
    const std::string bytes = slice(file, offset, sizeof value);
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

}  // namespace

ElfSections readElfSections(const std::string& path) {
    const std::string file = readFile(path);
    const auto header = readAt<Elf64_Ehdr>(file, 0);
    // The entry size must match because the loop below steps by sizeof(Elf64_Shdr).
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr))
        throw std::runtime_error(path + " is not a little-endian ELF64 file");

    std::vector<Elf64_Shdr> sections;
    for (uint64_t i = 0; i < header.e_shnum; ++i)
        sections.push_back(readAt<Elf64_Shdr>(file, header.e_shoff + i * sizeof(Elf64_Shdr)));
    // Also stops a file with no sections, where even index 0 is out of range.
    if (header.e_shstrndx >= sections.size())
        throw std::runtime_error(path + " has no section name table");
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    const std::string nameTable = slice(file, names.sh_offset, names.sh_size);

    ElfSections result;
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= nameTable.size())
            throw std::runtime_error(path + " has a section name out of range");
        // The name runs to the next zero byte; c_str() supplies one if the table lacks it at its
        // end.
        const std::string name = nameTable.c_str() + section.sh_name;
        // A SHT_NOBITS section such as .bss has a size but no bytes in the file, so it is stored
        // empty. If names repeat, the last section wins.
        result.contents[name] = section.sh_type == SHT_NOBITS ? "" : slice(file, section.sh_offset, section.sh_size);
    }
    return result;
}

// Gives an empty map when the symbol or string table is absent, as in a stripped file.
std::map<std::string, uint64_t> functionAddresses(const ElfSections& elf) {
    const auto symbols = elf.contents.find(".symtab");
    const auto names = elf.contents.find(".strtab");
    std::map<std::string, uint64_t> functions;
    if (symbols == elf.contents.end() || names == elf.contents.end())
        return functions;
    const std::string& table = symbols->second;
    // A partial entry at the end is ignored: with 24-byte symbols, a 50-byte table gives entries
    // at 0 and 24.
    for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= table.size(); at += sizeof(Elf64_Sym)) {
        const auto symbol = readAt<Elf64_Sym>(table, at);
        // Undefined symbols are functions imported from elsewhere, with no definition here to
        // locate.
        if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF)
            continue;
        if (symbol.st_name >= names->second.size())
            throw std::runtime_error("ELF symbol name out of range");
        functions[names->second.c_str() + symbol.st_name] = symbol.st_value;
    }
    return functions;
}

}  // namespace pellmore::build
