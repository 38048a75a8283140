/*
 * Prepares pieces of source text for messages without splitting a UTF-8 character. sequenceLength
 * is the one judge of what a valid sequence is; characterAt and escapedForMessage both step
 * through text by its answer. quoted only shortens and adds quotes, so control characters are
 * still in its result until escapedForMessage has run over it.
 */
#include "asm/message_text.h"

#include <cstdio>

namespace kobalux {
namespace {

constexpr size_t MaxQuoted = 40;

// The length of the valid UTF-8 sequence at pos, or 0 where none starts. Overlong forms,
// surrogates and values above U+10FFFF are not valid.
size_t sequenceLength(std::string_view text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // The limits for the second byte, narrowed below for some lead bytes. E0 80 80 fails because
    // 80 is under A0 (overlong), and ED A0 80 because A0 is over 9F (a surrogate).
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, which also keeps the loop
    // inside the text.
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if (next < low || next > high) return 0;
        // Only the second byte has special limits; later ones take the full continuation range.
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

void appendHex(std::string& out, unsigned char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

}  // namespace

std::string_view characterAt(std::string_view text, size_t pos) {
    // sequenceLength reads text[pos] unchecked, so the end has to be caught here.
    if (pos >= text.size()) return {};
    const size_t length = sequenceLength(text, pos);
    return text.substr(pos, length == 0 ? 1 : length);
}

std::string quoted(std::string_view text) {
    size_t cut = text.size();
    if (cut > MaxQuoted) {
        // text[cut] is the first byte left out. If a two-byte character fills bytes 39 and 40,
        // text[40] is a continuation byte and cut moves back to 39.
        cut = MaxQuoted;
        // Back to the start of a character (at most three continuation bytes).
        for (int back = 0; back < 3 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;
             ++back) {
            --cut;
        }
    }
    std::string out = "'";
    out.append(text.substr(0, cut));
    out.append(cut < text.size() ? "...'" : "'");
    return out;
}

std::string escapedForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        const size_t length = sequenceLength(text, pos);
        // C1 controls (U+0080-U+009F) are valid UTF-8 but, like C0, steer terminals.
        const bool c1 =
            length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[pos + 1]) < 0xA0;
        if (length == 0 || c1) {
            appendHex(out, byte);
            // Both bytes are written, so U+0085 becomes \xC2\x85.
            if (c1) appendHex(out, static_cast<unsigned char>(text[pos + 1]));
            pos += c1 ? 2 : 1;
        } else if (byte == '\r') {
            out += "\\r";
            ++pos;
        } else if (byte == '\n') {
            out += "\\n";
            ++pos;
        } else if (byte == '\t') {
            out += "\\t";
            ++pos;
        } else if (byte < 0x20 || byte == 0x7F) {
            appendHex(out, byte);
            ++pos;
        } else {
            // A backslash passes through here unchanged; doubling it would make a second pass
            // alter the text again.
            out.append(text.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

}  // namespace kobalux
