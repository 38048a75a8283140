/*
 * Builds number texts from the lowest digit up, and widens ASCII.
 */
#include "board/text_format.h"

namespace kobalux {

std::u16string hexText(uint32_t value, int digits) {
    std::u16string text(static_cast<std::size_t>(digits), u'0');
    // The low nibble goes rightmost: 0x1A3 with two digits gives A3.
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        text[static_cast<std::size_t>(i)] = u"0123456789ABCDEF"[value & 0xF];
    }
    return text;
}

std::u16string decimalText(uint64_t value) {
    std::u16string text;
    // Runs at least once, so 0 gives "0", not an empty text.
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return text;
}

std::u16string asciiText(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace kobalux
