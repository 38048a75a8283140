// Addressing forms, both mnemonic styles, the direct/extended choice and a round trip through
// the disassembler for every defined opcode.
#include <gtest/gtest.h>

#include <cstdio>

#include "asm/assembler.h"
#include "asm_test_support.h"
#include "cpu/disassembler.h"
#include "cpu/opcode_table.h"

namespace kobalux {
namespace {

using testing::assembleBytes;
using testing::bytesOf;
using testing::tableOpcode;

struct FormCase {
    const char* source;  // one instruction, assembled at ORG $1000
    const char* mnemonic;
    uint8_t mode;
    std::vector<uint8_t> operand;
};

class InstructionForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(InstructionForms, AssembleToTheTableRow) {
    const FormCase& c = GetParam();
    const auto opcode = tableOpcode(c.mnemonic, c.mode);
    ASSERT_TRUE(opcode) << c.mnemonic;
    std::vector<uint8_t> expected{*opcode};
    expected.insert(expected.end(), c.operand.begin(), c.operand.end());
    EXPECT_EQ(assembleBytes(std::string(" ORG $1000\n ") + c.source + "\n"), expected) << c.source;
    EXPECT_EQ(expected.size(), OpcodeTable[*opcode].length) << c.source;
}

constexpr uint8_t A = ModeAccA, B = ModeAccB, IMM = ModeImmediate, DIR = ModeDirect,
                  IDX = ModeIndexed, EXT = ModeExtended;

INSTANTIATE_TEST_SUITE_P(
    Families, InstructionForms,
    ::testing::Values(
        // accumulator and memory, Motorola and spaced mnemonics
        FormCase{"LDAA #$12", "LDA", A | IMM, {0x12}},
        FormCase{"LDA B #-1", "LDA", B | IMM, {0xFF}}, FormCase{"LDAB $40", "LDA", B | DIR, {0x40}},
        FormCase{"STAA 3,X", "STA", A | IDX, {0x03}}, FormCase{"STA B ,X", "STA", B | IDX, {0x00}},
        FormCase{"ADDB $1234", "ADD", B | EXT, {0x12, 0x34}},
        FormCase{"cmp a >$12", "CMP", A | EXT, {0x00, 0x12}},
        FormCase{"EORA <$FF", "EOR", A | DIR, {0xFF}}, FormCase{"BITB 'Z'", "BIT", B | DIR, {0x5A}},
        // 16-bit registers
        FormCase{"LDX #$1234", "LDX", IMM, {0x12, 0x34}},
        FormCase{"CPX #-2", "CPX", IMM, {0xFF, 0xFE}}, FormCase{"LDS $80", "LDS", DIR, {0x80}},
        FormCase{"STS 5, X", "STS", IDX, {0x05}}, FormCase{"STX $0100", "STX", EXT, {0x01, 0x00}},
        // single operand: accumulator forms and memory; no direct form, so extended
        FormCase{"ASLA", "ASL", A, {}}, FormCase{"ASL B", "ASL", B, {}},
        FormCase{"NEG 4,X", "NEG", IDX, {0x04}}, FormCase{"CLR $1234", "CLR", EXT, {0x12, 0x34}},
        FormCase{"INC $12", "INC", EXT, {0x00, 0x12}},
        // jumps
        FormCase{"JMP 0,X", "JMP", IDX, {0x00}}, FormCase{"JSR $12", "JSR", EXT, {0x00, 0x12}},
        // stack and inherent
        FormCase{"PSHA", "PSH", A, {}}, FormCase{"PUL B", "PUL", B, {}},
        FormCase{"TSX", "TSX", 0, {}}, FormCase{"RTI", "RTI", 0, {}}, FormCase{"SWI", "SWI", 0, {}},
        // branches: the operand is the target, the byte the offset from the next instruction
        FormCase{"BRA *", "BRA", 0, {0xFE}}, FormCase{"BNE *+2+127", "BNE", 0, {0x7F}},
        FormCase{"BSR *+2-128", "BSR", 0, {0x80}}));

TEST(InstructionForms, SwiIsTheDefinedOpcodeNotAnUndefinedCopy) {
    EXPECT_EQ(assembleBytes(" SWI\n"), std::vector<uint8_t>{0x3F});
}

// A label defined further down makes the instruction extended on both passes, even when its
// value would fit a direct address; labels after it must account for the three bytes.
TEST(InstructionForms, ForwardReferenceIsExtendedAndLaterLabelsAgree) {
    const AsmResult result = assemble(
        "early   EQU $20\n"
        "        ORG $10\n"
        "        LDAA early\n"  // known: direct
        "        LDAA late\n"   // not yet known: extended
        "        LDAA <late\n"  // forced direct
        "        BRA next\n"
        "next    LDAA late\n"  // still before late's EQU: extended
        "late    EQU $30\n"
        "        LDAA late\n");  // known now: direct
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(bytesOf(result), (std::vector<uint8_t>{0x96, 0x20, 0xB6, 0x00, 0x30, 0x96, 0x30, 0x20,
                                                     0x00, 0xB6, 0x00, 0x30, 0x96, 0x30}));
}

TEST(InstructionForms, BackwardLabelDecidesDirectOrExtendedByValue) {
    EXPECT_EQ(assembleBytes(" ORG $FF\nlow NOP\nhigh NOP\n LDAA low\n LDAA high\n"),
              (std::vector<uint8_t>{0x01, 0x01, 0x96, 0xFF, 0xB6, 0x01, 0x00}));
}

TEST(InstructionForms, BranchOffsetWrapsAroundTheAddressSpace) {
    const AsmResult result = assemble(" ORG $FFFC\n BRA $0010\n");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(bytesOf(result), (std::vector<uint8_t>{0x20, 0x12}));
}

// The disassembler's text, given a radix mark and a branch target, assembles back to the
// same bytes; so does the Motorola spelling. Every defined opcode once.
TEST(InstructionForms, EveryDefinedOpcodeRoundTripsThroughTheDisassembler) {
    int checked = 0;
    for (int code = 0; code < 256; ++code) {
        const auto opcode = static_cast<uint8_t>(code);
        if (!isDefinedOpcode(opcode)) continue;
        const OpcodeInfo& info = OpcodeTable[opcode];
        const bool relative = info.length == 2 && (info.mode & ~(ModeAccA | ModeAccB)) == 0;
        std::vector<uint8_t> bytes{opcode, 0x12, 0x34};
        bytes.resize(info.length);

        std::string text = disassembleBytes(opcode, 0x12, 0x34);
        std::string spaced = text;
        const size_t operand = text.rfind(' ') + 1;  // the operand is the last word
        if (info.length > 1) {
            // The radix mark goes after a leading '#'. Built by appending: GCC 12 warns about
            // string::insert here (-Wrestrict, a false alarm) in optimised builds.
            const std::string_view digits = std::string_view(text).substr(operand);
            const bool immediate = digits[0] == '#';
            spaced = text.substr(0, operand);
            spaced.append(relative ? "*+2+$" : immediate ? "#$" : "$");
            spaced.append(digits.substr(immediate ? 1 : 0));
        }
        std::string motorola = std::string(info.mnemonic);
        if (info.mode & ModeAccA) motorola += 'A';
        if (info.mode & ModeAccB) motorola += 'B';
        if (info.length > 1) motorola.append(" ").append(spaced, operand);

        EXPECT_EQ(assembleBytes(" ORG $1000\n " + spaced + "\n"), bytes) << spaced;
        EXPECT_EQ(assembleBytes(" ORG $1000\n " + motorola + "\n"), bytes) << motorola;
        ++checked;
    }
    EXPECT_EQ(checked, 196);
}

}  // namespace
}  // namespace kobalux
