// libFuzzer target for the text decoders and the three record parsers: none may crash, and
// their results must agree with each other and with the shape of the input.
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

// Encodes well-formed UTF-16 as UTF-8; the decoder's output is always well formed.
std::string encodeUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            require(i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF);
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else {
            require(c < 0xDC00 || c > 0xDFFF);  // no lone low surrogate
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void checkParsers(std::u16string_view text) {
    const kobalux::LoadedImage blocks = kobalux::parseSRecordBlocks(text);
    const std::vector<uint8_t> data = kobalux::parseSRecordData(text);
    std::vector<uint8_t> joined;
    for (const kobalux::LoadedBlock& block : blocks) {
        require(!block.bytes.empty() && block.bytes.size() <= 255);
        joined.insert(joined.end(), block.bytes.begin(), block.bytes.end());
    }
    require(joined == data);

    const std::vector<uint8_t> hex = kobalux::parseHexByteText(text);
    require(hex.size() <= (text.size() + 1) / 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::u16string utf8 = kobalux::decodeUtf8Lenient(bytes);
    require(utf8.size() <= size && utf8.empty() == (size == 0));
    const std::string reencoded = encodeUtf8(utf8);
    if (utf8.find(u'\uFFFD') == std::u16string::npos) require(reencoded == bytes);
    require(kobalux::decodeUtf8Lenient(reencoded) == utf8);  // replacements are stable
    checkParsers(utf8);

    const std::u16string latin1 = kobalux::decodeLatin1(bytes);
    require(latin1.size() == size);
    checkParsers(latin1);

    // The same bytes as raw UTF-16 code units, lone surrogates included, as a clipboard
    // text could hold them.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    checkParsers(units);
    return 0;
}
