#include "loading/record_formats.h"

#include <optional>
#include <utility>

#include "board/text_format.h"

namespace kobalux {

namespace {

// The byte whose two digits start at pos, high nibble first; 0x00 when the pair runs past the
// end of the line or either character is not a hex digit.
uint8_t byteAt(std::u16string_view line, std::size_t pos) {
    if (line.size() < pos + 2) return 0x00;
    const int high = hexDigitValue(line[pos]);
    const int low = hexDigitValue(line[pos + 1]);
    if (high < 0 || low < 0) return 0x00;
    return static_cast<uint8_t>(high << 4 | low);
}

// Only space, tab and carriage return are trimmed from S-record lines; a line that starts with
// any other character (a form feed, a byte-order mark after the first line) is simply not a
// record.
bool isLinePadding(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

std::u16string_view trimLine(std::u16string_view line) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && isLinePadding(line[begin])) ++begin;
    while (end > begin && isLinePadding(line[end - 1])) --end;
    return line.substr(begin, end - begin);
}

struct DataRecord {
    uint16_t address = 0;       // low 16 bits of the address field
    std::size_t dataAt = 0;     // position of the first data digit in the line
    std::size_t dataCount = 0;  // data bytes announced by the count, whatever the line holds
};

// An S1, S2 or S3 record with a non-negative data count; every other line gives nothing.
// The checksum is never read, and the count is never compared with the line's length.
std::optional<DataRecord> decodeDataRecord(std::u16string_view line) {
    if (line.size() < 6) return std::nullopt;
    if (line[0] != u'S' && line[0] != u's') return std::nullopt;
    if (line[1] < u'1' || line[1] > u'3') return std::nullopt;
    const int countHigh = hexDigitValue(line[2]);
    const int countLow = hexDigitValue(line[3]);
    if (countHigh < 0 || countLow < 0) return std::nullopt;

    const int addressBytes = line[1] - u'0' + 1;
    const int dataCount = (countHigh << 4 | countLow) - addressBytes - 1;  // last byte: checksum
    if (dataCount < 0) return std::nullopt;

    uint32_t address = 0;
    for (int k = 0; k < addressBytes; ++k) {
        address = address << 8 | byteAt(line, 4 + 2 * static_cast<std::size_t>(k));
    }
    return DataRecord{static_cast<uint16_t>(address),
                      4 + 2 * static_cast<std::size_t>(addressBytes),
                      static_cast<std::size_t>(dataCount)};
}

void appendData(std::u16string_view line, const DataRecord& record, std::vector<uint8_t>& out) {
    for (std::size_t k = 0; k < record.dataCount; ++k) {
        out.push_back(byteAt(line, record.dataAt + 2 * k));
    }
}

// The text without the byte-order mark it may start with: a file saved with one, or a text
// decoded from one, is read as if the mark were not there.
std::u16string_view withoutMark(std::u16string_view text) {
    if (!text.empty() && text[0] == ByteOrderMark) text.remove_prefix(1);
    return text;
}

// Calls visit(line, record) for each data record, in text order. Lines end at line feeds and at
// carriage returns, so CR LF, LF and CR alone (old Macintosh files) all separate records; the
// empty line between a CR and its LF is skipped like any other.
template <typename Visit>
void forEachDataRecord(std::u16string_view text, Visit visit) {
    text = withoutMark(text);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) end = text.size();
        const std::u16string_view line = trimLine(text.substr(start, end - start));
        if (const std::optional<DataRecord> record = decodeDataRecord(line)) visit(line, *record);
        start = end + 1;
    }
}

// White space between hex-byte tokens: U+0009-U+000D, the space, and the Unicode spaces and
// separators that glibc's iswspace reports in a UTF-8 locale. The set is fixed here instead of
// asking iswspace because the GUI toolkit switches the process to the user's locale, and the
// same text must give the same bytes everywhere. No-break spaces (U+00A0, U+2007, U+202F) and
// U+FEFF are not white space (a leading mark is removed before the tokens are read).
bool isHexByteSpace(char16_t c) {
    if (c == 0x0020 || (c >= 0x0009 && c <= 0x000D)) return true;
    if (c < 0x1680) return false;
    return c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x205F || c == 0x3000;
}

}  // namespace

LoadedImage parseSRecordBlocks(std::u16string_view text) {
    LoadedImage image;
    forEachDataRecord(text, [&image](std::u16string_view line, const DataRecord& record) {
        if (record.dataCount == 0) return;
        LoadedBlock block{record.address, {}};
        block.bytes.reserve(record.dataCount);
        appendData(line, record, block.bytes);
        image.push_back(std::move(block));
    });
    return image;
}

std::vector<uint8_t> parseSRecordData(std::u16string_view text) {
    std::vector<uint8_t> bytes;
    forEachDataRecord(text, [&bytes](std::u16string_view line, const DataRecord& record) {
        appendData(line, record, bytes);
    });
    return bytes;
}

std::vector<uint8_t> parseHexByteText(std::u16string_view text) {
    text = withoutMark(text);
    std::vector<uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isHexByteSpace(text[i])) {
            ++i;
            continue;
        }
        int value = 0;
        int digits = 0;
        for (; i < text.size() && !isHexByteSpace(text[i]); ++i) {
            const int digit = hexDigitValue(text[i]);
            if (digit < 0 || ++digits > 2) return {};  // one bad token empties the result
            value = value << 4 | digit;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

}  // namespace kobalux
