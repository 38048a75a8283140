// SS and BR, done in software by planting SWIs: one step of each kind of control flow, a
// breakpoint hit and RTI going on, the breakpoint table's limits, and RESET after a run.
#include "monitor_fixture.h"

#include "case_name.h"

#include <string>
#include <vector>

namespace kobalux::testing {
namespace {

struct StepCase {
    const char* name;
    const char* program;  // at $0060: set up, SWI, then the instruction at T; it goes to E
};

// Each program sets registers and the stack, stops with SWI, and leaves the saved PC on T.
const StepCase StepCases[] = {
    {"inherent", " NOP\n SWI\nT NOP\nE NOP\n"},
    {"immediate", " SWI\nT LDAA #$12\nE NOP\n"},
    {"three bytes", " SWI\nT LDX #$1234\nE NOP\n"},
    {"extended store", " SWI\nT STAA $0050\nE NOP\n"},
    {"branch always", " SWI\nT BRA E\n NOP\nE NOP\n"},
    {"branch taken", " CLRA\n SWI\nT BEQ E\n NOP\nE NOP\n"},
    {"branch not taken", " CLRA\n SWI\nT BNE F\nE NOP\nF NOP\n"},
    {"branch backwards", "E NOP\n SEC\n SWI\nT BCS E\n"},
    {"branch to itself", " SWI\nT BRA T\nE EQU T\n"},
    {"BSR", " SWI\nT BSR E\n NOP\nE RTS\n"},
    {"JSR into RAM", " SWI\nT JSR E\n NOP\nE RTS\n"},
    {"JSR indexed", " LDX #E-4\n SWI\nT JSR 4,X\n NOP\nE RTS\n"},
    {"JMP extended", " SWI\nT JMP E\n NOP\nE NOP\n"},
    {"JMP indexed", " LDX #E\n SWI\nT JMP 0,X\n NOP\nE NOP\n"},
    {"RTS", " LDAA #E&$FF\n PSHA\n LDAA #E>>8\n PSHA\n SWI\nT RTS\n NOP\nE NOP\n"},
    {"RTI",
     " LDAA #E&$FF\n PSHA\n LDAA #E>>8\n PSHA\n LDAB #5\nF PSHA\n DECB\n BNE F\n SWI\n"
     "T RTI\n NOP\nE NOP\n"},
    {"JSR into ROM is stepped over", " SWI\nT JSR REDIS\nE NOP\n"},
};

class SingleStep : public MonitorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SingleStep, ShowsWhereTheInstructionWent) {
    const auto labels = loadProgram(std::string(" ORG $0060\n") + GetParam().program);
    const uint16_t t = labels.at("T");
    const uint16_t e = labels.at("E");
    type("D 0060");
    ASSERT_EQ(display(), displayTextOfHex("PC." + addressAndByte(t - 1).substr(0, 4)));
    const std::vector<uint8_t> program(machine.ram.begin() + 0x60, machine.ram.begin() + 0x80);
    press('8');
    EXPECT_EQ(display(), addressAndByte(e));
    // Nothing planted is left behind.
    EXPECT_EQ(std::vector<uint8_t>(machine.ram.begin() + 0x60, machine.ram.begin() + 0x80),
              program);
}

INSTANTIATE_TEST_SUITE_P(EachKind, SingleStep, ::testing::ValuesIn(StepCases), CaseName());

TEST_F(MonitorTest, StepsFollowOneAnotherThroughASubroutine) {
    const auto labels = loadProgram(
        " ORG $0060\n"
        " JSR SUB\n"
        "BACK SWI\n"
        "SUB INCA\n"
        " RTS\n");
    type("3C 0060");  // PC = 0060, then step by step
    press('8');
    EXPECT_EQ(display(), addressAndByte(labels.at("SUB")));
    press('8');
    EXPECT_EQ(display(), addressAndByte(labels.at("SUB") + 1));
    press('8');
    EXPECT_EQ(display(), addressAndByte(labels.at("BACK")));
    press('1');
    EXPECT_EQ(display(), "AccA.01");
    EXPECT_EQ(machine.read(labels.at("SUB")), 0x4C);
}

TEST_F(MonitorTest, BreakpointStopsTheProgramAndRtiGoesOnFromIt) {
    loadProgram(
        " ORG $0070\n"
        "LOOP INCA\n"
        " BRA LOOP\n");
    type("9 0070");
    EXPECT_EQ(display(), "br.0070");
    type("D 0070");  // starts on the breakpoint: runs a round, then stops there
    EXPECT_EQ(display(), "PC.0070");
    EXPECT_EQ(machine.read(0x0070), 0x4C);  // the SWI is out again
    press('1');
    EXPECT_EQ(display(), "AccA.01");
    press('7');
    EXPECT_EQ(display(), "PC.0070");
    press('1');
    EXPECT_EQ(display(), "AccA.02");
    type("9 0070");  // cleared: RTI now runs on for good
    EXPECT_EQ(display(), "--.0070");
    press('7');
    EXPECT_EQ(display(), "--.0070");
    EXPECT_EQ(machine.read(0x0070), 0x4C);
}

TEST_F(MonitorTest, TheProgramsOwnSwiIsNotTakenForABreakpoint) {
    loadProgram(
        " ORG $0080\n"
        " SWI\n"
        " INCA\n"
        " SWI\n"
        " ORG $0090\n"
        " NOP\n");
    type("9 0090");
    type("D 0080");
    EXPECT_EQ(display(), "PC.0080");
    press('7');  // goes on after the SWI
    EXPECT_EQ(display(), "PC.0082");
    press('1');
    EXPECT_EQ(display(), "AccA.01");
    EXPECT_EQ(machine.read(0x0090), 0x01);
}

TEST_F(MonitorTest, AtMostFourBreakpoints) {
    type("E 0010");  // EXAM first: after BR, CHAN must not change 0010
    const char* addresses[] = {"0090", "0091", "0092", "0093"};
    for (const char* a : addresses) {
        type(std::string("9") + a);
        EXPECT_EQ(display(), std::string("br.") + a);
    }
    type("9 0094");
    EXPECT_EQ(display(), "br.----");
    type("9 0091");
    EXPECT_EQ(display(), "--.0091");
    type("9 0094");
    EXPECT_EQ(display(), "br.0094");
    press('C');  // nothing to change: no prompt
    EXPECT_EQ(display(), "br.0094");
}

TEST_F(MonitorTest, ResetPutsBackWhatARunningProgramHadPlanted) {
    loadProgram(
        " ORG $00A0\n"
        "L BRA L\n"
        " NOP\n");
    type("9 00A2 D 00A0");  // runs for ever, the breakpoint at 00A2 planted
    EXPECT_EQ(machine.read(0x00A2), 0x3F);
    resetAndSettle();
    EXPECT_EQ(display(), "CPU UP");
    EXPECT_EQ(machine.read(0x00A2), 0x01);
}

TEST_F(MonitorTest, TheMonitorsOwnStackStaysInItsPlace) {
    loadProgram(" ORG $0060\n JSR $0065\n SWI\n NOP\n NOP\n RTS\n");
    type("3C 0060 8 8 9 0063 D 0060 4C 1234 C 5 5C 0F 2 A 0040 11");
    EXPECT_GE(lowestMonitorSp + 1, MonitorStackBottom);
}

}  // namespace
}  // namespace kobalux::testing
