// What one assembly produces: the bytes with the source line that made each, the start
// address, one listing row per source line, the symbols, and every error found.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kobalux {

struct AsmError {
    int line;  // 1-based source line
    std::string message;
};

struct AsmByte {
    uint8_t value;
    int line;  // the source line that produced it
};

// One row of the listing per source line read (lines after END are not read).
struct ListingRow {
    int line;
    std::optional<int64_t> address;  // where the line's bytes go, or the value an EQU gives
    bool isValue = false;            // address holds an EQU value, not a location
    std::vector<uint8_t> bytes;
    std::string text;  // the source line as written
};

struct AsmSymbol {
    std::string name;
    int64_t value;
};

struct AsmResult {
    std::map<uint16_t, AsmByte> bytes;
    uint16_t startAddress = 0;  // from END's operand; 0 without one
    std::vector<ListingRow> listing;
    std::vector<AsmSymbol> symbols;  // sorted by name
    std::vector<AsmError> errors;    // sorted by line

    bool ok() const { return errors.empty(); }
};

}  // namespace kobalux
