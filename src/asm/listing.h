// The assembly listing: one row per source line with its line number, address (or EQU value),
// bytes and text, then the symbol table.
#pragma once

#include <string>

#include "asm/asm_result.h"

namespace kobalux {

std::string formatListing(const AsmResult& result);

}  // namespace kobalux
