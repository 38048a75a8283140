// kobalux-cli run and disasm as they were first built: loading, registers, the stop conditions,
// keys, the built-in monitor, real time, and the program across the process boundary.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "run_options.h"

namespace kobalux {
namespace {

using namespace testing;

TEST_F(Cli, StepsZeroOnlyLoadsAndReports) {
    const Result r = invoke({"run", "--steps", "0", "--json", "--a", "3f", "--b", "01", "--x",
                             "1234", "--sp", "00D2", "--ccr", "D5", "--pc", "0010"});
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
    const Result r = invoke({"run", "--ram", ram, "--pc", "0000", "--until-pc", "0006", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "stop"), "until-pc");
    EXPECT_EQ(field(r.out, "a"), "08");
    EXPECT_EQ(ramByte(r.out, 0x20), "08");
    EXPECT_EQ(field(r.out, "steps"), "3");
    EXPECT_EQ(field(r.out, "cycles"), "8");

    // The first boundary does not count: BRA * at the start pc runs until the cycle stop.
    const Result loop = invoke(
        {"run", "--ram", ram, "--pc", "0006", "--until-pc", "0006", "--cycles", "40", "--json"});
    EXPECT_EQ(field(loop.out, "stop"), "until-pc");
    EXPECT_EQ(field(loop.out, "steps"), "1");
}

TEST_F(Cli, StopConditionsAndTheLimit) {
    const std::string ram = file("loop.txt", "20 FE");  // BRA * at 0000
    Result r = invoke({"run", "--ram", ram, "--pc", "0000", "--cycles", "10", "--json"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(field(r.out, "stop"), "cycles");
    EXPECT_EQ(field(r.out, "cycles"), "12");  // first boundary at or past 10

    r = invoke({"run", "--ram", ram, "--pc", "0000", "--max-steps", "7", "--json"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(field(r.out, "stop"), "limit");
    EXPECT_EQ(field(r.out, "steps"), "7");

    r = invoke({"run", "--ram", ram, "--pc", "0000", "--steps", "2"});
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
    const Result r = invoke({"run", "--ram", srec, "--steps", "0", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ramByte(r.out, 0x10), "A1");
    EXPECT_EQ(ramByte(r.out, 0x11), "B2");
    EXPECT_EQ(field(r.out, "optionalRamEnabled"), "true");
    EXPECT_EQ(ramByte(r.out, 0x50, "optionalRam"), "CC");
    EXPECT_EQ(ramByte(r.out, 0xFF, "optionalRam"), "11");
    EXPECT_EQ(ramByte(r.out, 0x50), "00");
}

// A program and its test data: the files load in order, later bytes over earlier ones, each
// reported; --mem writes after them, in order, and fits the optional RAM it reaches.
TEST_F(Cli, SeveralRamFilesAndMemWritesLandInOrder) {
    const std::string program = file("prog.s19", "S1070010A1A2A3A4AA\n");
    const std::string data = file("data.s19", "S1050012B1B2CC\n");
    const Result r = invoke({"run", "--ram", program, "--ram", data, "--mem", "0013=C1C2",
                             "--mem=01FE=D1D2", "--mem", "0014=E1", "--steps", "0", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string bytes;
    for (unsigned a = 0x10; a <= 0x15; ++a) bytes += ramByte(r.out, a);
    EXPECT_EQ(bytes, "A1A2B1C1E100");
    EXPECT_EQ(ramByte(r.out, 0xFE, "optionalRam") + ramByte(r.out, 0xFF, "optionalRam"), "D1D2");
    EXPECT_EQ(field(r.out, "optionalRamEnabled"), "true");
    EXPECT_EQ(r.err, "Loaded 4 byte(s) into RAM (" + program + ")\nLoaded 2 byte(s) into RAM (" +
                         data +
                         ")\nWrote 2 byte(s) to RAM 0013-0014 (--mem)\n"
                         "kobalux-cli run: --mem 01FE reaches the optional RAM (0100-01FF): "
                         "fitted\nWrote 2 byte(s) to RAM 01FE-01FF (--mem)\n"
                         "Wrote 1 byte(s) to RAM 0014-0014 (--mem)\n");
}

// A key is held for 500 ms of the cycle clock (cycles / 500, in whole milliseconds), the same
// press-and-release calls the window makes: pressed at cycle 100 (ms 0), let go at ms 500.
TEST_F(Cli, KeysAreHeld500MsOfCyclesAndResetRestarts) {
    // 0000 LDA A C006; STA A 30; BRA 0000 — copies the keypad row holding key 0 into RAM.
    const std::string ram = file("keys.txt", "B6 C0 06 97 30 20 F9");
    auto row = [&](const std::string& cycles) {
        const Result r = invoke(
            {"run", "--ram", ram, "--pc", "0000", "--keys", "0@100", "--cycles", cycles, "--json"});
        return ramByte(r.out, 0x30);
    };
    EXPECT_EQ(row("90"), "FF");
    EXPECT_EQ(row("1000"), "DF");
    EXPECT_EQ(row("249990"), "DF");
    EXPECT_EQ(row("250100"), "FF");

    // The reset lands on the boundary the cycle stop ends at: nothing has run from FC00 yet.
    const Result reset = invoke(
        {"run", "--ram", ram, "--pc", "0000", "--keys", "RESET@50", "--cycles", "50", "--json"});
    EXPECT_EQ(field(reset.out, "pc"), "FC00");  // the built-in ROM's reset vector
    EXPECT_EQ(field(reset.out, "sp"), "0000");
}

TEST_F(Cli, RomReplacesTheImageAndResets) {
    const std::string rom = file("vector.txt", "7E FC 00");
    const Result r = invoke({"run", "--rom", rom, "--pc", "0040", "--steps", "0", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "pc"), "0040");  // the register option comes after the load

    const Result reset = invoke({"run", "--rom", rom, "--steps", "0", "--json"});
    EXPECT_EQ(field(reset.out, "pc"), "FC00");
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
    Result r = invoke({"asm", source, "-o", srec});
    ASSERT_EQ(r.code, 0) << r.err;
    r = invoke({"run", "--ram", srec, "--pc", "0010", "--until-pc", "0016", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ramByte(r.out, 0x20), "08");

    // The source itself, assembled as it loads: the same bytes, and its errors as asm gives them.
    const Result direct =
        invoke({"run", "--ram", source, "--pc", "0010", "--until-pc", "0016", "--json"});
    ASSERT_EQ(direct.code, 0) << direct.err;
    EXPECT_EQ(field(direct.out, "ram"), field(r.out, "ram"));
    EXPECT_EQ(direct.err, "Loaded 8 byte(s) into RAM (" + source + ")\n");

    const std::string bad = file("bad.asm", " LDAA #$05\n FROB\n");
    r = invoke({"asm", bad});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, bad + ":2: unknown mnemonic 'FROB'\n");
    r = invoke({"run", "--ram", bad});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, bad + ":2: unknown mnemonic 'FROB'\n");
    EXPECT_EQ(r.out, "");
}

// The built-in monitor as a user meets it: CPU UP after reset, then EXAM FC00 by keys.
TEST_F(Cli, BuiltInMonitorGreetsAndExamines) {
    Result r = invoke({"run", "--cycles", "300000", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "display"), "CPU UP");

    r = invoke({"run", "--keys", "E@400000,F@800000,C@1200000,0@1600000,0@2000000", "--cycles",
                "2600000", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "display"), "FC008E");
}

// On the emulation thread, paced in real time, a run without keys ends in exactly the state the
// unthrottled run reaches: the same instructions, only slower.
TEST_F(Cli, RealtimeRunsTheSameInstructions) {
    const Result fast = invoke({"run", "--cycles", "300000", "--json"});
    const Result paced = invoke({"run", "--realtime", "--cycles", "300000", "--json"});
    ASSERT_EQ(paced.code, 0) << paced.err;
    EXPECT_EQ(paced.out, fast.out);
    EXPECT_EQ(field(paced.out, "display"), "CPU UP");
}

TEST_F(Cli, RunHelpDescribesEveryOptionAndTheExitCodes) {
    const Result r = invoke({"run", "--json", "--help"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    const std::string& help = r.out;
    for (std::string_view name : kobalux::cli::runOptionNames()) {
        const std::string option(name);
        const bool described = help.find("\n  " + option + " ") != std::string::npos ||
                               help.find("\n  " + option + ",") != std::string::npos ||
                               help.find(", " + option + " ") != std::string::npos ||
                               help.find(", " + option + "\n") != std::string::npos;
        EXPECT_TRUE(described) << option;
    }
    for (const char* code : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "}) {
        EXPECT_NE(help.find(code), std::string::npos) << code;
    }
    EXPECT_EQ(invoke({"run", "-h"}).out, help);
}

TEST_F(Cli, AsmAndDisasmHelpPrintTheirUsage) {
    for (const auto& [command, usage] :
         {std::pair{"asm", "usage: asm SOURCE "}, {"disasm", "usage: kobalux-cli disasm FILE "}}) {
        for (const char* option : {"--help", "-h"}) {
            const Result r = invoke({command, option});
            EXPECT_EQ(r.code, 0) << command << " " << option;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out.rfind(usage, 0), 0u) << r.out;
        }
    }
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
