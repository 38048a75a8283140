// Reads the six LED digits as text with the monitor's segment font, for the headless runner,
// tests and anything else that wants to say what the display shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kobalux {

// The character a segment pattern (bit 7, the decimal point, ignored) shows: '0'-'9', the
// monitor's letters (A b C c d E F H I n o P r U), ' ' for blank, '-' for the middle bar, and
// '?' for anything else. 0x5B reads as '5' (it is also the monitor's S), 0x30 as '1'.
char segmentCharacter(uint8_t pattern);

// The display left (digit 5) to right (digit 0); a lit decimal point adds '.' after its digit.
std::string displayText(const std::array<uint8_t, 48>& segmentLatch);

}  // namespace kobalux
