// An assembly as the RAM loader takes it: its bytes as blocks of consecutive addresses, and its
// symbols for the program kept beside the machine.
#pragma once

#include <filesystem>

#include "asm/asm_result.h"
#include "loading/program_symbols.h"
#include "loading/record_formats.h"

namespace kobalux {

// One block per run of consecutive addresses, in address order; empty when there are no bytes.
LoadedImage loadedImageOf(const AsmResult& result);

// The labels whose values are addresses (0000-FFFF) and, for each line that made bytes, the
// address of its first byte.
ProgramSymbols programSymbolsOf(const AsmResult& result, const std::filesystem::path& source);

}  // namespace kobalux
