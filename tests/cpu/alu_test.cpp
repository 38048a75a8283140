/*
 * Runs short machine-code programs one instruction at a time and checks the registers, flags and
 * memory they leave. The table rows drive one parameterised test that pokes memory, loads the
 * program at 0040, sets the registers, steps and compares. The store tests look at RAM instead,
 * because their results land there, and they chain instructions so that one's leftovers are the
 * next one's input. The last test swaps RAM for a recording device at 8000 and checks the order
 * and number of bus accesses, not values.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cpu_fixture.h"

namespace kobalux {
namespace {

using testing::CpuFixture;

// One row: a short program at 0040, the registers before it, memory to poke, and the
// registers (a, b, ccr, x) after `steps` instructions.
struct AluCase {
    // Shown in failure output and turned into the test's name, so it must stay distinct once
    // punctuation becomes underscores.
    const char* name;
    std::vector<uint8_t> program;
    uint8_t a, b, ccr;
    uint16_t x;
    std::vector<std::pair<uint16_t, uint8_t>> memory;
    uint8_t expectA, expectB, expectCcr;
    uint16_t expectX;
    // Rows that leave this out run one instruction. A DAA row that needs an ADD first gives 2, and
    // the rows with three flag instructions give 3.
    int steps = 1;
};

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// AluCase; failures then print the row's name instead of its raw bytes.
void PrintTo(const AluCase& c, std::ostream* os) { *os << c.name; }

// Short names keep the flag columns readable. The whole CCR is compared, so a flag missing from an
// expected value must be clear, not merely unchecked.
constexpr uint8_t C = FlagC, V = FlagV, Z = FlagZ, N = FlagN, I = FlagI, H = FlagH;

// Take "daa 99+99": ADD gives 132, so A holds 32 with C and H set; DAA then adds 66, giving 98
// with C kept. In "ldx ext across mirror" the high byte comes from 00FF and the low byte from
// 0100, which lands on 0080 without the optional RAM, giving 1234. In "cpx high bytes only" 1234 -
// 1235 is negative over 16 bits, yet N stays clear because it follows the high bytes, 12 - 12.
const AluCase aluCases[] = {
    // Addition and subtraction families
    {"add 80+80", {0x8B, 0x80}, 0x80, 0, 0, 0, {}, 0x00, 0, C | V | Z, 0},
    {"adc half carry", {0x89, 0x00}, 0x0F, 0, C, 0, {}, 0x10, 0, H, 0},
    {"aba", {0x1B}, 0x70, 0x10, 0, 0, {}, 0x80, 0x10, N | V, 0},
    {"sub borrow", {0x80, 0x01}, 0x00, 0, 0, 0, {}, 0xFF, 0, N | C, 0},
    {"cmp keeps A", {0x81, 0x01}, 0x00, 0, 0, 0, {}, 0x00, 0, N | C, 0},
    {"sbc borrow in", {0x82, 0x00}, 0x00, 0, C, 0, {}, 0xFF, 0, N | C, 0},
    {"sub overflow", {0x80, 0x01}, 0x80, 0, 0, 0, {}, 0x7F, 0, V, 0},
    {"sub leaves H", {0xC0, 0x01}, 0, 0x05, H, 0, {}, 0, 0x04, H, 0},
    {"sba", {0x10}, 0x05, 0x05, 0, 0, {}, 0x00, 0x05, Z, 0},
    {"cba", {0x11}, 0x01, 0x02, 0, 0, {}, 0x01, 0x02, N | C, 0},
    // Logic and loads clear V, keep C
    {"and", {0x84, 0x0F}, 0xF3, 0, V | C, 0, {}, 0x03, 0, C, 0},
    {"ora negative", {0xCA, 0x80}, 0, 0x01, V, 0, {}, 0, 0x81, N, 0},
    {"eor to zero", {0x88, 0x5A}, 0x5A, 0, V, 0, {}, 0x00, 0, Z, 0},
    {"bit keeps A", {0x85, 0x80}, 0xFF, 0, 0, 0, {}, 0xFF, 0, N, 0},
    {"lda direct", {0x96, 0x90}, 0, 0, V | C, 0, {{0x0090, 0x00}}, 0x00, 0, Z | C, 0},
    {"ldb indexed", {0xE6, 0x03}, 0, 0, 0, 0x0010, {{0x0013, 0x99}}, 0, 0x99, N, 0x0010},
    {"tab", {0x16}, 0x80, 0x00, V, 0, {}, 0x80, 0x80, N, 0},
    {"tba", {0x17}, 0x80, 0x00, N, 0, {}, 0x00, 0x00, Z, 0},
    // Single-operand instructions
    {"neg 80", {0x40}, 0x80, 0, 0, 0, {}, 0x80, 0, N | V | C, 0},
    {"neg 00", {0x40}, 0x00, 0, C, 0, {}, 0x00, 0, Z, 0},
    {"neg 01", {0x50}, 0, 0x01, 0, 0, {}, 0, 0xFF, N | C, 0},
    {"com", {0x43}, 0xFF, 0, V, 0, {}, 0x00, 0, Z | C, 0},
    {"inc 7F keeps C", {0x4C}, 0x7F, 0, C, 0, {}, 0x80, 0, N | V | C, 0},
    {"inc FF", {0x5C}, 0, 0xFF, 0, 0, {}, 0, 0x00, Z, 0},
    {"dec 80 keeps C", {0x4A}, 0x80, 0, C, 0, {}, 0x7F, 0, V | C, 0},
    {"tst clears V C", {0x4D}, 0x80, 0, V | C, 0, {}, 0x80, 0, N, 0},
    {"clr", {0x5F}, 0, 0x42, N | V | C, 0, {}, 0, 0x00, Z, 0},
    // Shifts and rotates: V = N xor C of the result
    {"lsr 01", {0x44}, 0x01, 0, N, 0, {}, 0x00, 0, Z | V | C, 0},
    {"lsr 80", {0x44}, 0x80, 0, 0, 0, {}, 0x40, 0, 0, 0},
    {"asl 40", {0x48}, 0x40, 0, 0, 0, {}, 0x80, 0, N | V, 0},
    {"asl C0", {0x48}, 0xC0, 0, 0, 0, {}, 0x80, 0, N | C, 0},
    {"asr keeps sign", {0x47}, 0x81, 0, 0, 0, {}, 0xC0, 0, N | C, 0},
    {"ror carry in", {0x46}, 0x00, 0, C, 0, {}, 0x80, 0, N | V, 0},
    {"rol carry in", {0x49}, 0x80, 0, C, 0, {}, 0x01, 0, V | C, 0},
    // Decimal adjust after ADD
    {"daa 99+99", {0x8B, 0x99, 0x19}, 0x99, 0, 0, 0, {}, 0x98, 0, H | N | V | C, 0, 2},
    {"daa 90+90", {0x8B, 0x90, 0x19}, 0x90, 0, 0, 0, {}, 0x80, 0, N | V | C, 0, 2},
    {"daa 19+28", {0x8B, 0x28, 0x19}, 0x19, 0, 0, 0, {}, 0x47, 0, H, 0, 2},
    {"daa no row", {0x19}, 0xFF, 0, H, 0, {}, 0xFF, 0, H | N, 0},
    {"daa to zero", {0x8B, 0x50, 0x19}, 0x50, 0, 0, 0, {}, 0x00, 0, V | Z | C, 0, 2},
    // Flag transfers and single flags
    {"tpa sets top bits", {0x07}, 0, 0, 0, 0, {}, 0xC0, 0, 0, 0},
    {"tap keeps top bits", {0x06}, 0xFF, 0, 0, 0, {}, 0xFF, 0, 0x3F, 0},
    {"tap keeps set top", {0x06}, 0x00, 0, 0xC0, 0, {}, 0x00, 0, 0xC0, 0},
    {"sec sev sei", {0x0D, 0x0B, 0x0F}, 0, 0, 0, 0, {}, 0, 0, C | V | I, 0, 3},
    {"clc clv cli", {0x0C, 0x0A, 0x0E}, 0, 0, 0x3F, 0, {}, 0, 0, H | N | Z, 0, 3},
    // 16-bit registers
    {"inx wraps", {0x08}, 0, 0, N | C, 0xFFFF, {}, 0, 0, N | Z | C, 0x0000},
    {"dex to zero", {0x09}, 0, 0, 0, 0x0001, {}, 0, 0, Z, 0x0000},
    {"dex clears Z", {0x09}, 0, 0, Z, 0x0000, {}, 0, 0, 0, 0xFFFF},
    {"ldx 0080", {0xCE, 0x00, 0x80}, 0, 0, V, 0, {}, 0, 0, 0, 0x0080},
    {"ldx 8000", {0xCE, 0x80, 0x00}, 0, 0, V, 0, {}, 0, 0, N, 0x8000},
    {"ldx ext across mirror", {0xFE, 0x00, 0xFF}, 0, 0, 0, 0,
     {{0x00FF, 0x12}, {0x0080, 0x34}}, 0, 0, 0, 0x1234},
    {"ldx indexed wraps", {0xEE, 0x01}, 0, 0, 0, 0xFFFF, {{0x0000, 0x00}, {0x0001, 0x00}}, 0, 0, Z,
     0x0000},
    {"cpx overflow", {0x8C, 0x00, 0x01}, 0, 0, C, 0x8000, {}, 0, 0, N | V | C, 0x8000},
    {"cpx equal", {0x8C, 0x12, 0x34}, 0, 0, N, 0x1234, {}, 0, 0, Z, 0x1234},
    {"cpx high bytes only", {0x8C, 0x12, 0x35}, 0, 0, 0, 0x1234, {}, 0, 0, 0, 0x1234},
    {"cpx no borrow flag", {0x8C, 0x00, 0x02}, 0, 0, 0, 0x0001, {}, 0, 0, 0, 0x0001},
};

class AluCases : public CpuFixture, public ::testing::WithParamInterface<AluCase> {};

TEST_P(AluCases, RegistersAfterward) {
    const AluCase& c = GetParam();
    // Poked before the program, so where the two overlap the program's bytes win; row data should
    // keep clear of the program at 0040.
    for (auto [address, value] : c.memory) machine.write(address, value);
    for (std::size_t i = 0; i < c.program.size(); ++i) {
        machine.write(static_cast<uint16_t>(0x40 + i), c.program[i]);
    }
    r.pc = 0x40;
    r.a = c.a;
    r.b = c.b;
    r.ccr = c.ccr;
    r.x = c.x;
    // The count must match the program's length in instructions, since one step too many would
    // execute whatever RAM holds after it.
    for (int i = 0; i < c.steps; ++i) step(machine);
    EXPECT_EQ(r.a, c.expectA);
    EXPECT_EQ(r.b, c.expectB);
    EXPECT_EQ(r.ccr, c.expectCcr);
    EXPECT_EQ(r.x, c.expectX);
}

INSTANTIATE_TEST_SUITE_P(Cpu, AluCases, ::testing::ValuesIn(aluCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "add 80+80" becomes "add_80_80". The cast matters because isalnum
                             // is undefined for negative char values.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

using Stores = CpuFixture;

// The operand is a page-zero address, but the second byte goes on to 0100 instead of wrapping to
// 0000. N comes from the top bit of ABCD.
TEST_F(Stores, StxDirectAtFFWritesLowByteThroughTheBus) {
    r.x = 0xABCD;
    exec({0xDF, 0xFF});
    EXPECT_EQ(machine.ram[0xFF], 0xAB);
    EXPECT_EQ(machine.ram[0x80], 0xCD);  // 0100 mirrors 0080 without the optional RAM
    EXPECT_EQ(r.ccr, N);
}

TEST_F(Stores, StsAndStaSetFlags) {
    r.sp = 0x0000;
    // V starts set to show that the store clears it.
    r.ccr = V;
    exec({0xBF, 0x00, 0x10});
    EXPECT_EQ(machine.ram[0x10], 0x00);
    EXPECT_EQ(machine.ram[0x11], 0x00);
    EXPECT_EQ(r.ccr, Z);

    // Z is still set from STS, so expecting exactly N also proves that STA clears it.
    r.a = 0x90;
    exec({0xA7, 0x05});  // STA A 05,X with X = 0
    EXPECT_EQ(machine.ram[0x05], 0x90);
    EXPECT_EQ(r.ccr, N);
}

TEST_F(Stores, MemoryFormsModifyInPlace) {
    machine.ram[0x20] = 0x01;
    r.x = 0x0020;
    exec({0x68, 0x00});  // ASL 00,X
    EXPECT_EQ(machine.ram[0x20], 0x02);
    exec({0x73, 0x00, 0x20});  // COM 0020
    EXPECT_EQ(machine.ram[0x20], 0xFD);
    // COM has just left C and N set, so a final CCR of Z alone shows that CLR resets both.
    exec({0x6F, 0x00});  // CLR 00,X
    EXPECT_EQ(machine.ram[0x20], 0x00);
    EXPECT_EQ(r.ccr, Z);
}

// Read-modify-write instructions on an I/O address do exactly one read then one write.
struct CountingIo {
    std::vector<char> log;  // 'r' or 'w' per access to 8000
};

TEST(BusAccesses, ReadModifyWriteTouchesIoOnceEach) {
    struct Case {
        uint8_t opcode;
        const char* expected;
    };
    // CLR reads even though its result does not depend on the old byte, while TST reads without
    // writing back.
    const Case cases[] = {
        {0x7F, "rw"},  // CLR
        {0x70, "rw"},  // NEG
        {0x73, "rw"},  // COM
        {0x7C, "rw"},  // INC
        {0x7A, "rw"},  // DEC
        {0x74, "rw"},  // LSR
        {0x76, "rw"},  // ROR
        {0x77, "rw"},  // ASR
        {0x78, "rw"},  // ASL
        {0x79, "rw"},  // ROL
        {0x7D, "r"},   // TST
        {0xB7, "w"},   // STA A
        {0xB6, "r"},   // LDA A
    };
    for (const Case& c : cases) {
        Machine machine;
        CountingIo io;
        machine.ioContext = &io;
        // Only 8000 belongs to the device, so fetching the instruction from RAM at 0000-0002 adds
        // nothing to the log.
        machine.isIoAddress = [](void*, uint16_t address) { return address == 0x8000; };
        // The hooks are plain function pointers and cannot capture, so the log is reached through
        // ioContext.
        machine.ioRead = [](void* ctx, uint16_t) -> uint8_t {
            static_cast<CountingIo*>(ctx)->log.push_back('r');
            return 0x55;
        };
        machine.ioWrite = [](void* ctx, uint16_t, uint8_t) {
            static_cast<CountingIo*>(ctx)->log.push_back('w');
        };
        machine.ram[0] = c.opcode;
        // The operand is stored high byte first: 80 00 addresses 8000.
        machine.ram[1] = 0x80;
        machine.ram[2] = 0x00;
        machine.cpu.pc = 0;
        step(machine);
        // The unary plus promotes the opcode to int, so it prints as a hex number and not as a
        // character.
        EXPECT_EQ(std::string(io.log.begin(), io.log.end()), c.expected) << std::hex << +c.opcode;
    }
}

}  // namespace
}  // namespace kobalux
