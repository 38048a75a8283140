// Source lines as trainer course books print them, Motorola style, and the bytes each gives:
// comments after white space without ';', the spaced accumulator, the directives that only
// steer a printed listing, FCC with any delimiter, octal, and the extra mnemonics.
#include <gtest/gtest.h>

#include "asm/assembler.h"
#include "asm_test_support.h"
#include "cpu/cpu.h"

namespace kobalux {
namespace {

struct CourseBookCase {
    std::string source;  // one or more lines, assembled at address 0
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
        // The constant of a blank without its closing quote, at the end of a line, before a
        // comment and in a list.
        CourseBookCase{"        CMPA #' \n        CMPA #'  SPACE?\n        FCB  ' ,'A\n",
                       {0x81, 0x20, 0x81, 0x20, 0x20, 0x41}},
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
        // X alone is indexed with offset 0, as Motorola's assemblers read it.
        CourseBookCase{"        LDAA X\n        STA B X  STORE\n        LDAB ,X\n"
                       "        JMP  x\n        CLR  X\n",
                       {0xA6, 0x00, 0xE7, 0x00, 0xE6, 0x00, 0x6E, 0x00, 0x6F, 0x00}},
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
        CourseBookCase{"\xEF\xBB\xBF        NOP\n", {0x01}},
        // Lines ended by CR alone or by CR LF, and a source saved as UTF-16 with its mark.
        CourseBookCase{"        LDAA #1\r        INCA\r\n\r        NOP\r", {0x86, 0x01, 0x4C, 0x01}},
        CourseBookCase{std::string("\xFF\xFE \0N\0O\0P\0\r\0 \0I\0N\0C\0A\0", 22), {0x01, 0x4C}}));

// Whole programs written the way course books print them (X alone, the open constant of a
// blank), saved in the ways editors save them: each spelling assembles to the bytes of the
// plainly written program, and run to its SWI they leave the registers and RAM the exercise asks.
struct CourseBookProgram {
    const char* what;
    std::string printed;  // X alone and ' for the blank, lines ended by LF
    std::string plain;    // the same program written 0,X and ' '
    uint8_t b;
    uint16_t x;
    std::vector<std::pair<uint16_t, uint8_t>> ram;  // bytes the run must leave
};

// The text with every LF turned into CR (old Macintosh editors) or CR LF.
std::string withLineEnds(const std::string& text, const char* end) {
    std::string result;
    for (char c : text) c == '\n' ? result += end : result += c;
    return result;
}

// The ASCII text as UTF-16 little-endian with its byte-order mark.
std::string asUtf16(const std::string& text) {
    std::string result = "\xFF\xFE";
    for (char c : text) result += std::string{c, '\0'};
    return result;
}

TEST(CourseBookPrograms, RunAsPrintedWhateverTheEditorSaved) {
    const std::vector<CourseBookProgram> programs = {
        {"block move",
         "        ORG  $0000\n"
         "        LDX  #SRC\n"
         "LOOP    LDAA X        NEXT BYTE\n"
         "        STAA 4,X      TO DST\n"
         "        INX\n"
         "        CPX  #SRC+4\n"
         "        BNE  LOOP\n"
         "        LDAB X\n"
         "        SWI\n"
         "SRC     FCB  $11,$22,$33,$44\n"
         "DST     RMB  4\n",
         "        ORG  $0000\n"
         "        LDX  #SRC\n"
         "LOOP    LDAA 0,X\n"
         "        STAA 4,X\n"
         "        INX\n"
         "        CPX  #SRC+4\n"
         "        BNE  LOOP\n"
         "        LDAB 0,X\n"
         "        SWI\n"
         "SRC     FCB  $11,$22,$33,$44\n"
         "DST     RMB  4\n",
         0x11, 0x0014, {{0x14, 0x11}, {0x15, 0x22}, {0x16, 0x33}, {0x17, 0x44}}},
        {"count the blanks",
         "        ORG  $0000\n"
         "        LDX  #TEXT\n"
         "        CLRB\n"
         "LOOP    LDAA X\n"
         "        BEQ  DONE     END OF TEXT\n"
         "        CMPA #'       A BLANK?\n"
         "        BNE  NEXT\n"
         "        INCB\n"
         "NEXT    INX\n"
         "        BRA  LOOP\n"
         "DONE    STAB COUNT\n"
         "        SWI\n"
         "TEXT    FCC  /A B  C/\n"
         "        FCB  0\n"
         "PAIR    FCB  ' ,'A\n"
         "COUNT   RMB  1\n",
         "        ORG  $0000\n"
         "        LDX  #TEXT\n"
         "        CLRB\n"
         "LOOP    LDAA 0,X\n"
         "        BEQ  DONE\n"
         "        CMPA #' '\n"
         "        BNE  NEXT\n"
         "        INCB\n"
         "NEXT    INX\n"
         "        BRA  LOOP\n"
         "DONE    STAB COUNT\n"
         "        SWI\n"
         "TEXT    FCC  /A B  C/\n"
         "        FCB  0\n"
         "PAIR    FCB  ' ','A\n"
         "COUNT   RMB  1\n",
         0x03, 0x001A, {{0x1B, 0x20}, {0x1C, 0x41}, {0x1D, 0x03}}},
    };
    for (const CourseBookProgram& program : programs) {
        SCOPED_TRACE(program.what);
        const std::vector<uint8_t> bytes = testing::assembleBytes(program.plain);
        for (const std::string& saved :
             {program.printed, withLineEnds(program.printed, "\r"),
              withLineEnds(program.printed, "\r\n"), asUtf16(program.printed),
              asUtf16(withLineEnds(program.printed, "\r"))}) {
            EXPECT_EQ(testing::assembleBytes(saved), bytes);
        }

        Machine machine;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            machine.write(static_cast<uint16_t>(i), bytes[i]);
        }
        int steps = 0;
        while (machine.read(machine.cpu.pc) != 0x3F && ++steps < 1000) step(machine);
        EXPECT_EQ(machine.cpu.b, program.b);
        EXPECT_EQ(machine.cpu.x, program.x);
        for (const auto& [address, value] : program.ram) {
            EXPECT_EQ(machine.read(address), value) << "at " << address;
        }
    }
}

}  // namespace
}  // namespace kobalux
