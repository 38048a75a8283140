// Source lines as trainer course books print them, Motorola style, and the bytes each gives:
// comments after white space without ';', the spaced accumulator, the directives that only
// steer a printed listing, FCC with any delimiter, octal, and the extra mnemonics.
#include <gtest/gtest.h>

#include "asm/assembler.h"
#include "asm_test_support.h"

namespace kobalux {
namespace {

struct CourseBookCase {
    const char* source;  // one or more lines, assembled at address 0
    std::vector<uint8_t> bytes;
};

class CourseBookSource : public ::testing::TestWithParam<CourseBookCase> {};

TEST_P(CourseBookSource, AssemblesAsPrinted) {
    EXPECT_EQ(testing::assembleBytes(GetParam().source), GetParam().bytes) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    CommentsAfterTheFields, CourseBookSource,
    ::testing::Values(
        CourseBookCase{"        LDAA 0,X    INDEXED\n", {0xA6, 0x00}},
        CourseBookCase{"        LDAA #5  * note\n", {0x86, 0x05}},
        CourseBookCase{"        LDAA #$05\tLOAD FIVE, THEN ADD\n", {0x86, 0x05}},
        CourseBookCase{"        NOP  DO NOTHING\n", {0x01}},
        CourseBookCase{"        RTS  RETURN\n", {0x39}},
        CourseBookCase{"        INCA  COUNT UP\n", {0x4C}},
        CourseBookCase{"        ASLA  SHIFT\n", {0x48}},
        CourseBookCase{"        WAI  WAIT\n", {0x3E}},
        CourseBookCase{"        JSR  $FD8D   OUTSTO: SHOW WHAT FOLLOWS\n", {0xBD, 0xFD, 0x8D}},
        CourseBookCase{"LOOP    DECB         COUNT DOWN\n        BNE  LOOP    AGAIN\n",
                       {0x5A, 0x26, 0xFD}},
        CourseBookCase{
            "        ORG  $0002   START HERE\nGO      FDB  *\n        END  GO   THE START\n",
            {0x00, 0x02}},
        CourseBookCase{"        LDAA #'A  THE LETTER\n        LDAB #' '  A BLANK\n",
                       {0x86, 0x41, 0xC6, 0x20}},
        // Blanks beside a comma stay in the operand.
        CourseBookCase{"        FCB  1, 2 ,3   THREE BYTES\n        STAA 5, X  SPACED\n",
                       {0x01, 0x02, 0x03, 0xA7, 0x05}},
        // Comment lines: '*' first, indented or not; ';' anywhere.
        CourseBookCase{"* HEADING\n    * INDENTED\n\t*\n   ; SEMICOLON\n        NOP;TIGHT\n",
                       {0x01}}));

INSTANTIATE_TEST_SUITE_P(
    SpacedAccumulator, CourseBookSource,
    ::testing::Values(
        CourseBookCase{"        LDA A #05\n", {0x86, 0x05}},
        CourseBookCase{"        LDA B #05  LOAD B\n", {0xC6, 0x05}},
        CourseBookCase{"        ASL A  SHIFT LEFT\n        PSH B  SAVE IT\n", {0x48, 0x37}},
        CourseBookCase{"        STA A 0,X  STORE\n", {0xA7, 0x00}},
        // Instructions with no accumulator form take a leading A or B as the comment's start.
        CourseBookCase{"        TAB  A TO B\n        NOP  B IS FREE\n", {0x16, 0x01}},
        CourseBookCase{"        INX  A WORD ON\n", {0x08}}));

INSTANTIATE_TEST_SUITE_P(
    DirectivesAndNumbers, CourseBookSource,
    ::testing::Values(
        CourseBookCase{"        NAM  HELLO\n        TTL  SHOW HELLO\n        OPT  LIST,NOG\n"
                       "        PAGE\n        SPC  2\n        NOP\n",
                       {0x01}},
        CourseBookCase{"        FCC  /TEXT/\n", {'T', 'E', 'X', 'T'}},
        CourseBookCase{"        FCC  'IT''S'\n", {'I', 'T', '\'', 'S'}},
        CourseBookCase{"        FCC  \"SAY \"\"HI\"\"\"   QUOTES\n",
                       {'S', 'A', 'Y', ' ', '"', 'H', 'I', '"'}},
        CourseBookCase{"        FCC  .A B;C.  BLANKS AND ; INSIDE\n", {'A', ' ', 'B', ';', 'C'}},
        CourseBookCase{"        FCB  @17,@377,%11,$1F,10\n", {0x0F, 0xFF, 0x03, 0x1F, 0x0A}},
        CourseBookCase{"        BHS  *\n        BLO  *\n", {0x24, 0xFE, 0x25, 0xFE}},
        // A byte-order mark from an editor is not part of the first line.
        CourseBookCase{"\xEF\xBB\xBF        NOP\n", {0x01}}));

}  // namespace
}  // namespace kobalux
