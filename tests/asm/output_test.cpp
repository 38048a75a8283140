// S-records, the binary image of an address range, and the listing.
#include <gtest/gtest.h>

#include "asm/assembler.h"
#include "asm/binary_image.h"
#include "asm/listing.h"
#include "asm/srecord_writer.h"
#include "asm_test_support.h"

namespace kobalux {
namespace {

// The count byte covers address, data and checksum, and the checksum is the complement of the low
// byte of the sum. In the first record 05+00+10+86+05 is A0, which gives 5F.
TEST(SRecords, RecordsWithChecksumsAndTheStartAddress) {
    const AsmResult result = assemble(" ORG $10\ngo LDAA #5\n ORG $FFFE\n FDB go\n END go\n");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(formatSRecords(result.bytes, result.startAddress),
              "S105001086055F\n"
              "S105FFFE0010ED\n"
              "S9030010EC\n");
}

// A full record carries 32 data bytes, so its count is 32+2+1 = $23. The other 8 bytes of the run
// start at $0120 with count $0B, and the lone byte has count $04.
TEST(SRecords, RunsSplitAtGapsAndAtThirtyTwoBytes) {
    // 40 bytes from $0100, a gap, one byte at $0200.
    const AsmResult result =
        assemble(" ORG $100\n FCC /" + std::string(40, 'x') + "/\n ORG $200\n FCB 1\n");
    ASSERT_TRUE(result.ok()) << testing::errorsOf(result)[0];
    const std::string text = formatSRecords(result.bytes, 0);
    std::vector<std::string> heads;
    // The walk ends because the text's last character is a newline, which brings pos to exactly
    // text.size().
    for (size_t pos = 0; pos < text.size(); pos = text.find('\n', pos) + 1) {
        heads.push_back(text.substr(pos, 8));
    }
    EXPECT_EQ(heads, (std::vector<std::string>{"S1230100", "S10B0120", "S1040200", "S9030000"}));
}

TEST(SRecords, NoBytesGiveOnlyTheEndRecord) {
    EXPECT_EQ(formatSRecords({}, 0), "S9030000FC\n");
}

TEST(BinaryImage, FillsGapsWithFFAndRejectsBytesOutsideTheRange) {
    const AsmResult result = assemble(" ORG $FC00\n NOP\n ORG $FFFE\n FDB $FC00\n");
    std::vector<AsmError> errors;
    const std::vector<uint8_t> image = buildBinaryImage(result.bytes, 0xFC00, 0xFFFF, errors);
    ASSERT_EQ(image.size(), 1024u);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(image[0], 0x01);
    EXPECT_EQ(image[1], 0xFF);
    EXPECT_EQ(image[1022], 0xFC);
    EXPECT_EQ(image[1023], 0x00);

    // One address less at each end leaves out the NOP at $FC00 and the low byte of the vector at
    // $FFFF, while $FFFE still fits. The number before each message is the source line.
    buildBinaryImage(result.bytes, 0xFC01, 0xFFFE, errors);
    EXPECT_EQ(testing::errorsOf(AsmResult{{}, 0, {}, {}, errors}),
              (std::vector<std::string>{"2: byte at $FC00 lies outside the range FC01-FFFE",
                                        "4: byte at $FFFF lies outside the range FC01-FFFE"}));
    errors.clear();
    // Both bytes of the FDB are outside now; being adjacent and from one line, they share a single
    // message.
    buildBinaryImage(result.bytes, 0x0000, 0x00FF, errors);
    EXPECT_EQ(testing::errorsOf(AsmResult{{}, 0, {}, {}, errors}).back(),
              "4: bytes at $FFFE-$FFFF lie outside the range 0000-00FF");
}

// A row holds four bytes, so the fifth byte of HELLO goes to a second row under its own address,
// $0012+4 = $0016.
TEST(Listing, ShowsLineAddressBytesAndTextThenTheSymbols) {
    const AsmResult result = assemble(
        "* demo\n"
        "count   EQU 3\n"
        "        ORG $0010\n"
        "start:  LDAA #count ; load\n"
        "        FCC /HELLO/\n");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(formatListing(result),
              "    1                    * demo\n"
              "    2        = 0003      count   EQU 3\n"
              "    3  0010                      ORG $0010\n"
              "    4  0010  86 03       start:  LDAA #count ; load\n"
              "    5  0012  48 45 4C 4C         FCC /HELLO/\n"
              "       0016  4F\n"
              "\n"
              "Symbols:\n"
              "  0003  count\n"
              "  0010  start\n");
}

}  // namespace
}  // namespace kobalux
