// The MC6800 opcode map as a 16 x 16 grid: row = high digit of the opcode, column = low digit.
// Each cell gives mnemonic, mode bits, length in bytes and cycles (MC6800 data sheet). This is
// the one decode table: the interpreter compiles one case per cell from it, and OpcodeTable,
// which the disassembler and the assembler read, is a copy of it.
#pragma once

#include <array>
#include <cstddef>

#include "cpu/handlers.h"
#include "cpu/opcode_table.h"

namespace kobalux {
namespace grid {

// Every cell of one mnemonic shares one handler.
inline constexpr InstructionHandler ABA = &handlers::addAccumulators;
// The constant's name does double duty: the C macro below uses it as the handler and also turns it
// into the mnemonic text of the row, so renaming a constant changes the name that readers of the
// table see.
inline constexpr InstructionHandler ADC = &handlers::addWithCarry;
inline constexpr InstructionHandler ADD = &handlers::add;
inline constexpr InstructionHandler AND = &handlers::andWith;
inline constexpr InstructionHandler ASL = &handlers::arithmeticShiftLeft;
inline constexpr InstructionHandler ASR = &handlers::arithmeticShiftRight;
// Like the other conditional branches, it has a single cell, in row 2x, with mode 0 and length 2:
// the one operand byte is a signed offset and not an address, so no addressing mode applies. The
// cost is 4 cycles whether the branch is taken or not.
inline constexpr InstructionHandler BCC = &handlers::branchIfCarryClear;
inline constexpr InstructionHandler BCS = &handlers::branchIfCarrySet;
inline constexpr InstructionHandler BEQ = &handlers::branchIfEqual;
inline constexpr InstructionHandler BGE = &handlers::branchIfGreaterOrEqual;
inline constexpr InstructionHandler BGT = &handlers::branchIfGreater;
// BHI and BLS are the unsigned tests, on C and Z; BGT and BLE are the signed ones, on Z, N and V.
// Swapping a pair would go unnoticed until operands of 0x80 and above are compared.
inline constexpr InstructionHandler BHI = &handlers::branchIfHigher;
inline constexpr InstructionHandler BIT = &handlers::bitTest;
inline constexpr InstructionHandler BLE = &handlers::branchIfLessOrEqual;
inline constexpr InstructionHandler BLS = &handlers::branchIfLowerOrSame;
inline constexpr InstructionHandler BLT = &handlers::branchIfLess;
inline constexpr InstructionHandler BMI = &handlers::branchIfMinus;
inline constexpr InstructionHandler BNE = &handlers::branchIfNotEqual;
inline constexpr InstructionHandler BPL = &handlers::branchIfPlus;
inline constexpr InstructionHandler BRA = &handlers::branchAlways;
// Sits at 0x8D, among the immediate cells, yet has mode 0: its operand is a branch offset like
// those of row 2x. It takes 8 cycles because it also pushes the return address.
inline constexpr InstructionHandler BSR = &handlers::branchToSubroutine;
inline constexpr InstructionHandler BVC = &handlers::branchIfOverflowClear;
inline constexpr InstructionHandler BVS = &handlers::branchIfOverflowSet;
inline constexpr InstructionHandler CBA = &handlers::compareAccumulators;
inline constexpr InstructionHandler CLC = &handlers::clearCarry;
inline constexpr InstructionHandler CLI = &handlers::clearInterruptMask;
inline constexpr InstructionHandler CLR = &handlers::clear;
inline constexpr InstructionHandler CLV = &handlers::clearOverflow;
inline constexpr InstructionHandler CMP = &handlers::compare;
inline constexpr InstructionHandler COM = &handlers::complement;
// Carries no accumulator bit. It fills column C of rows 8x to Bx only; the same column in rows Cx
// to Fx is undefined.
inline constexpr InstructionHandler CPX = &handlers::compareIndex;
inline constexpr InstructionHandler DAA = &handlers::decimalAdjust;
inline constexpr InstructionHandler DEC = &handlers::decrement;
inline constexpr InstructionHandler DES = &handlers::decrementStackPointer;
inline constexpr InstructionHandler DEX = &handlers::decrementIndex;
inline constexpr InstructionHandler EOR = &handlers::exclusiveOr;
inline constexpr InstructionHandler INC = &handlers::increment;
inline constexpr InstructionHandler INS = &handlers::incrementStackPointer;
inline constexpr InstructionHandler INX = &handlers::incrementIndex;
// Two cells only, 0x6E and 0x7E. The mode it passes on lets effectiveAddress build the target, and
// the extended form is the cheaper one, 3 cycles against 4.
inline constexpr InstructionHandler JMP = &handlers::jump;
// Has indexed and extended cells (0xAD and 0xBD) but no direct one: 0x9D is undefined here.
inline constexpr InstructionHandler JSR = &handlers::jumpToSubroutine;
inline constexpr InstructionHandler LDA = &handlers::loadAccumulator;
inline constexpr InstructionHandler LDS = &handlers::loadStackPointer;
// Loads 16 bits, so its immediate form is 3 bytes long, where the accumulator loads take 2. LDS
// and CPX follow the same rule.
inline constexpr InstructionHandler LDX = &handlers::loadIndex;
inline constexpr InstructionHandler LSR = &handlers::logicalShiftRight;
inline constexpr InstructionHandler NEG = &handlers::negate;
inline constexpr InstructionHandler NOP = &handlers::noOperation;
inline constexpr InstructionHandler ORA = &handlers::inclusiveOr;
// One handler for two opcodes, as with PUL: the cells differ in A or B alone, and
// selectedAccumulator picks the register from that bit.
inline constexpr InstructionHandler PSH = &handlers::pushAccumulator;
inline constexpr InstructionHandler PUL = &handlers::pullAccumulator;
inline constexpr InstructionHandler ROL = &handlers::rotateLeft;
inline constexpr InstructionHandler ROR = &handlers::rotateRight;
inline constexpr InstructionHandler RTI = &handlers::returnFromInterrupt;
inline constexpr InstructionHandler RTS = &handlers::returnFromSubroutine;
inline constexpr InstructionHandler SBA = &handlers::subtractAccumulators;
inline constexpr InstructionHandler SBC = &handlers::subtractWithCarry;
inline constexpr InstructionHandler SEC = &handlers::setCarry;
inline constexpr InstructionHandler SEI = &handlers::setInterruptMask;
inline constexpr InstructionHandler SEV = &handlers::setOverflow;
// There is no immediate cell for a store, as there would be nowhere to write: 0x87 and 0xC7 are
// undefined, and so are 0x8F and 0xCF for STS and STX.
inline constexpr InstructionHandler STA = &handlers::storeAccumulator;
inline constexpr InstructionHandler STS = &handlers::storeStackPointer;
inline constexpr InstructionHandler STX = &handlers::storeIndex;
inline constexpr InstructionHandler SUB = &handlers::subtract;
inline constexpr InstructionHandler TAB = &handlers::transferAToB;
inline constexpr InstructionHandler TAP = &handlers::transferAToFlags;
inline constexpr InstructionHandler TBA = &handlers::transferBToA;
inline constexpr InstructionHandler TPA = &handlers::transferFlagsToA;
inline constexpr InstructionHandler TST = &handlers::test;
inline constexpr InstructionHandler TSX = &handlers::transferStackToIndex;
inline constexpr InstructionHandler TXS = &handlers::transferIndexToStack;

// Mode bits, short so that the grid's columns stay narrow. An accumulator bit is combined by |
// with an addressing bit (A|IMM), stands alone when the accumulator itself is the operand (NEG,A),
// or is absent. Mode 0 marks cells that need neither.
inline constexpr uint8_t A = ModeAccA;
inline constexpr uint8_t B = ModeAccB;
// The operand follows the opcode, so the length depends on the register: 2 bytes for an
// accumulator, 3 for CPX, LDS and LDX.
inline constexpr uint8_t IMM = ModeImmediate;
// One operand byte holding an address in page zero, which makes it a byte shorter and a cycle
// quicker than EXT: LDA takes 3 cycles against 4.
inline constexpr uint8_t DIR = ModeDirect;
// One operand byte, added to X as an unsigned offset.
inline constexpr uint8_t IDX = ModeIndexed;
// Two operand bytes, the high half of the address first, so every EXT cell has length 3.
inline constexpr uint8_t EXT = ModeExtended;

// A decode row together with the one fact the row can't express: whether the opcode is a real one.
struct Cell {
    // The length has to be exact: execute moves pc on by it and reads operand bytes according to
    // it, so a wrong value would make the following fetch start in the middle of an instruction.
    OpcodeInfo info;
    // Needed because undefined cells hold the same row as SWI; without it 0x3F and, say, 0x00
    // could not be told apart.
    bool defined;
};

// Shared by 0x3F and all undefined opcodes, which therefore run as a one-byte software interrupt.
// Its 12 cycles are the highest count in the grid and so set MaxInstructionCycles. With 25 cycles
// left, the batch loop allows 25 / 12 rounded up, 3 instructions, before it looks at the bound
// again: they start at 0, 12 and 24 at the latest.
inline constexpr OpcodeInfo SwiRow{&handlers::softwareInterrupt, 1, 12, 0, "SWI"};

// clang-format off
#define C(mnemonic, mode, length, cycles) Cell{{mnemonic, length, cycles, mode, #mnemonic}, true}
// An undefined opcode still gets a usable handler, length and cycle count, so the interpreter
// needs no special case for it.
#define ___ Cell{SwiRow, false}
#define SWI_ROW Cell{SwiRow, true}

// Cells are found by position alone: each row is two source lines of eight, columns 0 to 7 and
// then 8 to F. Opcode 0x8B is the fourth cell on the second line of 8x, ADD with A|IMM, 2 bytes, 2
// cycles. Leaving out a cell would shift every later opcode by one and leave the last without a
// handler, so an unused place must be filled with ___.
inline constexpr Cell Grid[256] = {
    /* 0x */ ___,               C(NOP,0,1,2),      ___,               ___,               ___,               ___,               C(TAP,0,1,2),      C(TPA,0,1,2),
             C(INX,0,1,4),      C(DEX,0,1,4),      C(CLV,0,1,2),      C(SEV,0,1,2),      C(CLC,0,1,2),      C(SEC,0,1,2),      C(CLI,0,1,2),      C(SEI,0,1,2),
    /* 1x */ C(SBA,0,1,2),      C(CBA,0,1,2),      ___,               ___,               ___,               ___,               C(TAB,0,1,2),      C(TBA,0,1,2),
             ___,               C(DAA,0,1,2),      ___,               C(ABA,0,1,2),      ___,               ___,               ___,               ___,
    /* 2x */ C(BRA,0,2,4),      ___,               C(BHI,0,2,4),      C(BLS,0,2,4),      C(BCC,0,2,4),      C(BCS,0,2,4),      C(BNE,0,2,4),      C(BEQ,0,2,4),
             C(BVC,0,2,4),      C(BVS,0,2,4),      C(BPL,0,2,4),      C(BMI,0,2,4),      C(BGE,0,2,4),      C(BLT,0,2,4),      C(BGT,0,2,4),      C(BLE,0,2,4),
    /* 3x */ C(TSX,0,1,4),      C(INS,0,1,4),      C(PUL,A,1,4),      C(PUL,B,1,4),      C(DES,0,1,4),      C(TXS,0,1,4),      C(PSH,A,1,4),      C(PSH,B,1,4),
             ___,               C(RTS,0,1,5),      ___,               C(RTI,0,1,10),     ___,               ___,               ___,               SWI_ROW,
    /* 4x */ C(NEG,A,1,2),      ___,               ___,               C(COM,A,1,2),      C(LSR,A,1,2),      ___,               C(ROR,A,1,2),      C(ASR,A,1,2),
             C(ASL,A,1,2),      C(ROL,A,1,2),      C(DEC,A,1,2),      ___,               C(INC,A,1,2),      C(TST,A,1,2),      ___,               C(CLR,A,1,2),
    /* 5x */ C(NEG,B,1,2),      ___,               ___,               C(COM,B,1,2),      C(LSR,B,1,2),      ___,               C(ROR,B,1,2),      C(ASR,B,1,2),
             C(ASL,B,1,2),      C(ROL,B,1,2),      C(DEC,B,1,2),      ___,               C(INC,B,1,2),      C(TST,B,1,2),      ___,               C(CLR,B,1,2),
    /* 6x */ C(NEG,IDX,2,7),    ___,               ___,               C(COM,IDX,2,7),    C(LSR,IDX,2,7),    ___,               C(ROR,IDX,2,7),    C(ASR,IDX,2,7),
             C(ASL,IDX,2,7),    C(ROL,IDX,2,7),    C(DEC,IDX,2,7),    ___,               C(INC,IDX,2,7),    C(TST,IDX,2,7),    C(JMP,IDX,2,4),    C(CLR,IDX,2,7),
    /* 7x */ C(NEG,EXT,3,6),    ___,               ___,               C(COM,EXT,3,6),    C(LSR,EXT,3,6),    ___,               C(ROR,EXT,3,6),    C(ASR,EXT,3,6),
             C(ASL,EXT,3,6),    C(ROL,EXT,3,6),    C(DEC,EXT,3,6),    ___,               C(INC,EXT,3,6),    C(TST,EXT,3,6),    C(JMP,EXT,3,3),    C(CLR,EXT,3,6),
    /* 8x */ C(SUB,A|IMM,2,2),  C(CMP,A|IMM,2,2),  C(SBC,A|IMM,2,2),  ___,               C(AND,A|IMM,2,2),  C(BIT,A|IMM,2,2),  C(LDA,A|IMM,2,2),  ___,
             C(EOR,A|IMM,2,2),  C(ADC,A|IMM,2,2),  C(ORA,A|IMM,2,2),  C(ADD,A|IMM,2,2),  C(CPX,IMM,3,3),    C(BSR,0,2,8),      C(LDS,IMM,3,3),    ___,
    /* 9x */ C(SUB,A|DIR,2,3),  C(CMP,A|DIR,2,3),  C(SBC,A|DIR,2,3),  ___,               C(AND,A|DIR,2,3),  C(BIT,A|DIR,2,3),  C(LDA,A|DIR,2,3),  C(STA,A|DIR,2,4),
             C(EOR,A|DIR,2,3),  C(ADC,A|DIR,2,3),  C(ORA,A|DIR,2,3),  C(ADD,A|DIR,2,3),  C(CPX,DIR,2,4),    ___,               C(LDS,DIR,2,4),    C(STS,DIR,2,5),
    /* Ax */ C(SUB,A|IDX,2,5),  C(CMP,A|IDX,2,5),  C(SBC,A|IDX,2,5),  ___,               C(AND,A|IDX,2,5),  C(BIT,A|IDX,2,5),  C(LDA,A|IDX,2,5),  C(STA,A|IDX,2,6),
             C(EOR,A|IDX,2,5),  C(ADC,A|IDX,2,5),  C(ORA,A|IDX,2,5),  C(ADD,A|IDX,2,5),  C(CPX,IDX,2,6),    C(JSR,IDX,2,8),    C(LDS,IDX,2,6),    C(STS,IDX,2,7),
    /* Bx */ C(SUB,A|EXT,3,4),  C(CMP,A|EXT,3,4),  C(SBC,A|EXT,3,4),  ___,               C(AND,A|EXT,3,4),  C(BIT,A|EXT,3,4),  C(LDA,A|EXT,3,4),  C(STA,A|EXT,3,5),
             C(EOR,A|EXT,3,4),  C(ADC,A|EXT,3,4),  C(ORA,A|EXT,3,4),  C(ADD,A|EXT,3,4),  C(CPX,EXT,3,5),    C(JSR,EXT,3,9),    C(LDS,EXT,3,5),    C(STS,EXT,3,6),
    /* Cx */ C(SUB,B|IMM,2,2),  C(CMP,B|IMM,2,2),  C(SBC,B|IMM,2,2),  ___,               C(AND,B|IMM,2,2),  C(BIT,B|IMM,2,2),  C(LDA,B|IMM,2,2),  ___,
             C(EOR,B|IMM,2,2),  C(ADC,B|IMM,2,2),  C(ORA,B|IMM,2,2),  C(ADD,B|IMM,2,2),  ___,               ___,               C(LDX,IMM,3,3),    ___,
    /* Dx */ C(SUB,B|DIR,2,3),  C(CMP,B|DIR,2,3),  C(SBC,B|DIR,2,3),  ___,               C(AND,B|DIR,2,3),  C(BIT,B|DIR,2,3),  C(LDA,B|DIR,2,3),  C(STA,B|DIR,2,4),
             C(EOR,B|DIR,2,3),  C(ADC,B|DIR,2,3),  C(ORA,B|DIR,2,3),  C(ADD,B|DIR,2,3),  ___,               ___,               C(LDX,DIR,2,4),    C(STX,DIR,2,5),
    /* Ex */ C(SUB,B|IDX,2,5),  C(CMP,B|IDX,2,5),  C(SBC,B|IDX,2,5),  ___,               C(AND,B|IDX,2,5),  C(BIT,B|IDX,2,5),  C(LDA,B|IDX,2,5),  C(STA,B|IDX,2,6),
             C(EOR,B|IDX,2,5),  C(ADC,B|IDX,2,5),  C(ORA,B|IDX,2,5),  C(ADD,B|IDX,2,5),  ___,               ___,               C(LDX,IDX,2,6),    C(STX,IDX,2,7),
    /* Fx */ C(SUB,B|EXT,3,4),  C(CMP,B|EXT,3,4),  C(SBC,B|EXT,3,4),  ___,               C(AND,B|EXT,3,4),  C(BIT,B|EXT,3,4),  C(LDA,B|EXT,3,4),  C(STA,B|EXT,3,5),
             C(EOR,B|EXT,3,4),  C(ADC,B|EXT,3,4),  C(ORA,B|EXT,3,4),  C(ADD,B|EXT,3,4),  ___,               ___,               C(LDX,EXT,3,5),    C(STX,EXT,3,6),
};

#undef C
#undef ___
#undef SWI_ROW
// clang-format on

}  // namespace grid

// The decode table as a constant the interpreter compiles its cases from: row n is opcode n.
inline constexpr std::array<OpcodeInfo, 256> OpcodeRows = [] {
    // Starts out value-initialised and is filled while compiling, so that execute can take a row
    // as a constant and choose its handler, length and mode at compile time.
    std::array<OpcodeInfo, 256> rows{};
    // Drops the defined mark. In OpcodeRows an undefined opcode looks just like SWI, and code that
    // must tell them apart has to ask definedOpcode.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = grid::Grid[i].info;
    return rows;
}();

// True for the 196 opcodes the 6800 defines (0x3F SWI included, the undefined ones excluded).
constexpr bool definedOpcode(uint8_t opcode) { return grid::Grid[opcode].defined; }

}  // namespace kobalux
