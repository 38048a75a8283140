// Small strict parsers for the command line's numbers (hex bytes and words, decimal counts), and
// a word of the command line as a message can show it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kobalux::cli {

// 1 to maxDigits hex digits (either case), nothing else.
std::optional<uint32_t> parseHex(std::string_view text, int maxDigits);

// A decimal count without sign, up to 2^64 - 1.
std::optional<uint64_t> parseCount(std::string_view text);

// The word in single quotes, control characters as \xNN; so are the bytes from 80 up unless the
// word is valid UTF-8, so that a message never carries raw bytes to the terminal.
std::string quoted(std::string_view word);

}  // namespace kobalux::cli
