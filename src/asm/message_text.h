// Source text inside error messages: shown in quotes and shortened when long, and escaped so
// that a message never carries control characters or bytes that are not UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kobalux {

// The character at pos: its whole UTF-8 sequence, or the one byte where none starts there.
std::string_view characterAt(std::string_view text, size_t pos);

// 'text' in quotes, cut after 40 bytes (at a character's start) with "..." when longer.
std::string quoted(std::string_view text);

// text with CR, LF and tab written \r, \n and \t, other control characters and every byte
// that is not part of a valid UTF-8 sequence as \xHH; the rest, valid UTF-8, as it is.
// Applying it twice gives the same as once.
std::string escapedForMessage(std::string_view text);

}  // namespace kobalux
