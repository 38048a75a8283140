// One machine instruction in both passes: planInstruction picks the opcode (and so the size)
// on the first pass, encodeInstruction produces the bytes on the second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/expression.h"
#include "asm/opcode_lookup.h"
#include "asm/operand.h"

namespace kobalux {

struct InstructionPlan {
    std::string name;  // as messages show it, e.g. "LDAA", "ASL", "BRA"
    Operand operand;
    AddressForm form = AddressForm::Inherent;
    uint8_t opcode = 0;
    int size = 1;
};

// operation is the upper-cased operation field (LDAA, LDA, ASLA, BNE ...) and rest the text
// after it: for the spaced form the accumulator first ("A #$05"), then the operand field if the
// instruction takes one, then the comment. An instruction without operand is followed by
// comment only, which must not start with what can only be an operand (#1, $10, 0,X ...).
// firstPass sees only labels defined above this line; an operand that needs any other label
// is extended. Returns the error, or "" with plan filled in.
std::string planInstruction(const std::string& operation, std::string_view rest,
                            const ExprContext& firstPass, InstructionPlan& plan);

// The instruction's bytes at address, with every label known. Returns the error or "".
std::string encodeInstruction(const InstructionPlan& plan, const ExprContext& secondPass,
                              int64_t address, std::vector<uint8_t>& bytes);

// "value out of range: $1234 " followed by what is wrong with it.
std::string rangeError(int64_t value, const std::string& what);
inline constexpr const char* AddressRange = "is not an address ($0000-$FFFF)";

// Whether the upper-cased word is an instruction: LDAA, LDA, ASLA, NOP ...
bool isInstructionName(const std::string& word);
// Whether the word alone is a whole instruction: NOP, RTS, ASLA, PSHB ...
bool isCompleteInstruction(const std::string& word);

// Evaluates an expression whose syntax is already checked; on failure returns the message
// ("undefined label 'X'", "division by zero" ...).
std::string evaluate(const std::string& expression, const ExprContext& context, int64_t& value);

}  // namespace kobalux
