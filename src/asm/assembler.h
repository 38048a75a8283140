// The two-pass 6800 assembler: source text in, bytes, listing and errors out.
// Opcodes come from the CPU's OpcodeTable, so assembly and execution cannot disagree.
#pragma once

#include <string_view>

#include "asm/asm_result.h"

namespace kobalux {

// The source, line by line:
//   [label[:]] operation [operand] [; comment]     a label without a colon in column 1
//   * comment                                       only with the * in column 1
// Operations: the 6800 mnemonics as LDAA/ASLA/PSHB or spaced as LDA A/ASL A/PSH B, and
// ORG EQU = FCB FDB FCC RMB END [start]. Operands: #value, address, <address (direct),
// >address (extended), offset,X and ,X; a plain address is direct only when its value is
// known above the line and is below $100. Labels are case-sensitive; mnemonics, directives
// and register letters are not, and A, B and X cannot be labels. Lines after END are ignored.
//
// Assembles the whole text. Never throws on bad source: every problem becomes an AsmError,
// and assembly goes on with the next line so that all errors are reported at once.
AsmResult assemble(std::string_view source);

}  // namespace kobalux
