// DO, RTI, SS and BR leave the program as it was, byte for byte, on programs that carry
// their display patterns inline after a JSR OUTSTO or OUTSTR, and whichever way the monitor
// gets control back: SWI, breakpoint or RESET.
#include "monitor_fixture.h"

#include "case_name.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "board/board_io.h"

namespace kobalux::testing {
namespace {

// "HELLO" and a blank; the lone decimal point after the sixth digit ends the text.
const std::string Hello = " FCB $37,$4F,$0E,$0E,$7E,$00,$80\n";
constexpr std::array<uint8_t, 6> HelloPatterns = {0x37, 0x4F, 0x0E, 0x0E, 0x7E, 0x00};

class IntactProgram : public MonitorTest {
protected:
    // The programs and their data, 0000-009F (the user's stack works above them, below 00C4).
    std::vector<uint8_t> userRam() const {
        return {machine.ram.begin(), machine.ram.begin() + 0xA0};
    }

    static std::string hex4(uint16_t value) {
        char text[5];
        std::snprintf(text, sizeof text, "%04X", value);
        return text;
    }

    // What an SWI at `address` shows.
    static std::string pcShown(uint16_t address) {
        std::string text = "PC.";
        text += hex4(address);
        return displayTextOfHex(text);
    }

    void expectHello() const {
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(digitPattern(io.segmentLatch, 5 - i), HelloPatterns[i]) << "digit " << i;
        }
    }
};

TEST_F(IntactProgram, DoRunsHelloWithoutTouchingItsPatterns) {
    loadProgram(" ORG $0000\n JSR OUTSTO\n" + Hello + "HERE BRA HERE\n");
    const auto program = userRam();
    type("D 0000");
    expectHello();
    EXPECT_EQ(userRam(), program);  // while it runs
    resetAndSettle();
    EXPECT_EQ(display(), "CPU UP");
    EXPECT_EQ(userRam(), program);
}

// Each first instruction reads the opcode after it: run as a step it would read the SWI
// planted there. DO and RTI start the program itself when no breakpoint stands at its start.
TEST_F(IntactProgram, DoAndRtiStartTheProgramItselfWithoutAStep) {
    const auto labels = loadProgram(
        " ORG $0040\n"
        " LDAA NEXTA\n"
        "NEXTA STAA $50\n"  // 97
        "S1 SWI\n"
        " LDAB NEXTB\n"
        "NEXTB STAB $51\n"  // D7
        "S2 SWI\n");
    type("D 0040");
    EXPECT_EQ(display(), pcShown(labels.at("S1")));
    press('1');
    EXPECT_EQ(display(), "AccA.97");
    press('7');
    EXPECT_EQ(display(), pcShown(labels.at("S2")));
    press('2');
    EXPECT_EQ(display(), "Accb.d7");
}

struct InlineStepCase {
    const char* name;
    const char* setUp;  // at $0060, before the SWI that leaves the saved PC on T
    const char* call;   // the instruction at T; the patterns follow it, then E
};

// Every way a program in RAM reaches the two routines that return after their patterns.
const InlineStepCase InlineStepCases[] = {
    {"JSR OUTSTO", "", "T JSR OUTSTO\n"},
    {"JSR OUTSTR", "", "T JSR OUTSTR\n"},
    {"JSR indexed to OUTSTO", " LDX #$FD00\n", "T JSR $8D,X\n"},
    {"JSR indexed to OUTSTR", " LDX #$FE50\n", "T JSR 2,X\n"},
};

void PrintTo(const InlineStepCase& step, std::ostream* out) {
    *out << step.name;
}

class InlineStep : public IntactProgram, public ::testing::WithParamInterface<InlineStepCase> {};

TEST_P(InlineStep, StepsOverThePatternsAndLeavesThemAlone) {
    const auto labels = loadProgram(std::string(" ORG $0060\n") + GetParam().setUp + " SWI\n" +
                                    GetParam().call + Hello + "E NOP\n");
    type("D 0060");
    ASSERT_EQ(display(), pcShown(labels.at("T") - 1));
    const auto program = userRam();
    press('8');
    EXPECT_EQ(display(), addressAndByte(labels.at("E")));
    EXPECT_EQ(userRam(), program);
}

INSTANTIATE_TEST_SUITE_P(EachCall, InlineStep, ::testing::ValuesIn(InlineStepCases), CaseName());

TEST_F(IntactProgram, BreakpointsOnHelloStopItAndLeaveItAlone) {
    const auto labels = loadProgram(" ORG $0010\nSTART JSR OUTSTO\n" + Hello + "BACK BRA START\n");
    const auto program = userRam();
    type("9 0010");
    type("D 0010");  // starts on the breakpoint: steps over the call, stops there next round
    EXPECT_EQ(display(), "PC.0010");
    EXPECT_EQ(userRam(), program);
    press('7');
    EXPECT_EQ(display(), "PC.0010");
    EXPECT_EQ(userRam(), program);
    press('8');  // SS from the breakpoint: over the call and its patterns
    EXPECT_EQ(display(), addressAndByte(labels.at("BACK")));
    EXPECT_EQ(userRam(), program);

    type("9 0010 9");  // instead, a breakpoint after the patterns
    type(hex4(labels.at("BACK")));
    type("D 0010");
    EXPECT_EQ(display(), pcShown(labels.at("BACK")));
    EXPECT_EQ(userRam(), program);
    EXPECT_GE(lowestMonitorSp + 1, MonitorStackBottom);
}

TEST_F(IntactProgram, ResetInTheMiddleOfAStepPutsBackWhatItPlanted) {
    const auto labels = loadProgram(" ORG $0060\n SWI\n JSR INCH\nE NOP\n");
    type("D 0060");
    const auto program = userRam();
    press('8');  // the step waits inside INCH for a key, its SWI after the JSR
    EXPECT_EQ(machine.read(labels.at("E")), 0x3F);
    resetAndSettle();
    EXPECT_EQ(display(), "CPU UP");
    EXPECT_EQ(userRam(), program);
}

// A breakpoint set on a byte the program writes: what the program wrote stays, RESET does not
// put back the byte from before the run.
TEST_F(IntactProgram, ResetKeepsWhatTheProgramWroteOverAPlantedSwi) {
    const auto labels = loadProgram(
        " ORG $0070\n"
        "L LDAA #$55\n"
        " STAA DATA\n"
        " BRA L\n"
        "DATA FCB $11\n");
    const uint16_t data = labels.at("DATA");
    type("9");
    type(hex4(data));
    type("D 0070");
    EXPECT_EQ(machine.read(data), 0x55);
    resetAndSettle();
    EXPECT_EQ(machine.read(data), 0x55);
    EXPECT_EQ(machine.read(0x0070), 0x86);
}

TEST_F(IntactProgram, ChanAfterAStepChangesTheByteShown) {
    loadProgram(" ORG $0060\n SWI\n NOP\n NOP\n");
    type("D 0060 8");
    ASSERT_EQ(display(), "006201");
    type("C 4C");
    EXPECT_EQ(display(), "00624C");
    EXPECT_EQ(machine.read(0x0062), 0x4C);
}

// Nothing can interrupt the processor on this board, so WAI (3E) comes back like SWI.
TEST_F(IntactProgram, WaiComesBackToTheMonitorLikeSwi) {
    loadProgram(" ORG $0060\n INCA\n FCB $3E\n INCA\n SWI\n");
    type("D 0060");
    EXPECT_EQ(display(), "PC.0061");
    press('7');
    EXPECT_EQ(display(), "PC.0063");
    press('1');
    EXPECT_EQ(display(), "AccA.02");
}

}  // namespace
}  // namespace kobalux::testing
