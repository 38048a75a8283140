// The disassembler's two listings of a sparse 64 KiB image: the processor screen's format
// ("ADDR  BYTES  TEXT") and assembler source (`disasm --source`) that kobalux-cli asm turns back
// into the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "cpu/disassembler.h"

namespace kobalux::cli {

inline constexpr std::size_t AddressSpace = 0x10000;

using kobalux::UndefinedOpcodeText;  // cpu/disassembler.h

// Which addresses a file gave a byte for, and that byte.
struct Image {
    std::array<uint8_t, AddressSpace> bytes{};
    std::array<bool, AddressSpace> present{};
};

// "ADDR  BYTES  TEXT" for each instruction of every run of present bytes, in address order, with
// the CPU's own disassembler, an undefined opcode as UndefinedOpcodeText. An instruction cut off
// by the end of its run shows the bytes it has; its text takes the missing operand bytes as 0.
void listInstructions(const Image& image, std::ostream& out);

// Motorola source: an ORG before every run of present bytes, the mnemonics with the accumulator
// joined (LDAA, ASLB), $ hex, extended operands below $100 forced with '>' where a direct form
// exists, and branch and jump targets as labels (L0012) where an instruction of the listing
// starts there, as addresses elsewhere. Undefined opcodes, and an instruction cut off by the
// end of its run, are FCB lines. Each line ends with a comment giving its address and bytes.
// title names the source in the first line's comment.
void listSource(const Image& image, const std::string& title, std::ostream& out);

}  // namespace kobalux::cli
