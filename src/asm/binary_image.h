// The assembled bytes as a raw image of one address range, gaps filled with 0xFF (the value
// of erased EPROM). Bytes outside the range are errors, reported at the lines that made them.
#pragma once

#include <cstdint>
#include <vector>

#include "asm/asm_result.h"

namespace kobalux {

// first <= last. Appends one error to errors for each line with bytes outside the range.
std::vector<uint8_t> buildBinaryImage(const std::map<uint16_t, AsmByte>& bytes, uint16_t first,
                                      uint16_t last, std::vector<AsmError>& errors);

}  // namespace kobalux
