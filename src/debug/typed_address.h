// Addresses as a user types them to a debugger, in the window or on the command line: hex digits
// are an address, a name is a label of the program's symbols. Every front end reads them here so
// that "LOOP", "SUM:w" and "TABLE-SUM:r" mean the same wherever they are typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "debug/symbol_index.h"
#include "debug/points.h"

namespace kobalux::debug {

// True when text could be a label: a letter, '_' or '.', then letters, digits, '_' or '.'. An
// all-hex name such as ADD or BEEF is one too, but parseAddressOrLabel reads it as hex first.
bool looksLikeLabel(std::string_view text);

// One to four hex digits are that address; anything else is looked up as a label of symbols.
// Returns nothing, with the reason in problem ("unknown label 'sum' (did you mean 'SUM'?)"),
// when it is neither.
std::optional<uint16_t> parseAddressOrLabel(std::string_view text, const SymbolIndex& symbols,
                                            std::string& problem);

// parseWatchpoint's text, where the address and both ends of a range may be labels: "SUM:w",
// "TABLE-SUM:r", "SUM:w=0A".
std::optional<Watchpoint> parseWatchpoint(std::string_view text, const SymbolIndex& symbols,
                                          std::string& problem);

}  // namespace kobalux::debug
