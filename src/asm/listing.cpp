/*
 * Renders an assembly result as text: the source rows in their given order, then the symbol table.
 * Each entry becomes one row with up to four bytes, and longer data spills into rows without line
 * number or source text.
 */
#include "asm/listing.h"

#include <cstdio>

namespace kobalux {
namespace {

constexpr size_t BytesPerRow = 4;

std::string hexValue(int64_t value) {
    char text[24];
    if (value < 0) {
        // Shows sign and magnitude, so -16 becomes -10. Negating in unsigned also works for the
        // smallest 64-bit value.
        std::snprintf(text, sizeof text, "-%llX", 0ull - static_cast<unsigned long long>(value));
    } else {
        std::snprintf(text, sizeof text, "%04llX", static_cast<unsigned long long>(value));
    }
    return text;
}

// "  12  FC00  86 05        text": line number, address, up to four bytes, source text.
std::string row(const std::string& lineNumber, const std::string& address, const std::string& bytes,
                const std::string& text) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%5s  %-4s  %-12s", lineNumber.c_str(), address.c_str(),
                  bytes.c_str());
    std::string result = prefix;
    if (!text.empty()) result += text;
    while (!result.empty() && result.back() == ' ') result.pop_back();
    return result + '\n';
}

std::string byteGroup(const std::vector<uint8_t>& bytes, size_t from) {
    std::string text;
    for (size_t i = from; i < bytes.size() && i < from + BytesPerRow; ++i) {
        // Room for two digits, the blank and the terminator; the last blank is removed after the
        // loop.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", bytes[i]);
        text += hex;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace

std::string formatListing(const AsmResult& result) {
    std::string text;
    for (const ListingRow& entry : result.listing) {
        std::string address;
        std::string bytes = byteGroup(entry.bytes, 0);
        // For such an entry the address field holds a value, not a location, so it goes into the
        // byte column.
        if (entry.address && entry.isValue) {
            bytes = "= " + hexValue(*entry.address);
        } else if (entry.address) {
            address = hexValue(*entry.address);
        }
        text += row(std::to_string(entry.line), address, bytes, entry.text);
        // Longer data continues on rows of its own, each with its address.
        for (size_t from = BytesPerRow; from < entry.bytes.size(); from += BytesPerRow) {
            // An entry with more than four bytes must have an address, which is read here
            // unchecked. Ten bytes at FC00 give rows at FC00, FC04 and FC08.
            text += row("", hexValue(*entry.address + static_cast<int64_t>(from)),
                        byteGroup(entry.bytes, from), "");
        }
    }
    text += "\nSymbols:\n";
    for (const AsmSymbol& symbol : result.symbols) {
        text += "  " + hexValue(symbol.value) + "  " + symbol.name + '\n';
    }
    return text;
}

}  // namespace kobalux
