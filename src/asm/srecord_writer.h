// Motorola S-records of assembled bytes: S1 records of at most 32 data bytes, one for each
// run of consecutive addresses, then an S9 record carrying the start address.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "asm/asm_result.h"

namespace kobalux {

// Lines end with '\n'.
std::string formatSRecords(const std::map<uint16_t, AsmByte>& bytes, uint16_t startAddress);

}  // namespace kobalux
