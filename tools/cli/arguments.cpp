/*
 * Strict number parsing on std::from_chars, which skips no leading space and takes no 0x prefix or
 * plus sign, and the quoting of words for error messages. Both parsers return nullopt unless the
 * whole word was consumed.
 */
#include "arguments.h"

#include <charconv>
#include <cstdio>

#include "loading/record_formats.h"

namespace kobalux::cli {

std::optional<uint32_t> parseHex(std::string_view text, int maxDigits) {
    if (text.empty() || text.size() > static_cast<std::size_t>(maxDigits)) return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // For "FC0G" the conversion succeeds but end stops at the G, so the word is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<uint64_t> parseCount(std::string_view text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // 18446744073709551616 is out of range and refused, not wrapped to 0.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string quoted(std::string_view word) {
    // Invalid bytes do not survive decoding and encoding again unchanged.
    const bool utf8 = encodeUtf8(decodeUtf8Lenient(word)) == word;
    std::string text = "'";
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte < 0x7F) || (byte >= 0x80 && utf8)) {
            text += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        }
    }
    return text + "'";
}

}  // namespace kobalux::cli
