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

// The value of a hex digit, '0'-'9', 'A'-'F' or 'a'-'f'; -1 for any other character.
constexpr int hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// An ASCII text as UTF-16.
std::u16string asciiText(std::string_view text);

}  // namespace kobalux
