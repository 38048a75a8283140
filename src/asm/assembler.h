// The two-pass 6800 assembler: source text in, bytes, listing and errors out.
// Opcodes come from the CPU's OpcodeTable, so assembly and execution cannot disagree.
#pragma once

#include <string_view>

#include "asm/asm_result.h"

namespace kobalux {

// The source, line by line, as Motorola's assemblers read it:
//   [label[:]] operation [operand] [comment]
// A label starts in column 1 (anywhere with a colon after it). The operand field follows only
// where the operation takes one, and ends at the first blank outside a string or character
// constant (blanks beside a comma do not end it, as in FCB 1, 2); whatever follows after a
// blank is comment, with or without ';'. So expressions are written without blanks
// (LEN*2+1). An instruction without operand (NOP, RTS, ASLA ...) is followed by comment only,
// which must not start with what can only be an operand (#1, $10, 0,X). A line whose first
// character that is not a blank is '*' or ';' is a comment.
//
// Operations: the 6800 mnemonics as LDAA/ASLA/PSHB or spaced as LDA A/ASL A/PSH B, with BHS
// and BLO for BCC and BCS, and WAI (3E, which the board runs as SWI); ORG EQU = FCB FDB RMB,
// FCC with any delimiter (FCC /TEXT/, FCC 'IT''S': the delimiter written twice inside stands
// for itself), END [start], and NAM TTL OPT PAGE SPC, which are read and ignored. Operands:
// #value, address, <address (direct), >address (extended), offset,X, and ,X or X alone for
// offset 0; a plain address is direct only when its value is known above the line and is below
// $100. Labels are case-sensitive; mnemonics, directives and register letters are not, and A, B
// and X cannot be labels. Lines end at LF, CR LF or CR alone; lines after END are ignored, and
// a source may have at most 262 144 lines. A source saved as UTF-16 with its byte-order mark is
// read as its UTF-8; any other bytes are read as they are.
//
// Assembles the whole text. Never throws on bad source: every problem becomes an AsmError,
// and assembly goes on with the next line so that all errors are reported at once. Messages
// show source text escaped (control characters and bytes that are not UTF-8 as \r, \x00 ...).
AsmResult assemble(std::string_view source);

}  // namespace kobalux
