#include <gtest/gtest.h>

#include "cpu_fixture.h"

namespace kobalux {
namespace {

using testing::CpuFixture;
constexpr uint8_t C = FlagC, V = FlagV, Z = FlagZ, N = FlagN, I = FlagI;

struct BranchCase {
    uint8_t opcode;
    uint8_t takenWith;     // a ccr for which the branch is taken
    uint8_t notTakenWith;  // a ccr for which it is not
};

// Each conditional branch, with one flag setting on each side of its condition.
const BranchCase branchCases[] = {
    {0x20, 0, 0xFF},  // BRA: the "not taken" ccr is ignored below
    {0x22, 0, C},      {0x22, 0, Z},      {0x23, C, 0},      {0x23, Z, 0},
    {0x24, Z, C},      {0x25, C, 0},      {0x26, C, Z},      {0x27, Z, 0},
    {0x28, 0, V},      {0x29, V, 0},      {0x2A, V, N},      {0x2B, N, 0},
    {0x2C, N | V, N},  {0x2C, 0, V},      {0x2D, N, N | V},  {0x2D, V, 0},
    {0x2E, N | V, Z | N | V}, {0x2E, 0, N},  {0x2F, Z, 0}, {0x2F, N, N | V},
};

TEST(Branches, ConditionsAndCost) {
    for (const BranchCase& c : branchCases) {
        for (bool taken : {true, false}) {
            if (c.opcode == 0x20 && !taken) continue;
            Machine machine;
            machine.ram[0x10] = c.opcode;
            machine.ram[0x11] = 0x10;
            machine.cpu.pc = 0x10;
            machine.cpu.ccr = taken ? c.takenWith : c.notTakenWith;
            const uint8_t before = machine.cpu.ccr;
            EXPECT_EQ(step(machine), 4u);
            EXPECT_EQ(machine.cpu.pc, taken ? 0x22 : 0x12)
                << std::hex << +c.opcode << " ccr " << +before;
            EXPECT_EQ(machine.cpu.ccr, before);
        }
    }
}

using Flow = CpuFixture;

TEST_F(Flow, BranchOffsetsAreSignedAndWrap) {
    exec({0x20, 0xFE});
    EXPECT_EQ(r.pc, 0x0040);  // BRA * loops on itself
    load(0xFFFE, {});
    machine.rom.assign(1024, 0);
    machine.rom[0x3FE] = 0x20;  // BRA +2 at FFFE
    machine.rom[0x3FF] = 0x02;
    step(machine);
    EXPECT_EQ(r.pc, 0x0002);
}

TEST_F(Flow, BsrAndRtsUseThePageZeroStack) {
    r.sp = 0x00FF;
    load(0x0010, {0x8D, 0x10});
    EXPECT_EQ(step(machine), 8u);
    EXPECT_EQ(machine.ram[0xFF], 0x12);
    EXPECT_EQ(machine.ram[0xFE], 0x00);
    EXPECT_EQ(r.sp, 0x00FD);
    EXPECT_EQ(r.pc, 0x0022);
    machine.ram[0x22] = 0x39;  // RTS
    EXPECT_EQ(step(machine), 5u);
    EXPECT_EQ(r.pc, 0x0012);
    EXPECT_EQ(r.sp, 0x00FF);
}

TEST_F(Flow, JsrPushesTheAddressAfterItself) {
    r.sp = 0x00D0;
    exec({0xBD, 0x12, 0x34});
    EXPECT_EQ(r.pc, 0x1234);
    EXPECT_EQ(machine.ram[0xD0], 0x43);
    EXPECT_EQ(machine.ram[0xCF], 0x00);

    r.x = 0x0100;
    exec({0xAD, 0x10});
    EXPECT_EQ(r.pc, 0x0110);
    EXPECT_EQ(machine.ram[0xCE], 0x42);

    r.sp = 0x00D0;
    exec({0x6E, 0x05});  // JMP 05,X pushes nothing
    EXPECT_EQ(r.pc, 0x0105);
    EXPECT_EQ(r.sp, 0x00D0);
}

TEST_F(Flow, SwiStacksEverythingAndRtiRestoresIt) {
    machine.rom.assign(1024, 0);
    machine.rom[0x3FA] = 0x00;  // SWI vector 00F4
    machine.rom[0x3FB] = 0xF4;
    r.sp = 0x00D8;
    r.a = 0x11;
    r.b = 0x22;
    r.x = 0x3344;
    r.ccr = 0xC0 | N;
    load(0x0050, {0x3F});
    EXPECT_EQ(step(machine), 12u);
    const uint8_t expected[] = {0x51, 0x00, 0x44, 0x33, 0x11, 0x22, 0xC0 | N};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(machine.ram[0xD8 - i], expected[i]) << i;
    EXPECT_EQ(r.sp, 0x00D1);
    EXPECT_EQ(r.pc, 0x00F4);
    EXPECT_EQ(r.ccr, 0xC0 | N | I);

    r.a = r.b = 0;
    r.x = 0;
    machine.ram[0xF4] = 0x3B;  // RTI
    EXPECT_EQ(step(machine), 10u);
    EXPECT_EQ(r.pc, 0x0051);
    EXPECT_EQ(r.sp, 0x00D8);
    EXPECT_EQ(r.a, 0x11);
    EXPECT_EQ(r.b, 0x22);
    EXPECT_EQ(r.x, 0x3344);
    EXPECT_EQ(r.ccr, 0xC0 | N);
}

TEST_F(Flow, UndefinedOpcodesActAsSwi) {
    machine.rom.assign(1024, 0);
    machine.rom[0x3FA] = 0x12;
    machine.rom[0x3FB] = 0x34;
    for (uint8_t opcode : {0x00, 0x3E, 0x02, 0xCD}) {
        r.sp = 0x00A0;
        load(0x0060, {opcode});
        EXPECT_EQ(step(machine), 12u);
        EXPECT_EQ(r.pc, 0x1234);
        EXPECT_EQ(machine.ram[0xA0], 0x61);  // the byte after the opcode
        EXPECT_EQ(r.sp, 0x0099);
    }
}

TEST_F(Flow, StackBounds) {
    // A push outside page zero is dropped, even with the optional RAM fitted.
    machine.optionalRamEnabled = true;
    r.sp = 0x01FF;
    r.a = 0x77;
    exec({0x36});
    EXPECT_EQ(machine.optionalRam[0xFF], 0x00);
    EXPECT_EQ(machine.ram[0xFF], 0x00);
    EXPECT_EQ(r.sp, 0x01FE);

    // A pull starting at 00FF yields 0 and leaves sp at 0100.
    machine.ram[0x00] = 0x99;
    r.sp = 0x00FF;
    exec({0x33});
    EXPECT_EQ(r.b, 0x00);
    EXPECT_EQ(r.sp, 0x0100);

    // A push at 0000 lands in ram[0] and wraps sp; the pull back yields 0.
    r.sp = 0x0000;
    exec({0x36});
    EXPECT_EQ(machine.ram[0x00], 0x77);
    EXPECT_EQ(r.sp, 0xFFFF);
    exec({0x32});
    EXPECT_EQ(r.a, 0x00);
    EXPECT_EQ(r.sp, 0x0000);

    // An ordinary push and pull.
    r.sp = 0x0080;
    r.a = 0x5A;
    exec({0x36});
    exec({0x33});
    EXPECT_EQ(r.b, 0x5A);
    EXPECT_EQ(r.sp, 0x0080);
}

TEST_F(Flow, StackPointerTransfersStayInPageZero) {
    struct Case {
        uint8_t opcode;
        uint16_t sp, x;
        uint16_t expectSp, expectX;
    };
    const Case cases[] = {
        {0x31, 0x00FF, 0, 0x0000, 0},       // INS wraps in page zero
        {0x31, 0x01FF, 0, 0x0000, 0},
        {0x34, 0x0000, 0, 0x00FF, 0},       // DES
        {0x35, 0x0000, 0x1234, 0x0033, 0x1234},  // TXS ignores X's high byte
        {0x35, 0x0000, 0x0000, 0x00FF, 0x0000},
        {0x30, 0x00FF, 0, 0x00FF, 0x0100},  // TSX
        {0x30, 0xFFFF, 0, 0xFFFF, 0x0000},
    };
    for (const Case& c : cases) {
        r.sp = c.sp;
        r.x = c.x;
        r.ccr = 0;
        EXPECT_EQ(exec({c.opcode}), 4u);
        EXPECT_EQ(r.sp, c.expectSp) << std::hex << +c.opcode << " " << c.sp;
        EXPECT_EQ(r.x, c.expectX);
        EXPECT_EQ(r.ccr, 0);
    }
}

TEST_F(Flow, RtiCanSetTheTopCcrBitsAndTapKeepsThem) {
    r.sp = 0x00B0;
    for (int i = 1; i <= 7; ++i) machine.ram[0xB0 + i] = 0;
    machine.ram[0xB1] = 0xFF;  // ccr
    exec({0x3B});
    EXPECT_EQ(r.ccr, 0xFF);
    r.a = 0x00;
    exec({0x06});
    EXPECT_EQ(r.ccr, 0xC0);
}

}  // namespace
}  // namespace kobalux
