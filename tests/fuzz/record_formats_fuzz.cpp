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

// The decoder's output is always well formed: no lone surrogate.
void requireWellFormed(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF) {
            require(i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF);
            ++i;
        } else {
            require(text[i] < 0xDC00 || text[i] > 0xDFFF);
        }
    }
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
    requireWellFormed(utf8);
    const std::string reencoded = kobalux::encodeUtf8(utf8);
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
