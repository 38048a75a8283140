// Grading runs: --do starts a program the way a learner does and counts from its first
// instruction; --until-swi ends it before its SWI; the display reads as its patterns say.
#include <regex>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace kobalux {
namespace {

using namespace testing;

// The "digits" array of the JSON, as "37,4F,...".
std::string digits(const std::string& json) {
    std::smatch match;
    if (!std::regex_search(json, match, std::regex(R"re("digits":\[([^\]]*)\])re")))
        return "<none>";
    return std::regex_replace(match[1].str(), std::regex("\""), "");
}

// 0010 LDAA #5; BSR 0015; SWI; 0015 INCA; RTS. The BSR needs the stack the monitor gives.
const char* const CallingProgram = "S10A001086058D013F4C39AA\n";

TEST_F(Cli, DoStartsWithTheMonitorsRegistersAndCountsFromTheFirstInstruction) {
    const std::string ram = file("call.s19", CallingProgram);
    Result r = invoke({"run", "--ram", ram, "--do", "0010", "--until-swi", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "stop"), "swi");
    EXPECT_EQ(field(r.out, "pc"), "0014");  // at the SWI, which has not run
    EXPECT_EQ(field(r.out, "a"), "06");
    EXPECT_EQ(field(r.out, "sp"), "00C4");  // the monitor's default user stack, back in balance
    EXPECT_EQ(field(r.out, "steps"), "4");  // LDAA BSR INCA RTS
    EXPECT_EQ(field(r.out, "cycles"), "17");
    EXPECT_GT(std::stoull(field(r.out, "startCycle")), 2'000'000u);         // after the last digit
    EXPECT_EQ(field(r.out, "ram").substr(0x10 * 2, 14), "86058D013F4C39");  // untouched

    // The first instruction is the count's first: one step is the LDAA at 0010, and registers
    // given with --do are set just before it.
    r = invoke({"run", "--ram", ram, "--do", "0010", "--a", "41", "--steps", "0", "--json"});
    EXPECT_EQ(field(r.out, "pc"), "0010");
    EXPECT_EQ(field(r.out, "a"), "41");
    EXPECT_EQ(field(r.out, "sp"), "00C4");
    r = invoke({"run", "--ram", ram, "--do", "0010", "--steps", "1", "--json"});
    EXPECT_EQ(field(r.out, "pc"), "0012");
    EXPECT_EQ(field(r.out, "a"), "05");
    EXPECT_EQ(field(r.out, "cycles"), "2");

    // Bypassing the monitor with --pc there is no stack: SP 0000, and the BSR's return address
    // goes to 0000 and (dropped) FFFF.
    r = invoke({"run", "--ram", ram, "--pc", "0010", "--steps", "2", "--json"});
    EXPECT_EQ(field(r.out, "sp"), "FFFE");
    EXPECT_EQ(field(r.out, "ram").substr(0, 2), "14");
}

// --keys count from the program's first instruction too: the program waits for a key itself.
TEST_F(Cli, DoKeysCountFromTheProgramsStart) {
    // 0000 JSR INCH (FDF4); SWI
    const std::string ram = file("inch.s19", "S1070000BDFDF43F00\n");
    const Result r =
        invoke({"run", "--ram", ram, "--do", "0000", "--keys", "7@1000", "--until-swi", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "stop"), "swi");
    EXPECT_EQ(field(r.out, "a"), "07");
    EXPECT_GT(std::stoull(field(r.out, "cycles")), 250'000u);  // INCH waits for the release
}

TEST_F(Cli, DoWithoutAMonitorIsRefused) {
    // A three-byte ROM that loops at FFFD: nothing there reads the keypad.
    const std::string rom = file("loop.txt", "7E FF FD");
    const Result r = invoke({"run", "--rom", rom, "--do", "0010", "--json"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("kobalux-cli run: the monitor did not start the program at 0010 within "
                         "2000 ms of DO and its address being typed"),
              std::string::npos)
        << r.err;
}

TEST_F(Cli, UntilSwiStopsOnlyForSwisFetchedFromRam) {
    std::string upTo0080;
    for (int i = 0; i < 0x80; ++i) upTo0080 += "01 ";
    struct Case {
        std::string name, contents;  // the RAM file
        std::vector<std::string> args;
        std::string stop, pc, opcode;  // opcode: the JSON's field, if any
        int code;
    };
    const Case cases[] = {
        {"nops.txt", "01 01 3F", {"--pc", "0000"}, "swi", "0002", "3F", 0},
        // WAI and 00 are undefined and act as SWI: a run into data, not the program's end.
        {"wai.txt", "3E", {"--pc", "0000"}, "undefined", "0000", "3E", 0},
        {"zero.txt", "01 00", {"--pc", "0000"}, "undefined", "0001", "00", 0},
        // The mirror of 0080-00FF at 0100-017F is RAM, and so is the optional RAM when fitted.
        {"mirror.txt", upTo0080 + "3F", {"--pc", "0100"}, "swi", "0100", "3F", 0},
        {"optional.s19", "S10701000101013F00\n", {"--pc", "0100"}, "swi", "0103", "3F", 0},
        // An SWI in ROM runs: this ROM's reset and SWI vectors both point at its SWI at FFFC,
        // so only the step limit ends the run.
        {"nop.txt",
         "01",
         {"--rom", file("swi-rom.txt", "FF FC 3F 00 FF FC"), "--max-steps", "20"},
         "limit",
         "FFFC",
         "<missing opcode>",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"run", "--until-swi", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--ram", file(c.name, c.contents)});
        const Result r = invoke(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(field(r.out, "stop"), c.stop);
        EXPECT_EQ(field(r.out, "pc"), c.pc);
        EXPECT_EQ(field(r.out, "opcode"), c.opcode);
    }
    // The text report and its next instruction say the same.
    const Result text = invoke({"run", "--until-swi", "--pc", "0000", "--ram", file("z.txt", "00")});
    EXPECT_NE(text.out.find("next     0000  undefined (acts as SWI)\n"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find(" (undefined, opcode 00)\n"), std::string::npos) << text.out;
}

TEST_F(Cli, DisplayReadsLettersAndDigitsGiveThePatterns) {
    // 0000 JSR OUTSTO; H E L L O, then a pattern with only its point; SWI
    const std::string ram = file("hello.s19", "S10D0000BDFD8D374F0E0E7E803F00\n");
    const Result r = invoke({"run", "--ram", ram, "--do", "0000", "--until-swi", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "pc"), "0009");
    EXPECT_EQ(field(r.out, "display"), "HELL0 .");
    EXPECT_EQ(digits(r.out), "37,4F,0E,0E,7E,80");
    EXPECT_EQ(field(r.out, "ram").substr(0, 18), "BDFD8D374F0E0E7E80");
}

// On the emulation thread, paced in real time, a --do run ends where the unthrottled one does.
TEST_F(Cli, RealtimeDoRunsTheSameInstructions) {
    const std::string ram = file("call.s19", CallingProgram);
    const std::vector<std::string> args = {"run",  "--ram",       ram,     "--do",
                                           "0010", "--until-swi", "--json"};
    std::vector<std::string> paced = args;
    paced.push_back("--realtime");
    const Result fast = invoke(args);
    const Result slow = invoke(paced);
    ASSERT_EQ(slow.code, 0) << slow.err;
    for (const char* name : {"a", "sp", "pc", "steps", "cycles", "stop", "ram"}) {
        EXPECT_EQ(field(slow.out, name), field(fast.out, name)) << name;
    }
}

}  // namespace
}  // namespace kobalux
