// kobalux-cli disasm: the processor screen's format, and --source, which assembles back to the
// same bytes (the built-in monitor among them).
#include <map>
#include <string>
#include <vector>

#include "asm/assembler.h"
#include "cli/cli_fixture.h"
#include "monitor/monitor_rom.h"

namespace kobalux {
namespace {

using namespace testing;

TEST_F(Cli, DisassemblesBinariesAndSRecords) {
    const std::string bin = file("code.bin", std::string("\x8E\x00\xD7\x01\xCE\x12", 6));
    Result r = invoke({"disasm", bin, "--org", "FC00"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "FC00  8E 00 D7  LDS #00D7\n"
              "FC03  01        NOP\n"
              "FC04  CE 12     LDX #1200\n");

    // Records split an instruction and arrive out of order: listed by address, joined.
    const std::string srec = file("code.s19",
                                  "S1050012FC00EC\n"
                                  "S1060010B7C1FF\n"
                                  "S104002039A2\n");
    r = invoke({"disasm", srec});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "0010  B7 C1 FF  STA A C1FF\n"
              "0013  00        undefined (acts as SWI)\n"
              "0020  39        RTS\n");

    r = invoke({"disasm", bin, "--org", "FFFE"});
    EXPECT_EQ(r.code, 2);

    // An S-record file larger than 64 KiB is still a small program.
    std::string big;
    for (int i = 0; i < 6000; ++i) big += "S1040020399E\n";  // 78000 bytes
    r = invoke({"disasm", file("big.s19", big)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "0020  39        RTS\n");
}

TEST_F(Cli, DisasmReadsHexByteTextFromOrg) {
    const Result r = invoke({"disasm", file("prog.txt", "86 05\r\n3f"), "--org", "0010"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "0010  86 05     LDA A #05\n"
              "0012  3F        SWI\n");
    EXPECT_EQ(r.err, "");
}

// The bytes assemble() makes of a source, as a map from address to byte.
std::map<uint16_t, uint8_t> assembled(const std::string& source) {
    const AsmResult result = assemble(source);
    for (const AsmError& error : result.errors) {
        ADD_FAILURE() << "line " << error.line << ": " << error.message;
    }
    std::map<uint16_t, uint8_t> bytes;
    for (const auto& [address, byte] : result.bytes) bytes[address] = byte.value;
    return bytes;
}

TEST_F(Cli, DisasmSourceIsMotorolaSyntaxWithLabels) {
    // 0000 LDAA $0020 (extended); 0003 BRA 0003; WAI (undefined here); 0006 JMP 0003;
    // 0009 BSR FFF0 (outside); 000B JMP 0004 (inside an instruction); 000E LDX #$1234; a JSR
    // cut off by the end of the file.
    const std::string code(
        "\xB6\x00\x20\x20\xFE\x3E\x7E\x00\x03\x8D\xE5\x7E\x00\x04\xCE\x12\x34\xBD\xFC", 19);
    const std::string bin = file("code.bin", code);
    const Result r = invoke({"disasm", bin, "--source"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "* " + bin +
                         ", disassembled by kobalux-cli\n"
                         "        ORG     $0000\n"
                         "        LDAA    >$0020          ; 0000  B6 00 20\n"
                         "L0003   BRA     L0003           ; 0003  20 FE\n"
                         "        FCB     $3E             ; 0005  3E\n"
                         "        JMP     L0003           ; 0006  7E 00 03\n"
                         "        BSR     $FFF0           ; 0009  8D E5\n"
                         "        JMP     $0004           ; 000B  7E 00 04\n"
                         "        LDX     #$1234          ; 000E  CE 12 34\n"
                         "        FCB     $BD,$FC         ; 0011  BD FC\n"
                         "        END\n");
    std::map<uint16_t, uint8_t> expected;
    for (std::size_t i = 0; i < code.size(); ++i) {
        expected[static_cast<uint16_t>(i)] = static_cast<uint8_t>(code[i]);
    }
    EXPECT_EQ(assembled(r.out), expected);
}

TEST_F(Cli, DisasmSourceOfTheMonitorAssemblesToTheSameBytes) {
    const std::string rom = file("monitor.bin", std::string(MonitorRom.begin(), MonitorRom.end()));
    const Result r = invoke({"disasm", rom, "--org", "FC00", "--source"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::map<uint16_t, uint8_t> expected;
    for (std::size_t i = 0; i < MonitorRom.size(); ++i) {
        expected[static_cast<uint16_t>(0xFC00 + i)] = MonitorRom[i];
    }
    EXPECT_EQ(assembled(r.out), expected);
    EXPECT_NE(r.out.find("JSR     LFE"), std::string::npos);  // calls inside the ROM are labels
}

}  // namespace
}  // namespace kobalux
