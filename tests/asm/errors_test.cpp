// Every error message, at the right line, and all of a source's errors at once.
#include <gtest/gtest.h>

#include "asm/assembler.h"
#include "asm_test_support.h"

namespace kobalux {
namespace {

using testing::errorsOf;

// A source with its complete list of errors; a line that is expected to pass simply has no entry.
struct ErrorCase {
    const char* source;
    std::vector<std::string> errors;  // "LINE: message"
};

class AssemblyErrors : public ::testing::TestWithParam<ErrorCase> {};

// The lists are compared whole, so an extra message, a missing one or another order fails as well
// as a wrong text.
TEST_P(AssemblyErrors, AreReportedWithTheirLines) {
    const AsmResult result = assemble(GetParam().source);
    EXPECT_EQ(errorsOf(result), GetParam().errors) << GetParam().source;
}

// The part of the message after the quoted word. It begins with a blank because the cases put the
// line number and the word directly before it.
const char* const Unindented =
    " in the first column is read as a label: indent instructions (a label of that name needs a "
    "colon)";
const char* const RegisterLabel = "'A' is a register name and cannot be a label";
// Each member of a circle is reported on its own line under its own name, so the case with two
// labels needs both texts.
const char* const CircularYin =
    "'yin' has no value (a circular EQU or one with an undefined label)";
const char* const CircularYang =
    "'yang' has no value (a circular EQU or one with an undefined label)";

// The messages name the joined mnemonic however the source spells it: INC A is reported as INCA
// and LDA B as LDAB. X alone is the indexed operand, so BRA X fails for its mode, while after '#'
// the same X is looked up as a label and is undefined.
INSTANTIATE_TEST_SUITE_P(
    Mnemonics, AssemblyErrors,
    ::testing::Values(
        ErrorCase{" LDQ #1\n", {"1: unknown mnemonic 'LDQ'"}},
        ErrorCase{" LDXA #1\n", {"1: unknown mnemonic 'LDXA'"}},
        ErrorCase{" STAA #1\n", {"1: STAA has no immediate mode"}},
        ErrorCase{" JMP <$10\n", {"1: JMP has no direct mode"}},
        ErrorCase{" BRA 0,X\n", {"1: BRA has no indexed mode"}},
        // After an instruction without operand comes a comment, but not one that can only
        // be a forgotten or misplaced operand.
        ErrorCase{
            " TAB #1\n ASLA $10\n INC A 0,X\n NOP %1\n RTS @7\n",
            {"1: TAB takes no operand", "2: ASLA takes no operand", "3: INCA takes no operand",
             "4: NOP takes no operand", "5: RTS takes no operand"}},
        ErrorCase{
            " LDAA\n ASL ; nothing\n LDA B   ; the register only\n",
            {"1: LDAA needs an operand", "2: ASL needs an operand", "3: LDAB needs an operand"}},
        ErrorCase{" LDA #1\n", {"1: LDA needs accumulator A or B (LDAA or LDA A)"}},
        ErrorCase{" JMP A\n", {"1: JMP does not work on an accumulator"}},
        ErrorCase{" BRA <there\nthere NOP\n", {"1: '<' and '>' do not apply to a branch"}},
        ErrorCase{" LDAA >,X\n LDAA <X\n",
                  {"1: '<' and '>' do not apply to an indexed operand",
                   "2: '<' and '>' do not apply to an indexed operand"}},
        ErrorCase{" BRA X\n LDAA #X\n", {"1: BRA has no indexed mode", "2: undefined label 'X'"}},
        ErrorCase{" CMPA #'\n", {"1: missing character after '"}},
        ErrorCase{" LDAA 1,Y\n", {"1: expected X after ','"}},
        ErrorCase{" LDAA #(1)two\n", {"1: unexpected 'two' after the operand"}}));

// Most cases sit just past a limit. The branch at 0 counts from 2, so *+130 is 130-2 = 128 bytes
// away, one more than 127. The branch at $100 counts from $102, so *-127, which is $81, is 129-258
// = -129. The messages print negative values in decimal and the others in hex, with at least four
// digits except for the branch targets here.
INSTANTIATE_TEST_SUITE_P(
    Values, AssemblyErrors,
    ::testing::Values(
        ErrorCase{" JMP nowhere\n", {"1: undefined label 'nowhere'"}},
        ErrorCase{" LDAA #$G\n", {"1: bad hex number '$G'"}},
        ErrorCase{" BRA *+130\n",
                  {"1: branch out of range: $82 is 128 bytes from the next instruction (-128 to "
                   "127)"}},
        ErrorCase{" ORG $100\n BRA *-127\n",
                  {"2: branch out of range: $81 is -129 bytes from the next instruction (-128 to "
                   "127)"}},
        ErrorCase{" LDAA #256\n LDAB #-129\n",
                  {"1: value out of range: $0100 does not fit in 8 bits",
                   "2: value out of range: -129 does not fit in 8 bits"}},
        ErrorCase{" LDX #$10000\n", {"1: value out of range: $10000 does not fit in 16 bits"}},
        ErrorCase{" LDAA <$100\n",
                  {"1: value out of range: $0100 is not a direct address ($00-$FF)"}},
        ErrorCase{" LDAA 256,X\n", {"1: value out of range: $0100 is not an index offset (0-255)"}},
        ErrorCase{" LDAA -1\n", {"1: value out of range: -1 is not an address ($0000-$FFFF)"}},
        ErrorCase{" FCB 256\n FDB $10000\n",
                  {"1: value out of range: $0100 does not fit in 8 bits",
                   "2: value out of range: $10000 does not fit in 16 bits"}},
        ErrorCase{" ORG $10000\n RMB -1\n END $10000\n",
                  {"1: value out of range: $10000 is not an address ($0000-$FFFF)",
                   "2: value out of range: -1 is not a byte count ($0000-$FFFF)",
                   "3: value out of range: $10000 is not an address ($0000-$FFFF)"}}));

INSTANTIATE_TEST_SUITE_P(
    LabelsAndDirectives, AssemblyErrors,
    ::testing::Values(
        ErrorCase{"twice NOP\ntwice NOP\n",
                  {"2: duplicate label 'twice' (first defined on line 1)"}},
        ErrorCase{"v EQU 1\nv EQU 2\n FCB v\n",
                  {"2: duplicate label 'v' (first defined on line 1)"}},
        ErrorCase{"A NOP\nx NOP\n",
                  {std::string("1: ") + RegisterLabel,
                   "2: 'x' is a register name and cannot be a label"}},
        ErrorCase{"1abc NOP\n", {"1: a label must start with a letter, '_' or '.', not '1'"}},
        ErrorCase{"ab%c NOP\n", {"1: bad character '%' in label"}},
        // Instructions typed in the first column; labels named like mnemonics stay legal.
        ErrorCase{"NOP\nldaa #1\nsub RTS\ninc\nadd: NOP\n BSR sub\nINCA COUNT UP\nPAGE\nNAM DEMO\n",
                  {std::string("1: 'NOP'") + Unindented, std::string("2: 'ldaa'") + Unindented,
                   std::string("7: 'INCA'") + Unindented, std::string("8: 'PAGE'") + Unindented,
                   std::string("9: 'NAM'") + Unindented}},
        ErrorCase{" ORG later\nlater NOP\n",
                  {"1: ORG needs a value known at this point ('later' is not defined above "
                   "this line)"}},
        ErrorCase{" RMB\n FCB\n", {"1: RMB needs a value", "2: FCB needs a value"}},
        ErrorCase{" EQU 5\n = 5\n", {"1: EQU needs a label", "2: = needs a label"}},
        ErrorCase{" FCC /abc\n FCC\n FCC /a/b c\n FCC 'IT''S\n",
                  {"1: FCC string has no closing /", "2: FCC needs a delimited string, e.g. /TEXT/",
                   "3: unexpected 'b' after the string", "4: FCC string has no closing '"}},
        ErrorCase{" FCB 1,,2\n", {"1: unexpected ',' where a value should be"}},
        ErrorCase{"yang EQU yin\nyin EQU yang\n",
                  {std::string("1: ") + CircularYin, std::string("2: ") + CircularYang}},
        ErrorCase{"some EQU nothing\n", {"1: undefined label 'nothing'"}},
        // Messages that point at the fix: a label written in another case, a forgotten blank.
        ErrorCase{"LOOP DECB\n BNE loop\nLimit EQU 5\nlimit2 EQU LIMIT\n",
                  {"2: undefined label 'loop' (did you mean 'LOOP'?)",
                   "4: undefined label 'LIMIT' (did you mean 'Limit'?)"}},
        ErrorCase{"LOOPLDAA #5\nloopdecb  COUNT DOWN\nTABLEFCB 1,2\nLOOPX #5\n",
                  {"1: 'LOOPLDAA' is read as one label: a blank seems to be missing between "
                   "'LOOP' and 'LDAA'",
                   "2: 'loopdecb' is read as one label: a blank seems to be missing between "
                   "'loop' and 'decb'",
                   "3: 'TABLEFCB' is read as one label: a blank seems to be missing between "
                   "'TABLE' and 'FCB'",
                   "4: unknown mnemonic '#5'"}},
        ErrorCase{" ORG $FFFF\n LDX #1\n", {"2: code runs past $FFFF (by 2 bytes)"}},
        ErrorCase{" NOP\n NOP\n ORG 1\n LDAA #2\n", {"4: overlaps the code of line 2 at $0001"}},
        // A section that runs past the end or into another is reported once, at its start.
        ErrorCase{" ORG $FFFE\n LDX #1\n NOP\nnext NOP\n LDX #next\n ORG 0\n FCB 1\n",
                  {"2: code runs past $FFFF (by 6 bytes)"}},
        ErrorCase{" NOP\n NOP\n NOP\n ORG 1\n NOP\n NOP\n FCB 7\n ORG 0\n NOP\n",
                  {"5: overlaps the code of line 2 at $0001",
                   "9: overlaps the code of line 1 at $0000"}}));

// Errors from splitting lines, from the first pass and from the second come out together, in
// line order; a line whose value is broken does not drag the lines using it into errors.
TEST(AssemblyErrors, AllAreReportedInLineOrderWithoutKnockOnErrors) {
    const AsmResult result = assemble(
        "size    EQU $1G\n"
        "        LDAA #size\n"
        "        BRA far\n"
        "        FOO\n"
        "        ORG $90\n"
        "far     LDAA #300\n"
        "        ORG later\n"
        "later   JMP missing\n");
    EXPECT_EQ(
        errorsOf(result),
        (std::vector<std::string>{
            "1: bad hex number '$1G'",
            "3: branch out of range: $90 is 140 bytes from the next instruction (-128 to "
            "127)",
            "4: unknown mnemonic 'FOO'", "6: value out of range: $012C does not fit in 8 bits",
            "7: ORG needs a value known at this point ('later' is not defined above this "
            "line)",
            "8: undefined label 'missing'"}));
}

}  // namespace
}  // namespace kobalux
