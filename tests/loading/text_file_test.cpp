#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "loading/record_formats.h"
#include "support/temp_dir.h"

namespace kobalux {
namespace {

using namespace std::string_view_literals;

// Printable form of raw bytes for failure traces.
std::string hexOf(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", b);
        out += digits;
    }
    return out;
}

TEST(Utf8Decoding, ValidSequencesAndOneReplacementPerMaximalInvalidSubpart) {
    struct Case {
        std::string_view bytes;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {"S1 ok\r\n", u"S1 ok\r\n"},
        {"\xEF\xBB\xBFS1", u"\uFEFFS1"},                                // the mark is kept
        {"\xC2\x80\xDF\xBF", u"\u0080\u07FF"},                          // two-byte range ends
        {"\xE0\xA0\x80\xEF\xBF\xBF", u"\u0800\uFFFF"},                  // three-byte range ends
        {"\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},                  // either side of surrogates
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},  // surrogate pairs
        {"\0A"sv, u"\0A"sv},
        // Bad lead bytes and stray continuation bytes: one each.
        {"A\x80\xBF\xFE\xFF", u"A\uFFFD\uFFFD\uFFFD\uFFFD"},
        // Overlong forms: C0/C1 never lead; E0 and F0 reject the second byte too.
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        // Encoded surrogates and values above U+10FFFF.
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF5\x80", u"\uFFFD\uFFFD"},
        // A truncated sequence is one replacement, and decoding resumes at the breaking byte.
        {"\xE2\x82 S", u"\uFFFD S"},
        {"\xF0\x9F\x98", u"\uFFFD"},
        {"\xF0\x9F\x98\xC3\xA9", u"\uFFFD\u00E9"},
        {"caf\xE9\n", u"caf\uFFFD\n"},
        {"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hexOf(c.bytes));
        EXPECT_EQ(decodeUtf8Lenient(c.bytes), c.expected);
    }
}

TEST(Utf8Encoding, PairsJoinAndLoneSurrogatesAreReplaced) {
    EXPECT_EQ(encodeUtf8(u"A\u00E9\u20AC\U0001F600"), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(encodeUtf8(u"\xD800x\xDC00"), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(Latin1Decoding, EachByteIsOneCodeUnit) {
    EXPECT_EQ(decodeLatin1("A\xE9\xFF\x80"), u"A\u00E9\u00FF\u0080");
}

using ReadTextFile = testing::TempDirTest;

TEST_F(ReadTextFile, DecodesTheWholeFileAsItStands) {
    struct Case {
        std::string_view bytes;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFS1040010AA41\r\nS9030000FC\r\n", u"\uFEFFS1040010AA41\r\nS9030000FC\r\n"},
        {"12\xE2\x80\xA8 34\n", u"12\u2028 34\n"},
        // Latin-1 text is not valid UTF-8, but lenient decoding yields characters, so the
        // Latin-1 fallback never takes over for a non-empty file.
        {"caf\xE9 7E", u"caf\uFFFD 7E"},
        // A UTF-16 byte-order mark, either way round, makes the file UTF-16; the mark stays.
        // (One string per code unit.)
        // clang-format off
        {"\xFF\xFEZ\0"sv, u"\uFEFFZ"},
        {"\xFF\xFE" "S\0" "1\0" "\r\0\n\0" "\xAC\x20"sv, u"\uFEFFS1\r\n\u20AC"},
        {"\xFE\xFF" "\0S" "\0" "1" "\xD8\x3D\xDE\x00"sv, u"\uFEFFS1\U0001F600"},
        // Lone surrogates and an odd last byte become U+FFFD.
        {"\xFF\xFE" "7\0" "\x00\xD8" "E\0" "\x00\xDC" "F"sv, u"\uFEFF7\uFFFDE\uFFFD\uFFFD"},
        // clang-format on
        // Without one ASCII character in UTF-16 the two bytes only begin an 8-bit file, read as
        // before: its S-records on the later lines still load.
        {"\xFF\xFES0\nS1"sv, u"\uFFFD\uFFFDS0\nS1"},
        {"\xFE\xFF"sv, u"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hexOf(c.bytes));
        EXPECT_EQ(readTextFile(writeFile("text.txt", c.bytes)), c.expected);
    }
}

TEST_F(ReadTextFile, UnreadableOrEmptyGivesEmptyText) {
    EXPECT_EQ(readTextFile(dir / "missing.s19"), u"");
    EXPECT_EQ(readTextFile(writeFile("empty.s19", "")), u"");
    EXPECT_EQ(readTextFile(dir), u"");  // a folder
}

TEST_F(ReadTextFile, SizeLimitIsSixteenMebibytes) {
    EXPECT_EQ(readTextFile(writeSparseFile("huge.txt", MaxTextFileSize + 1)), u"");

    const std::u16string largest = readTextFile(writeSparseFile("largest.txt", MaxTextFileSize));
    EXPECT_TRUE(largest == std::u16string(MaxTextFileSize, u'\0'));  // no 16 MiB failure dump
}

}  // namespace
}  // namespace kobalux
