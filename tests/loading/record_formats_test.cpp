#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "loading/record_formats.h"

namespace kobalux {

void PrintTo(const LoadedBlock& block, std::ostream* os) {
    *os << std::hex << block.address << ":";
    for (uint8_t b : block.bytes) *os << " " << static_cast<int>(b);
}

namespace {

using Bytes = std::vector<uint8_t>;

// Printable form of a UTF-16 test text for failure traces (non-ASCII as \uXXXX).
std::string show(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

struct BlocksCase {
    std::u16string_view text;
    LoadedImage expected;
};

const std::vector<BlocksCase>& blockCases() {
    static const std::vector<BlocksCase> cases = {
        // Checksums are never verified: the right one (64) and a wrong one load alike.
        {u"S11300000102030405060708090A0B0C0D0E0F1064\n",
         {{0x0000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}}},
        {u"S11300000102030405060708090A0B0C0D0E0F1000",
         {{0x0000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}}},
        {u"s1050010a1b297", {{0x0010, {0xA1, 0xB2}}}},
        // S2 and S3 addresses keep their low 16 bits.
        {u"S20701234501020389", {{0x2345, {0x01, 0x02, 0x03}}}},
        {u"S30800ABCDEF123456F4", {{0xCDEF, {0x12, 0x34, 0x56}}}},
        // The count announces 7 data bytes, the line holds 2: the rest are 00.
        {u"S10A0000AABB", {{0x0000, {0xAA, 0xBB, 0, 0, 0, 0, 0}}}},
        // A pair that is not two ASCII hex digits is 00; the record still counts.
        {u"S1050000ZZ11", {{0x0000, {0x00, 0x11}}}},
        {u"S1050000\uFF21111", {{0x0000, {0x00, 0x11}}}},
        // Six characters are enough: missing address and data bytes are 00.
        {u"S10500", {{0x0000, {0x00, 0x00}}}},
        {u"S1050", {}},
        // Types other than 1-3, records without data, malformed marks, types and counts.
        {u"S9030000FC\nS5030001FB\nS0030000FC\nS804000000FB\nS70500000000FA\nS4050000AABB\n"
         u"S1030000FC\nSX050000AA11\nS1G3000011\nT1040010AA41\nS104",
         {}},
        // Indentation, trailing blanks and CR LF are trimmed; a form feed in front of the mark
        // makes the line no record.
        {u"  \tS1040010AA41\r\n\tS1040020BB20 \t\r\n", {{0x0010, {0xAA}}, {0x0020, {0xBB}}}},
        {u"\fS1040010AA41\nS1040020BB20", {{0x0020, {0xBB}}}},
        // A byte-order mark at the start of the text is skipped, so the first record loads; one
        // anywhere else is a character in front of the mark like the form feed.
        {u"\uFEFFS1040010AA41\nS1040020BB20\n", {{0x0010, {0xAA}}, {0x0020, {0xBB}}}},
        {u"\uFEFF\uFEFFS1040010AA41\nS1040020BB20\n", {{0x0020, {0xBB}}}},
        {u"S1040010AA41\n\uFEFFS1040020BB20\n", {{0x0010, {0xAA}}}},
        // Carriage returns alone end lines too (old Macintosh files), and so do mixed ends.
        {u"S1040010AA41\rS1040020BB20\r", {{0x0010, {0xAA}}, {0x0020, {0xBB}}}},
        {u"S1040010AA41\r\r\nS1040020BB20\n\rS1040030CC01",
         {{0x0010, {0xAA}}, {0x0020, {0xBB}}, {0x0030, {0xCC}}}},
        // A CR inside a record ends it: the bytes after it are missing, 00 as in a short record.
        {u"S1060010AA\rBB11", {{0x0010, {0xAA, 0x00, 0x00}}}},
        // Overlapping and adjacent records stay separate blocks, in text order.
        {u"S1040010AA41\nS1040011BB2F\nS1040010CC1F",
         {{0x0010, {0xAA}}, {0x0011, {0xBB}}, {0x0010, {0xCC}}}},
        // Near the top the block is not wrapped; its consumers see bytes past FFFF.
        {u"S105FFFF1122C9", {{0xFFFF, {0x11, 0x22}}}},
        // A bad line between good ones costs only itself.
        {u"S1040010AA41\nS1zz\n\nS1040020BB20", {{0x0010, {0xAA}}, {0x0020, {0xBB}}}},
        {u"", {}},
        {u"   \n\n \t\r\n", {}},
    };
    return cases;
}

TEST(SRecords, BlocksFromEachAcceptedDataRecord) {
    for (const BlocksCase& c : blockCases()) {
        SCOPED_TRACE(show(c.text));
        EXPECT_EQ(parseSRecordBlocks(c.text), c.expected);
    }
}

TEST(SRecords, DataIsTheBlocksConcatenatedInTextOrder) {
    for (const BlocksCase& c : blockCases()) {
        SCOPED_TRACE(show(c.text));
        Bytes joined;
        for (const LoadedBlock& block : c.expected) {
            joined.insert(joined.end(), block.bytes.begin(), block.bytes.end());
        }
        EXPECT_EQ(parseSRecordData(c.text), joined);
    }
}

TEST(SRecords, DataIgnoresAddresses) {
    EXPECT_EQ(parseSRecordData(u"S1040100AA50\nS1040000BB40\n"), (Bytes{0xAA, 0xBB}));
    EXPECT_EQ(parseSRecordData(u"S2080000FF01020304F6\nS1040000BB40\nS30900000000CAFE00"),
              (Bytes{0x01, 0x02, 0x03, 0x04, 0xBB, 0xCA, 0xFE, 0x00, 0x00}));
}

TEST(HexByteText, TokensOfOneOrTwoDigits) {
    struct Case {
        std::u16string_view text;
        Bytes expected;
    };
    const Case cases[] = {
        {u"12 34 ab\r\n0F f", {0x12, 0x34, 0xAB, 0x0F, 0x0F}},
        {u"\t\v\f7\n", {0x07}},
        {u"00 FF fF", {0x00, 0xFF, 0xFF}},
        // Unicode spaces and separators divide tokens like ASCII white space.
        {u"12\u300034\u2028ff\u16800\u200A1\u205F2\u20003",
         {0x12, 0x34, 0xFF, 0x00, 0x01, 0x02, 0x03}},
        // Any token that is not one or two hex digits empties the whole result.
        {u"12 345", {}},
        {u"12,34", {}},
        {u"0x12", {}},
        {u"12 G4", {}},
        {u"12 34 ; comment", {}},
        {u"\uFF11\uFF12", {}},
        // No-break spaces, U+2007, NEL and a byte-order mark are not white space; a mark at the
        // start of the text is skipped.
        {u"12\u00A034", {}},
        {u"12\u200734", {}},
        {u"12\u202F34", {}},
        {u"12\u008534", {}},
        {u"12 \uFEFF34", {}},
        {u"\uFEFF12 34", {0x12, 0x34}},
        {u"\uFEFF\uFEFF12 34", {}},
        {u"", {}},
        {u"  \n \r\n\t", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text));
        EXPECT_EQ(parseHexByteText(c.text), c.expected);
    }
}

}  // namespace
}  // namespace kobalux
