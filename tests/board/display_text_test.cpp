// The segment font: the monitor's displays read as they always have, and the table of
// docs/display.md is the font, row for row.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "board/display_text.h"

namespace kobalux {
namespace {

// Bit 6 is segment a and bit 0 is segment g, so $30 lights b and c and reads as 1.
TEST(SegmentFont, TheMonitorsLettersAndTheDigitsReadAsBefore) {
    const std::pair<uint8_t, char> before[] = {
        {0x00, ' '}, {0x01, '-'}, {0x7E, '0'}, {0x30, '1'}, {0x6D, '2'}, {0x79, '3'}, {0x33, '4'},
        {0x5B, '5'}, {0x5F, '6'}, {0x70, '7'}, {0x7F, '8'}, {0x7B, '9'}, {0x77, 'A'}, {0x1F, 'b'},
        {0x4E, 'C'}, {0x0D, 'c'}, {0x3D, 'd'}, {0x4F, 'E'}, {0x47, 'F'}, {0x37, 'H'}, {0x06, 'I'},
        {0x15, 'n'}, {0x1D, 'o'}, {0x67, 'P'}, {0x05, 'r'}, {0x3E, 'U'},
    };
    for (const auto& [pattern, shows] : before) {
        // int{} makes a failure print the pattern as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(segmentCharacter(pattern), shows) << int{pattern};
    }
}

TEST(SegmentFont, ThePointIsNotReadAndEveryOtherPatternIsAQuestionMark) {
    int known = 0;
    for (int pattern = 0; pattern < 0x80; ++pattern) {
        const char shows = segmentCharacter(static_cast<uint8_t>(pattern));
        EXPECT_EQ(segmentCharacter(static_cast<uint8_t>(pattern | 0x80)), shows);
        if (shows != '?') ++known;
    }
    // known counts distinct patterns, so a pattern entered twice in the font would show up here as
    // a mismatch.
    EXPECT_EQ(known, static_cast<int>(SegmentFont.size()));
}

// One row of the table: pattern, printed character, the segments it lights, the look-alikes.
std::string rowText(const std::string& pattern, char shows, const std::string& segments,
                    const std::string& alsoReads) {
    return pattern + " '" + shows + "' " + segments + " / " + alsoReads;
}

// The segments column the table gives a pattern: "a b c", "(none)" for blank.
std::string segmentNames(uint8_t pattern) {
    const char names[] = "gfedcba";
    std::string segments;
    // Going down from bit 6 gives the order a to g: $4E has bits 6, 3, 2 and 1 set and becomes "a
    // d e f".
    for (int s = 6; s >= 0; --s) {
        if (!(pattern >> s & 1)) continue;
        if (!segments.empty()) segments += ' ';
        segments += names[s];
    }
    return segments.empty() ? "(none)" : segments;
}

TEST(SegmentFont, IsTheTableOfTheDocumentation) {
    std::ifstream doc(KOBALUX_SOURCE_DIR "/docs/display.md");
    ASSERT_TRUE(doc) << "docs/display.md";
    // Only lines with a two-digit upper-case hex pattern and a single quoted character match; all
    // other lines of the document are skipped.
    const std::regex row(R"(^\| `([0-9A-F]{2})` \| `(.)` \| ([^|]+) \| (.*) \|$)");
    const std::regex quoted("`([^`]+)`");
    std::vector<std::string> documented;
    for (std::string line; std::getline(doc, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        std::string alsoReads;
        // The regex iterators point into this string, so it needs a name and a lifetime that
        // covers the loop.
        const std::string last = m[4];
        for (auto q = std::sregex_iterator(last.begin(), last.end(), quoted);
             q != std::sregex_iterator(); ++q) {
            if (!alsoReads.empty()) alsoReads += ' ';
            alsoReads += (*q)[1].str();
        }
        // The look-alikes were joined with single spaces because alsoReads in the font has to have
        // that same form to compare equal.
        documented.push_back(rowText(m[1], m[2].str()[0], m[3], alsoReads));
    }
    std::vector<std::string> font;
    for (const SegmentGlyph& glyph : SegmentFont) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", glyph.pattern);
        font.push_back(rowText(hex, glyph.shows, segmentNames(glyph.pattern), glyph.alsoReads));
    }
    // Comparing whole vectors makes the order count too: a row missing, added or moved on either
    // side fails.
    EXPECT_EQ(documented, font);
}

}  // namespace
}  // namespace kobalux
