// libFuzzer target for the text decoder with its byte-order marks and for the two text mends of
// the parsers: whatever the bytes, the decoded text is well-formed UTF-16; a UTF-8 mark decodes
// as U+FEFF before the rest; any text with an ASCII character comes back from UTF-16 saved with
// either mark; and for the parsers a leading mark, and CR in place of LF, change nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "loading/record_formats.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool isHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void requireWellFormed(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHigh(text[i])) {
            require(i + 1 < text.size() && isLow(text[i + 1]));
            ++i;
        } else {
            require(!isLow(text[i]));
        }
    }
}

// The text saved as UTF-16 with its mark, little- or big-endian.
std::string savedAsUtf16(std::u16string_view text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

std::u16string replaced(std::u16string text, char16_t from, char16_t to) {
    for (char16_t& c : text) {
        if (c == from) c = to;
    }
    return text;
}

void requireSameParse(std::u16string_view a, std::u16string_view b) {
    require(kobalux::parseSRecordBlocks(a) == kobalux::parseSRecordBlocks(b));
    require(kobalux::parseSRecordData(a) == kobalux::parseSRecordData(b));
    require(kobalux::parseHexByteText(a) == kobalux::parseHexByteText(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::u16string text = kobalux::decodeTextBytes(bytes);
    requireWellFormed(text);
    require(text.empty() == bytes.empty());

    // A UTF-8 mark is one complete character: the rest decodes as it would alone.
    const std::string marked = "\xEF\xBB\xBF" + std::string(bytes);
    require(kobalux::decodeTextBytes(marked) == u"\uFEFF" + kobalux::decodeUtf8Lenient(bytes));

    // Any well-formed text with an ASCII character survives being saved as UTF-16.
    std::u16string sample = text;
    if (std::none_of(sample.begin(), sample.end(), [](char16_t c) { return c >= 1 && c < 0x80; })) {
        sample += u'S';
    }
    for (const bool littleEndian : {true, false}) {
        require(kobalux::decodeTextBytes(savedAsUtf16(sample, littleEndian)) == u"\uFEFF" + sample);
    }

    // The parsers skip one leading mark, and CR ends a line as LF does.
    if (text.empty() || text[0] != kobalux::ByteOrderMark) {
        requireSameParse(u"\uFEFF" + text, text);
    }
    requireSameParse(replaced(text, u'\n', u'\r'), text);
    return 0;
}
