/*
 * Checks the text the disassembler gives for bytes in memory and for bytes passed directly. One
 * test compares hand-written encodings, one reads across the top of the address space and checks
 * that registers and RAM stay as they were, and one sweeps all 256 opcodes against OpcodeTable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/machine.h"
#include "cpu/disassembler.h"
#include "cpu/opcode_table.h"

namespace kobalux {
namespace {

TEST(Disassembler, Texts) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* text;
    };
    const Case cases[] = {
        {{0x86, 0x05}, "LDA A #05"},   {{0xCE, 0x12, 0x34}, "LDX #1234"},
        {{0xB7, 0xC1, 0x10}, "STA A C110"}, {{0xA6, 0x03}, "LDA A 03,X"},
        {{0xD6, 0x40}, "LDA B 40"},    {{0x20, 0xFE}, "BRA FE"},
        {{0x8D, 0x10}, "BSR 10"},      {{0x36}, "PSH A"},
        {{0x33}, "PUL B"},             {{0x48}, "ASL A"},
        {{0x6F, 0x00}, "CLR 00,X"},    {{0x7E, 0xFC, 0x00}, "JMP FC00"},
        {{0x01}, "NOP"},               {{0x00}, "SWI"},
        {{0x3E}, "SWI"},               {{0x3F}, "SWI"},
        {{0x8E, 0x00, 0xD7}, "LDS #00D7"}, {{0xFF, 0xAB, 0xCD}, "STX ABCD"},
        {{0xC0, 0x7F}, "SUB B #7F"},   {{0x5F}, "CLR B"},
    };
    for (const Case& c : cases) {
        // A fresh Machine for each case keeps operand bytes of a longer instruction from lingering
        // behind a shorter one.
        Machine machine;
        for (std::size_t i = 0; i < c.bytes.size(); ++i) machine.ram[0x20 + i] = c.bytes[i];
        EXPECT_EQ(disassemble(machine, 0x20), c.text);
    }
}

TEST(Disassembler, ReadsThroughTheBusAndChangesNothing) {
    Machine machine;
    machine.rom.assign(1024, 0x00);
    machine.rom[0x3FF] = 0xB6;  // LDA A extended at FFFF, operands from 0000-0001
    machine.ram[0] = 0xC0;
    machine.ram[1] = 0x03;
    machine.cpu = {1, 2, 3, 4, 5, 6};
    const CpuRegisters before = machine.cpu;
    const auto ram = machine.ram;
    // The operand address wraps from FFFF to 0000, and the high byte comes first: C0 then 03 gives
    // C003.
    EXPECT_EQ(disassemble(machine, 0xFFFF), "LDA A C003");
    EXPECT_EQ(machine.cpu, before);
    EXPECT_EQ(machine.ram, ram);
    EXPECT_EQ(disassemble(machine, 0x8000), "SWI");  // unmapped reads 00
}

TEST(Disassembler, EveryOpcodeTextIsWellFormed) {
    for (int op = 0; op < 256; ++op) {
        const std::string text = disassembleBytes(static_cast<uint8_t>(op), 0xC1, 0x10);
        // The longest forms join an accumulator with a four-digit address or an index: LDA A C110
        // and LDA A C1,X both take 10 characters.
        EXPECT_LE(text.size(), 10u) << text;
        EXPECT_EQ(text.substr(0, 3), OpcodeTable[op].mnemonic);
        EXPECT_EQ(text.find('$'), std::string::npos);
    }
}

}  // namespace
}  // namespace kobalux
