#include "arguments.h"

#include <charconv>

namespace kobalux::cli {

std::optional<uint32_t> parseHex(std::string_view text, int maxDigits) {
    if (text.empty() || text.size() > static_cast<std::size_t>(maxDigits)) return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<uint64_t> parseCount(std::string_view text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace kobalux::cli
