/*
 * Turns one instruction into a line of text: the address form reads the opcode, fetches as many
 * operand bytes as the table's length calls for, and hands them to the byte form, which picks the
 * operand layout from the mode bits.
 */
#include "cpu/disassembler.h"

#include <cstdio>

#include "board/machine.h"
#include "cpu/opcode_table.h"

namespace kobalux {

std::string disassembleBytes(uint8_t opcode, uint8_t op1, uint8_t op2) {
    const OpcodeInfo& info = buildOpcodeTable()[opcode];
    std::string text(info.mnemonic);
    if (info.mode & ModeAccA) {
        text += " A";
    } else if (info.mode & ModeAccB) {
        text += " B";
    }
    if (info.length < 2) return text;

    char operand[16];
    // Length separates 16-bit immediates from 8-bit ones, so this test has to precede the plain
    // immediate one.
    if ((info.mode & ModeImmediate) && info.length == 3) {
        std::snprintf(operand, sizeof operand, " #%02X%02X", op1, op2);
    } else if (info.mode & ModeImmediate) {
        std::snprintf(operand, sizeof operand, " #%02X", op1);
    } else if (info.mode & ModeExtended) {
        std::snprintf(operand, sizeof operand, " %02X%02X", op1, op2);
    } else if (info.mode & ModeIndexed) {
        std::snprintf(operand, sizeof operand, " %02X,X", op1);
    } else {
        std::snprintf(operand, sizeof operand, " %02X", op1);  // direct or relative
    }
    return text + operand;
}

std::string disassemble(const Machine& machine, uint16_t address) {
    const uint8_t opcode = machine.read(address);
    const OpcodeInfo& info = buildOpcodeTable()[opcode];
    // Bytes past the instruction's length are not read; the cast wraps an operand after 0xFFFF to
    // 0x0000.
    const uint8_t op1 = info.length >= 2 ? machine.read(static_cast<uint16_t>(address + 1)) : 0;
    const uint8_t op2 = info.length >= 3 ? machine.read(static_cast<uint16_t>(address + 2)) : 0;
    return disassembleBytes(opcode, op1, op2);
}

}  // namespace kobalux
