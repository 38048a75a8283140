#include "loading/record_formats.h"

#include <optional>
#include <string>
#include <string_view>

#include "loading/file_bytes.h"
#include "loading/utf8_text.h"

namespace kobalux {

namespace {

constexpr char16_t Replacement = 0xFFFD;

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The bytes as UTF-16 code units in the order the mark gives (FF FE little-endian, FE FF
// big-endian), the mark itself decoded as U+FEFF like any other character. Lone surrogates and
// an odd last byte become U+FFFD. Nothing when the bytes do not start with a mark, or when no
// code unit is an ASCII character: every S-record and hex-byte text saved as UTF-16 holds some,
// so an 8-bit file that merely begins with these two bytes is left to the UTF-8 decoding.
std::optional<std::u16string> decodeUtf16WithMark(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    bool littleEndian;
    if (in[0] == 0xFF && in[1] == 0xFE) {
        littleEndian = true;
    } else if (in[0] == 0xFE && in[1] == 0xFF) {
        littleEndian = false;
    } else {
        return std::nullopt;
    }
    const std::size_t units = bytes.size() / 2;
    std::u16string text(units, u'\0');
    bool anyAscii = false;
    for (std::size_t i = 0; i < units; ++i) {
        const unsigned first = in[2 * i];
        const unsigned second = in[2 * i + 1];
        const auto unit =
            static_cast<char16_t>(littleEndian ? second << 8 | first : first << 8 | second);
        anyAscii = anyAscii || (unit >= 0x01 && unit <= 0x7F);
        text[i] = unit;
    }
    if (!anyAscii) return std::nullopt;
    for (std::size_t i = 0; i < units; ++i) {
        if (isHighSurrogate(text[i]) && i + 1 < units && isLowSurrogate(text[i + 1])) {
            ++i;
        } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
            text[i] = Replacement;
        }
    }
    if (bytes.size() % 2 != 0) text += Replacement;
    return text;
}

}  // namespace

std::u16string readTextFile(const std::filesystem::path& path) {
    // Files above MaxTextFileSize are refused before reading so that a huge file cannot
    // exhaust memory; they read as empty text like an unreadable one.
    return decodeTextBytes(byteView(readFileBytes(path, MaxTextFileSize)));
}

std::u16string decodeTextBytes(std::string_view bytes) {
    if (std::optional<std::u16string> utf16 = decodeUtf16WithMark(bytes)) return *std::move(utf16);
    std::u16string text = decodeUtf8Lenient(bytes);
    if (text.empty()) text = decodeLatin1(bytes);
    return text;
}

std::string textBytesAsUtf8(std::string_view bytes) {
    if (std::optional<std::u16string> utf16 = decodeUtf16WithMark(bytes)) return encodeUtf8(*utf16);
    return std::string(bytes);
}

std::u16string decodeUtf8Lenient(std::string_view bytes) {
    // Never more than one code unit per byte: write into a buffer of that size, then shrink.
    std::u16string text(bytes.size(), u'\0');
    char16_t* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned lead = in[i];
        if (lead < 0x80) {
            *out++ = static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // Sequence length, the lead's payload and the range allowed for the second byte;
        // the narrowed ranges after E0, ED, F0 and F4 exclude overlong forms, surrogates and
        // values above U+10FFFF.
        std::size_t length = 0;
        char32_t value = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            *out++ = Replacement;  // C0, C1, F5-FF or a stray continuation byte
            ++i;
            continue;
        }
        std::size_t taken = 1;
        while (taken < length && i + taken < size) {
            const unsigned next = in[i + taken];
            if (next < low || next > high) break;
            value = value << 6 | (next & 0x3F);
            low = 0x80;
            high = 0xBF;
            ++taken;
        }
        i += taken;
        if (taken < length) {
            // The valid prefix read so far is one maximal subpart: one replacement for all
            // of it, and decoding resumes at the byte that broke the sequence.
            *out++ = Replacement;
        } else if (value >= 0x10000) {
            value -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (value >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(value);
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

std::string encodeUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
            c = Replacement;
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

std::u16string decodeLatin1(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[i] = static_cast<unsigned char>(bytes[i]);
    }
    return text;
}

}  // namespace kobalux
