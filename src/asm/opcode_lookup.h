// Finds the opcode for a mnemonic, an accumulator and an addressing form by searching the
// CPU's OpcodeTable (defined opcodes only), so the assembler keeps no opcode list of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cpu/opcode_table.h"

namespace kobalux {

enum class Accumulator { None, A, B };

// Relative: the branches (mode 0, two bytes). Immediate rows of length 3 take 16 bits.
enum class AddressForm { Inherent, Relative, Immediate, Direct, Indexed, Extended };

AddressForm addressFormOf(const OpcodeInfo& info);
Accumulator accumulatorOf(const OpcodeInfo& info);

// The defined opcode with these properties; mnemonic is three upper-case letters like "LDA".
std::optional<uint8_t> findOpcode(std::string_view mnemonic, Accumulator accumulator,
                                  AddressForm form);

// Whether some defined opcode has this mnemonic (with this accumulator).
bool isKnownMnemonic(std::string_view mnemonic);
bool hasAccumulatorForm(std::string_view mnemonic, Accumulator accumulator);
// Whether some defined opcode has this mnemonic and form, with any accumulator.
bool hasForm(std::string_view mnemonic, AddressForm form);

}  // namespace kobalux
