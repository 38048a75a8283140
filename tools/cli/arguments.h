// Small strict parsers for the command line's numbers: hex bytes and words, decimal counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kobalux::cli {

// 1 to maxDigits hex digits (either case), nothing else.
std::optional<uint32_t> parseHex(std::string_view text, int maxDigits);

// A decimal count without sign, up to 2^64 - 1.
std::optional<uint64_t> parseCount(std::string_view text);

}  // namespace kobalux::cli
