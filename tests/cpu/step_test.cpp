/*
 * Checks how step() fetches an instruction, moves pc past it and returns its cycles, and how a
 * reset sets the registers. The Step tests use the fixture, whose exec() puts the bytes at 0x0040
 * and points pc there; the Reset tests build their own Machine and place the vector in the last
 * two bytes of ROM.
 */
#include <gtest/gtest.h>

#include "cpu/disassembler.h"
#include "cpu_fixture.h"

namespace kobalux {
namespace {

using testing::CpuFixture;
using Step = CpuFixture;

TEST_F(Step, ConsumesOperandBytesByLength) {
    struct Case {
        std::initializer_list<uint8_t> bytes;
        uint16_t nextPc;
        unsigned cycles;
    };
    const Case cases[] = {
        {{0xCE, 0x12, 0x34}, 0x0043, 3},  // LDX #
        {{0x86, 0x05}, 0x0042, 2},        // LDA A #
        {{0x97, 0x90}, 0x0042, 4},        // STA A direct
        {{0x01}, 0x0041, 2},              // NOP
        {{0xB6, 0x00, 0x00}, 0x0043, 4},  // LDA A extended
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exec(c.bytes), c.cycles);
        EXPECT_EQ(r.pc, c.nextPc);
    }
}

TEST_F(Step, HandlersSeePcAfterTheInstruction) {
    // BSR pushes the pc its handler sees: the address after the two-byte instruction.
    r.sp = 0x00F0;
    // With offset 0 the branch target equals the return address, so both the pushed low byte and
    // pc show 0x42.
    exec({0x8D, 0x00});
    EXPECT_EQ(machine.ram[0xF0], 0x42);
    EXPECT_EQ(r.pc, 0x0042);
}

TEST_F(Step, InstructionStraddlingFFFFTakesItsOperandFromPageZero) {
    machine.rom.assign(1024, 0x00);
    machine.rom[0x3FF] = 0xCE;  // LDX # at FFFF
    machine.ram[0x00] = 0xBE;
    machine.ram[0x01] = 0xEF;
    r.pc = 0xFFFF;
    step(machine);
    EXPECT_EQ(r.x, 0xBEEF);
    // 0xFFFF plus a length of 3 wraps to 0x0002 in 16 bits.
    EXPECT_EQ(r.pc, 0x0002);
    EXPECT_EQ(disassemble(machine, 0xFFFF), "LDX #BEEF");
}

TEST_F(Step, OpcodeFromUnmappedSpaceIsSwi) {
    machine.rom.assign(1024, 0x00);
    machine.rom[0x3FA] = 0x00;
    machine.rom[0x3FB] = 0x20;
    r.sp = 0x00C0;
    r.pc = 0x4000;
    EXPECT_EQ(step(machine), 12u);
    EXPECT_EQ(r.pc, 0x0020);
}

TEST(Reset, LoadsTheVectorAndKeepsAccumulators) {
    Machine machine;
    machine.rom.assign(1024, 0x00);
    machine.rom[0x3FE] = 0xFC;
    machine.rom[0x3FF] = 0x00;
    machine.cpu = {0x12, 0x34, 0xFF, 0x5555, 0x6666, 0x7777};
    reset(machine);
    // The fifth value is pc, FC from FFFE and 00 from FFFF; 12 and 34 survive and the rest are
    // cleared.
    EXPECT_EQ(machine.cpu, (CpuRegisters{0x12, 0x34, 0x00, 0x0000, 0xFC00, 0x0000}));

    // A two-byte ROM still supplies the vector, since ROM ends at FFFF whatever its size.
    machine.rom = {0xAB, 0xCD};
    resetCpu(machine);
    EXPECT_EQ(machine.cpu.pc, 0xABCD);

    machine.rom = {0x7E};  // one byte: the missing high byte of the vector is 0x00
    resetCpu(machine);
    EXPECT_EQ(machine.cpu.pc, 0x007E);
}

TEST(Reset, TpaAfterResetShowsTheTopBits) {
    Machine machine;
    machine.rom.assign(1024, 0x00);
    machine.rom[0x3FE] = 0x00;
    machine.rom[0x3FF] = 0x10;
    reset(machine);
    machine.ram[0x10] = 0x07;  // TPA
    machine.ram[0x11] = 0x86;  // LDA A #FF
    machine.ram[0x12] = 0xFF;
    machine.ram[0x13] = 0x06;  // TAP
    step(machine);
    EXPECT_EQ(machine.cpu.a, 0xC0);
    step(machine);
    step(machine);
    // TAP takes the low six bits from A and keeps the top two of ccr, which are 0 after reset even
    // though TPA showed them as 1.
    EXPECT_EQ(machine.cpu.ccr, 0x3F);
}

}  // namespace
}  // namespace kobalux
