// The two-pass 6800 assembler: source text in, bytes, listing and errors out.
// Opcodes come from the CPU's OpcodeTable, so assembly and execution cannot disagree.
#pragma once

#include <string_view>

#include "asm/asm_result.h"

namespace kobalux {

// Assembles the whole text. Never throws on bad source: every problem becomes an AsmError,
// and assembly goes on with the next line so that all errors are reported at once.
AsmResult assemble(std::string_view source);

}  // namespace kobalux
