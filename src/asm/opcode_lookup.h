// Finds the opcode for a mnemonic, an accumulator and an addressing form in an index of the
// CPU's OpcodeTable (defined opcodes only), so the assembler keeps no opcode list of its own;
// besides those rows it knows the aliases BHS (BCC) and BLO (BCS), and WAI.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cpu/opcode_table.h"

namespace kobalux {

enum class Accumulator { None, A, B };

// Relative: the branches (mode 0, two bytes). Immediate rows of length 3 take 16 bits.
enum class AddressForm { Inherent, Relative, Immediate, Direct, Indexed, Extended };

// WAI's opcode. The table leaves it undefined: on this board no interrupt can end the wait,
// so the processor runs it as SWI, and so does the emulator.
inline constexpr uint8_t WaiOpcode = 0x3E;

// The opcode with these properties; mnemonic is three upper-case letters like "LDA".
std::optional<uint8_t> findOpcode(std::string_view mnemonic, Accumulator accumulator,
                                  AddressForm form);

// Whether some opcode has this mnemonic (with this accumulator).
bool isKnownMnemonic(std::string_view mnemonic);
bool hasAccumulatorForm(std::string_view mnemonic, Accumulator accumulator);

}  // namespace kobalux
