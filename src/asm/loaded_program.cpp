/*
 * Walks the assembler's address-ordered results once each to build the loader's blocks and the
 * symbol tables.
 */
#include "asm/loaded_program.h"

namespace kobalux {

LoadedImage loadedImageOf(const AsmResult& result) {
    LoadedImage image;
    // No 16-bit address equals 0x10000, so the first byte opens a block and back() has one to
    // refer to.
    std::size_t next = 0x10000;  // the address that would continue the last block
    for (const auto& [address, byte] : result.bytes) {
        if (address != next) image.push_back({address, {}});
        image.back().bytes.push_back(byte.value);
        next = static_cast<std::size_t>(address) + 1;
    }
    return image;
}

ProgramSymbols programSymbolsOf(const AsmResult& result, const std::filesystem::path& source) {
    ProgramSymbols symbols;
    symbols.source = source;
    for (const AsmSymbol& symbol : result.symbols) {
        if (symbol.value >= 0 && symbol.value <= 0xFFFF) {
            symbols.labels.emplace(symbol.name, static_cast<uint16_t>(symbol.value));
        }
    }
    for (const ListingRow& row : result.listing) {
        if (row.bytes.empty() || !row.address || row.isValue) continue;
        // emplace keeps the first entry, so of two rows at the same address the earlier one stays.
        symbols.lines.emplace(static_cast<uint16_t>(*row.address), SourceLineRef{row.line, row.text});
    }
    return symbols;
}

}  // namespace kobalux
