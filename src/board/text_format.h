// Small formatters for the program's messages, which are UTF-16 text: hex digits, decimal
// counts, and printf patterns whose arguments are numbers only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobalux {

// value as exactly `digits` upper-case hex digits (the low ones when it has more).
std::u16string hexText(uint32_t value, int digits);

// value in decimal.
std::u16string decimalText(uint64_t value);

// An ASCII text as UTF-16.
std::u16string asciiText(std::string_view text);

}  // namespace kobalux
