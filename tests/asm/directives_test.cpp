// ORG, EQU and =, FCB, FDB, FCC, RMB, END; labels, comments and the current address.
#include <gtest/gtest.h>

#include "asm/assembler.h"
#include "asm_test_support.h"

namespace kobalux {
namespace {

using testing::assembleBytes;
using testing::bytesOf;

// FDB lays the high byte first and fills 16 bits: 7 gives 00 07 and -2 gives FF FE. The quoted
// comma in FCB is a value and not a separator, and the empty FCC string adds no byte.
TEST(Directives, DataDirectivesLayBytesInOrder) {
    EXPECT_EQ(assembleBytes(" FCB 1, $FF, -1, 'a', ','\n"
                            " FDB $1234, -2, 7\n"
                            " FCC /A;B/ ; the ';' inside the string is data\n"
                            " FCC \"\"\n"),
              (std::vector<uint8_t>{1, 0xFF, 0xFF, 'a', ',', 0x12, 0x34, 0xFF, 0xFE, 0, 7, 'A', ';',
                                    'B'}));
}

// RMB moves the address from $0100 to $0103, so buffer is $0100 and after is $0103. The eight
// bytes are two from the FCB, four from the first FDB and two from the last.
TEST(Directives, OrgRmbAndLabelsPlaceCode) {
    const AsmResult result = assemble(
        "        ORG $0100\n"
        "buffer  RMB 3\n"
        "after:  FCB buffer>>8, buffer&$FF\n"
        "        ORG $0010\n"
        "  here: FDB *, after\n"
        "vectors ORG $FFFE\n"  // a label on ORG takes the new address
        "        FDB vectors\n");
    ASSERT_TRUE(result.ok()) << testing::errorsOf(result)[0];
    ASSERT_EQ(result.bytes.size(), 8u);
    EXPECT_EQ(result.bytes.at(0x0103).value, 0x01);
    EXPECT_EQ(result.bytes.at(0x0104).value, 0x00);
    EXPECT_FALSE(result.bytes.count(0x0100));  // RMB reserves, it does not fill
    // The bytes come out by address, so those at $0010 stand before those at $0103 although the
    // source gives them later.
    EXPECT_EQ(bytesOf(result),
              (std::vector<uint8_t>{0x00, 0x10, 0x01, 0x03, 0x01, 0x00, 0xFF, 0xFE}));
}

// The chain settles from its end: third is $40, second is $80 and first is $81. The EQU lines lay
// no bytes, so '*' is still 0 at here.
TEST(Directives, EquAndEqualsDefineValuesIncludingForwardChains) {
    const AsmResult result = assemble(
        "first   EQU second+1\n"  // settled once second is known
        "second  =   third*2\n"
        "third:  EQU $40\n"
        "here    EQU *\n"
        "        FCB first, second, third, here\n");
    ASSERT_TRUE(result.ok()) << testing::errorsOf(result)[0];
    EXPECT_EQ(bytesOf(result), (std::vector<uint8_t>{0x81, 0x80, 0x40, 0x00}));
}

// An EQU waits for each pending label it names once, however often it names it.
TEST(Directives, EquNamingOneLaterLabelTwiceAndSharingAnotherIsSettled) {
    // base is 3, so part is 6 and total is 6+6+3 = 15. The FCB stands first, so it uses both names
    // before either has a value.
    EXPECT_EQ(assembleBytes(" FCB total, part\n"
                            "total EQU part+part+base\n"
                            "part  EQU base*2\n"
                            "base  EQU 3\n"),
              (std::vector<uint8_t>{15, 6}));
}

// The line after END would be an error if it were read. The listing holds three lines, the END
// line among them.
TEST(Directives, EndGivesTheStartAddressAndEndsTheSource) {
    const AsmResult result = assemble(
        " ORG $0020\n"
        "go NOP\n"
        " END go\n"
        " this line is never read\n");
    ASSERT_TRUE(result.ok()) << testing::errorsOf(result)[0];
    EXPECT_EQ(result.startAddress, 0x0020);
    EXPECT_EQ(bytesOf(result), std::vector<uint8_t>{0x01});
    EXPECT_EQ(result.listing.size(), 3u);
}

TEST(Directives, CommentsBlankLinesCaseAndLineEndings) {
    // The BNE lies at 2 and counts from 4, so reaching Loop at 0 takes -4, which is $FC. In the
    // last line, which has no line end, '*' after '#' is no comment but the address where that
    // instruction starts, 6.
    EXPECT_EQ(assembleBytes("* a comment line\r\n"
                            "\r\n"
                            "   ; another\r\n"
                            "Loop\tldaa\t#1 ; load\r\n"
                            "\tbne\tLoop\r\n"
                            "\tldaa\t#';' ; a quoted ';' is no comment\r\n"
                            "\tldaa\t#*"),
              (std::vector<uint8_t>{0x86, 0x01, 0x26, 0xFC, 0x86, ';', 0x86, 0x06}));
}

// If case were folded, the second EQU would be a duplicate label instead of a second value.
TEST(Directives, LabelsAreCaseSensitive) {
    EXPECT_EQ(assembleBytes("x1 EQU 1\nX1 EQU 2\n FCB x1, X1\n"), (std::vector<uint8_t>{1, 2}));
}

}  // namespace
}  // namespace kobalux
