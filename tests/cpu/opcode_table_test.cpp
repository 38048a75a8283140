/*
 * Checks OpcodeTable as data, without running an instruction: undefined opcodes must match the SWI
 * row, mode bits must not conflict, and handlers and mnemonics must pair one to one. The last test
 * works out length and cycles from a row's mnemonic and addressing bit, so it relies on the rule,
 * checked earlier, that a row has at most one such bit.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "cpu/handlers.h"
#include "cpu/opcode_table.h"

namespace kobalux {
namespace {

TEST(OpcodeTable, UndefinedOpcodesAreSwiRows) {
    const OpcodeInfo& swi = OpcodeTable[0x3F];
    int defined = 0;
    for (int op = 0; op < 256; ++op) {
        const OpcodeInfo& row = OpcodeTable[op];
        if (isDefinedOpcode(static_cast<uint8_t>(op))) {
            ++defined;
            continue;
        }
        EXPECT_EQ(row.handler, swi.handler) << std::hex << op;
        EXPECT_EQ(row.length, 1);
        EXPECT_EQ(row.cycles, 12);
        EXPECT_EQ(row.mode, 0);
        EXPECT_EQ(row.mnemonic, "SWI");
    }
    // The other 60 of the 256 rows are the SWI copies checked above, so defining or dropping an
    // opcode must change this count.
    EXPECT_EQ(defined, 196);
    EXPECT_FALSE(isDefinedOpcode(0x3E));
    EXPECT_FALSE(isDefinedOpcode(0x00));
    EXPECT_TRUE(isDefinedOpcode(0x3F));
    EXPECT_EQ(swi.handler, &handlers::softwareInterrupt);
}

TEST(OpcodeTable, ModeBitsAreWellFormed) {
    for (int op = 0; op < 256; ++op) {
        const OpcodeInfo& row = OpcodeTable[op];
        // 0x84 is bits 7 and 2, which must be clear in every row.
        EXPECT_EQ(row.mode & 0x84, 0) << std::hex << op;
        EXPECT_EQ(row.mnemonic.size(), 3u);
        const int registerBits = __builtin_popcount(row.mode & (ModeAccA | ModeAccB));
        const int addressingBits = __builtin_popcount(
            row.mode & (ModeIndexed | ModeImmediate | ModeDirect | ModeExtended));
        // Zero is allowed in both checks: NOP has neither an accumulator nor an addressing bit,
        // and LDX has no accumulator bit.
        EXPECT_LE(registerBits, 1) << std::hex << op;
        EXPECT_LE(addressingBits, 1) << std::hex << op;
    }
}

TEST(OpcodeTable, OneHandlerPerMnemonic) {
    std::map<std::string_view, InstructionHandler> seen;
    for (const OpcodeInfo& row : OpcodeTable) {
        // emplace leaves an existing entry alone, so the first row with a mnemonic sets the
        // handler that later rows must match.
        auto [it, inserted] = seen.emplace(row.mnemonic, row.handler);
        if (!inserted) {
            EXPECT_EQ(it->second, row.handler) << row.mnemonic;
        }
    }
    // The set merges equal handlers. If two mnemonics shared one, it would end up smaller than the
    // map.
    std::set<InstructionHandler> handlers;
    for (auto& [name, h] : seen) handlers.insert(h);
    EXPECT_EQ(handlers.size(), seen.size());  // and one mnemonic per handler
}

// Lengths and cycles by instruction family and addressing form, as the MC6800 data sheet
// tables them; written independently of the grid so a wrong cell shows up here.
TEST(OpcodeTable, LengthsAndCyclesFollowTheDataSheet) {
    struct Timing {
        // Each pair is length, then cycles. {0, 0} marks a form the family lacks, so a row that
        // claims it fails on its length, as an immediate STA would.
        int imm[2], dir[2], idx[2], ext[2], other[2];
    };
    const Timing alu{{2, 2}, {2, 3}, {2, 5}, {3, 4}, {0, 0}};
    const Timing sta{{0, 0}, {2, 4}, {2, 6}, {3, 5}, {0, 0}};
    const Timing load16{{3, 3}, {2, 4}, {2, 6}, {3, 5}, {0, 0}};
    const Timing store16{{0, 0}, {2, 5}, {2, 7}, {3, 6}, {0, 0}};
    const Timing rmw{{0, 0}, {0, 0}, {2, 7}, {3, 6}, {1, 2}};
    const Timing jmp{{0, 0}, {0, 0}, {2, 4}, {3, 3}, {0, 0}};
    const Timing jsr{{0, 0}, {0, 0}, {2, 8}, {3, 9}, {0, 0}};
    // The empty braces zero the four addressing pairs, so rows of these families must carry no
    // addressing bit. That includes the branches and BSR, although they have an offset byte.
    const auto inherent = [](int len, int cyc) { return Timing{{}, {}, {}, {}, {len, cyc}}; };

    std::map<std::string, Timing> families;
    for (auto m : {"SUB", "CMP", "SBC", "AND", "BIT", "LDA", "EOR", "ADC", "ORA", "ADD"})
        families[m] = alu;
    families["STA"] = sta;
    for (auto m : {"CPX", "LDS", "LDX"}) families[m] = load16;
    for (auto m : {"STS", "STX"}) families[m] = store16;
    for (auto m : {"NEG", "COM", "LSR", "ROR", "ASR", "ASL", "ROL", "DEC", "INC", "TST", "CLR"})
        families[m] = rmw;
    families["JMP"] = jmp;
    families["JSR"] = jsr;
    families["BSR"] = inherent(2, 8);
    for (auto m : {"BRA", "BHI", "BLS", "BCC", "BCS", "BNE", "BEQ", "BVC", "BVS", "BPL", "BMI",
                   "BGE", "BLT", "BGT", "BLE"})
        families[m] = inherent(2, 4);
    for (auto m : {"NOP", "TAP", "TPA", "CLV", "SEV", "CLC", "SEC", "CLI", "SEI", "SBA", "CBA",
                   "TAB", "TBA", "DAA", "ABA"})
        families[m] = inherent(1, 2);
    for (auto m : {"INX", "DEX", "TSX", "INS", "DES", "TXS", "PSH", "PUL"})
        families[m] = inherent(1, 4);
    families["RTS"] = inherent(1, 5);
    families["RTI"] = inherent(1, 10);
    families["SWI"] = inherent(1, 12);

    for (int op = 0; op < 256; ++op) {
        const OpcodeInfo& row = OpcodeTable[op];
        auto it = families.find(std::string(row.mnemonic));
        // Stops the test here, because the next line would dereference end().
        ASSERT_NE(it, families.end()) << row.mnemonic;
        const Timing& t = it->second;
        // Opcode 0xB6, LDA A extended, picks alu.ext and so expects 3 bytes and 4 cycles. A row
        // without an addressing bit, such as ASL A, falls through to other.
        const int* expected = (row.mode & ModeImmediate) ? t.imm
                              : (row.mode & ModeDirect)  ? t.dir
                              : (row.mode & ModeIndexed) ? t.idx
                              : (row.mode & ModeExtended) ? t.ext
                                                          : t.other;
        EXPECT_EQ(row.length, expected[0]) << std::hex << op << " " << row.mnemonic;
        EXPECT_EQ(row.cycles, expected[1]) << std::hex << op << " " << row.mnemonic;
    }
}

}  // namespace
}  // namespace kobalux
