// Reads the six LED digits as text, for the headless runner, tests and anything else that wants
// to say what the display shows: one table of every letter and digit seven segments can show.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kobalux {

// One readable segment pattern (bit n = segment n: 0 g, 1 f, 2 e, 3 d, 4 c, 5 b, 6 a; the
// decimal point is not part of it). Where several characters look alike the table prints one
// of them, and alsoReads names the others.
struct SegmentGlyph {
    uint8_t pattern;
    char shows;
    const char* alsoReads;
};

// Every pattern displayText prints as something other than '?', ascending by pattern.
extern const std::array<SegmentGlyph, 42> SegmentFont;

// The character a segment pattern (bit 7, the decimal point, ignored) shows by SegmentFont, and
// '?' for a pattern not in it. 0x5B reads as '5' (it is also S), 0x7E as '0' (also O).
char segmentCharacter(uint8_t pattern);

// The display left (digit 5) to right (digit 0); a lit decimal point adds '.' after its digit.
std::string displayText(const std::array<uint8_t, 48>& segmentLatch);

}  // namespace kobalux
