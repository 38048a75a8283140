#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace kobalux {
namespace {

namespace fs = std::filesystem;

struct Result {
    int code;
    std::string out, err;
};

Result cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

// The value of a string or number field of the runner's one-line JSON object.
std::string field(const std::string& json, const std::string& name) {
    const std::regex pattern("\"" + name + "\":(\"([^\"]*)\"|([a-z0-9]+))");
    std::smatch match;
    if (!std::regex_search(json, match, pattern)) return "<missing " + name + ">";
    return match[2].matched ? match[2].str() : match[3].str();
}

// The byte at address in a 512-hex-digit RAM field.
std::string ramByte(const std::string& json, unsigned address, const char* name = "ram") {
    return field(json, name).substr(address * 2, 2);
}

struct Cli : ::testing::Test {
    fs::path dir;
    Cli() {
        dir = fs::temp_directory_path() /
              ("kobalux-cli-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~Cli() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& contents) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }
};

TEST_F(Cli, BadArgumentsAreRefusedWithOneLine) {
    const std::string ram = file("ram.txt", "86 05");
    const std::vector<std::vector<std::string>> cases = {
        {"run", "--bogus"},
        {"run", "--a"},
        {"run", "--a", "1G"},
        {"run", "--a", "123"},
        {"run", "--x", "12345"},
        {"run", "--steps", "-1"},
        {"run", "--keys", "G@5"},
        {"run", "--keys", "5@"},
        {"run", "--keys", "5@10,"},
        {"run", "--ram", (dir / "missing.txt").string()},
        {"disasm"},
        {"disasm", ram, "--org", "XYZ"},
        {"disasm", (dir / "missing.bin").string()},
        {"frobnicate"},
    };
    for (const auto& args : cases) {
        const Result r = cli(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_FALSE(r.err.empty()) << args.back();
        EXPECT_TRUE(r.out.empty()) << args.back();
    }
}

TEST_F(Cli, RomAndRamFailuresUseTheLoaderMessages) {
    const std::string missingRom = (dir / "nothing.bin").string();
    Result r = cli({"run", "--rom", missingRom, "--steps", "0"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "Could not load ROM from " + missingRom +
                         ": expected SREC, hex-byte text or a 1-4096 byte binary image.\n");

    r = cli({"run", "--ram", file("intel.hex", ":10010000214601360121470136007EFE09D2190140\n")});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "Could not parse the file as SREC or hex-byte text.\n");

    std::string many;
    for (int i = 0; i < 257; ++i) many += "00 ";
    r = cli({"run", "--ram", file("many.txt", many)});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "Copy 256 or fewer bytes (SREC/HEX) to the clipboard\n");
}

TEST_F(Cli, StepsZeroOnlyLoadsAndReports) {
    const Result r = cli({"run", "--steps", "0", "--json", "--a", "3f", "--b", "01", "--x", "1234",
                          "--sp", "00D2", "--ccr", "D5", "--pc", "0010"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "a"), "3F");
    EXPECT_EQ(field(r.out, "b"), "01");
    EXPECT_EQ(field(r.out, "x"), "1234");
    EXPECT_EQ(field(r.out, "sp"), "00D2");
    EXPECT_EQ(field(r.out, "ccr"), "D5");
    EXPECT_EQ(field(r.out, "pc"), "0010");
    EXPECT_EQ(field(r.out, "steps"), "0");
    EXPECT_EQ(field(r.out, "cycles"), "0");
    EXPECT_EQ(field(r.out, "stop"), "steps");
    EXPECT_EQ(field(r.out, "display"), "      ");
    EXPECT_EQ(field(r.out, "segments"), std::string(48, '0'));
    EXPECT_EQ(field(r.out, "ram").size(), 512u);
    EXPECT_EQ(field(r.out, "ram").substr(0, 4), "8605");
    EXPECT_EQ(field(r.out, "optionalRam"), std::string(512, '0'));
    EXPECT_EQ(field(r.out, "optionalRamEnabled"), "false");
    EXPECT_EQ(r.out.back(), '\n');
}

TEST_F(Cli, ProgramRunsToUntilPc) {
    // 0000 LDA A #05; ADD A #03; STA A 20; BRA *
    const std::string ram = file("prog.txt", "86 05 8B 03\r\n97 20 20 FE\n");
    const Result r = cli({"run", "--ram", ram, "--pc", "0000", "--until-pc", "0006", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "stop"), "until-pc");
    EXPECT_EQ(field(r.out, "a"), "08");
    EXPECT_EQ(ramByte(r.out, 0x20), "08");
    EXPECT_EQ(field(r.out, "steps"), "3");
    EXPECT_EQ(field(r.out, "cycles"), "8");

    // The first boundary does not count: BRA * at the start pc runs until the cycle stop.
    const Result loop = cli({"run", "--ram", ram, "--pc", "0006", "--until-pc", "0006",
                             "--cycles", "40", "--json"});
    EXPECT_EQ(field(loop.out, "stop"), "until-pc");
    EXPECT_EQ(field(loop.out, "steps"), "1");
}

TEST_F(Cli, StopConditionsAndTheLimit) {
    const std::string ram = file("loop.txt", "20 FE");  // BRA * at 0000
    Result r = cli({"run", "--ram", ram, "--pc", "0000", "--cycles", "10", "--json"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(field(r.out, "stop"), "cycles");
    EXPECT_EQ(field(r.out, "cycles"), "12");  // first boundary at or past 10

    r = cli({"run", "--ram", ram, "--pc", "0000", "--max-steps", "7", "--json"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(field(r.out, "stop"), "limit");
    EXPECT_EQ(field(r.out, "steps"), "7");

    r = cli({"run", "--ram", ram, "--pc", "0000", "--steps", "2"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("BRA FE"), std::string::npos) << r.out;
}

TEST_F(Cli, SRecordRamLandsAtItsAddressesAndFitsTheOptionalRam) {
    const std::string srec = file("prog.s19",
                                  "S0030000FC\n"
                                  "S1050010A1B297\n"
                                  "S1040150CCDE\n"
                                  "S10501FF1122CC\n"  // 01FF lands, 0200 is ignored
                                  "S9030000FC\n");
    const Result r = cli({"run", "--ram", srec, "--steps", "0", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ramByte(r.out, 0x10), "A1");
    EXPECT_EQ(ramByte(r.out, 0x11), "B2");
    EXPECT_EQ(field(r.out, "optionalRamEnabled"), "true");
    EXPECT_EQ(ramByte(r.out, 0x50, "optionalRam"), "CC");
    EXPECT_EQ(ramByte(r.out, 0xFF, "optionalRam"), "11");
    EXPECT_EQ(ramByte(r.out, 0x50), "00");
}

// A key is held for 500 ms of the cycle clock (cycles / 500, in whole milliseconds), the same
// press-and-release calls the window makes: pressed at cycle 100 (ms 0), let go at ms 500.
TEST_F(Cli, KeysAreHeld500MsOfCyclesAndResetRestarts) {
    // 0000 LDA A C006; STA A 30; BRA 0000 — copies the keypad row holding key 0 into RAM.
    const std::string ram = file("keys.txt", "B6 C0 06 97 30 20 F9");
    auto row = [&](const std::string& cycles) {
        const Result r = cli({"run", "--ram", ram, "--pc", "0000", "--keys", "0@100",
                              "--cycles", cycles, "--json"});
        return ramByte(r.out, 0x30);
    };
    EXPECT_EQ(row("90"), "FF");
    EXPECT_EQ(row("1000"), "DF");
    EXPECT_EQ(row("249990"), "DF");
    EXPECT_EQ(row("250100"), "FF");

    // The reset lands on the boundary the cycle stop ends at: nothing has run from FC00 yet.
    const Result reset = cli({"run", "--ram", ram, "--pc", "0000", "--keys", "RESET@50",
                              "--cycles", "50", "--json"});
    EXPECT_EQ(field(reset.out, "pc"), "FC00");  // the built-in ROM's reset vector
    EXPECT_EQ(field(reset.out, "sp"), "0000");
}

TEST_F(Cli, RomReplacesTheImageAndResets) {
    const std::string rom = file("vector.txt", "7E FC 00");
    const Result r = cli({"run", "--rom", rom, "--pc", "0040", "--steps", "0", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "pc"), "0040");  // the register option comes after the load

    const Result reset = cli({"run", "--rom", rom, "--steps", "0", "--json"});
    EXPECT_EQ(field(reset.out, "pc"), "FC00");
}

TEST_F(Cli, DisassemblesBinariesAndSRecords) {
    const std::string bin = file("code.bin", std::string("\x8E\x00\xD7\x01\xCE\x12", 6));
    Result r = cli({"disasm", bin, "--org", "FC00"});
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
    r = cli({"disasm", srec});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "0010  B7 C1 FF  STA A C1FF\n"
              "0013  00        SWI\n"
              "0020  39        RTS\n");

    r = cli({"disasm", bin, "--org", "FFFE"});
    EXPECT_EQ(r.code, 2);

    // An S-record file larger than 64 KiB is still a small program.
    std::string big;
    for (int i = 0; i < 6000; ++i) big += "S1040020399E\n";  // 78000 bytes
    r = cli({"disasm", file("big.s19", big)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "0020  39        RTS\n");
}

TEST_F(Cli, AssembledProgramLoadsAndRuns) {
    const std::string source = file("add.asm",
                                    "        ORG $0010\n"
                                    "START   LDAA #$05\n"
                                    "        ADDA #3\n"
                                    "        STAA $20\n"
                                    "DONE    BRA DONE\n"
                                    "        END START\n");
    const std::string srec = (dir / "add.s19").string();
    Result r = cli({"asm", source, "-o", srec});
    ASSERT_EQ(r.code, 0) << r.err;
    r = cli({"run", "--ram", srec, "--pc", "0010", "--until-pc", "0016", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ramByte(r.out, 0x20), "08");

    r = cli({"asm", file("bad.asm", " LDAA #$05\n FROB\n")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("bad.asm:2:"), std::string::npos) << r.err;
}

// The built-in monitor as a user meets it: CPU UP after reset, then EXAM FC00 by keys.
TEST_F(Cli, BuiltInMonitorGreetsAndExamines) {
    Result r = cli({"run", "--cycles", "300000", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "display"), "CPU UP");

    r = cli({"run", "--keys", "E@400000,F@800000,C@1200000,0@1600000,0@2000000", "--cycles",
             "2600000", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "display"), "FC008E");
}

// On the emulation thread, paced in real time, a run without keys ends in exactly the state the
// unthrottled run reaches: the same instructions, only slower.
TEST_F(Cli, RealtimeRunsTheSameInstructions) {
    const Result fast = cli({"run", "--cycles", "300000", "--json"});
    const Result paced = cli({"run", "--realtime", "--cycles", "300000", "--json"});
    ASSERT_EQ(paced.code, 0) << paced.err;
    EXPECT_EQ(paced.out, fast.out);
    EXPECT_EQ(field(paced.out, "display"), "CPU UP");
}

// The real executable, end to end: exit code and output through the process boundary.
TEST(CliProcess, RunsAsAProgram) {
    const std::string command = std::string(KOBALUX_CLI_PATH) + " run --steps 5 --json 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(field(output, "steps"), "5");
    EXPECT_EQ(field(output, "stop"), "steps");

    const std::string bad = std::string(KOBALUX_CLI_PATH) + " run --nonsense >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}

}  // namespace
}  // namespace kobalux
