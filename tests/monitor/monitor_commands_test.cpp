// The monitor's keys and what they show: reset, EXAM with FWD/BACK/CHAN, AUTO, DO with the
// SWI coming back, the register keys and CHAN on them.
#include "monitor_fixture.h"

namespace kobalux::testing {
namespace {

TEST_F(MonitorTest, ResetShowsCpuUpAndWaitsWithoutTouchingUserRam) {
    for (int a = 0; a <= 0xC4; ++a) machine.ram[a] = static_cast<uint8_t>(a ^ 0x5A);
    machine.ram[0xF7] = 0x11;  // the user's IRQ and NMI jump slots
    machine.ram[0xFD] = 0x22;
    resetAndSettle();
    EXPECT_EQ(display(), "CPU UP");
    EXPECT_EQ(machine.ram[0xF4], 0x7E);  // JMP to the monitor's SWI entry
    EXPECT_GE(word(0x00F5), 0xFC00);
    for (int a = 0; a <= 0xC4; ++a) ASSERT_EQ(machine.ram[a], (a ^ 0x5A) & 0xFF) << a;
    EXPECT_EQ(machine.ram[0xF7], 0x11);
    EXPECT_EQ(machine.ram[0xFD], 0x22);
    run(KeyPeriodCycles);
    EXPECT_EQ(display(), "CPU UP");
}

TEST_F(MonitorTest, ExamShowsMinusSignsThenTheAddressAndItsByte) {
    press('E');
    EXPECT_EQ(display(), "----  ");
    type("FC");
    EXPECT_EQ(display(), "FC--  ");
    type("00");
    EXPECT_EQ(display(), "FC008E");
}

// Keys typed quickly, 150 ms apart, and a key typed twice: every one reaches the monitor.
TEST_F(MonitorTest, FastTypingLosesNoKey) {
    for (char key : {'E', 'F', 'C', '0', '0'}) {
        hold(key);
        run(75000);
    }
    run(4 * KeyPeriodCycles);
    EXPECT_EQ(display(), "FC008E");
}

TEST_F(MonitorTest, ForwardAndBackWalkThroughMemory) {
    load(0x0010, {0x11, 0x22});
    type("E 0010");
    EXPECT_EQ(display(), "001011");
    press('F');
    EXPECT_EQ(display(), "001122");
    press('B');
    press('B');
    EXPECT_EQ(display(), "000F00");
    type("E FFFF F");  // FWD wraps round to 0000
    EXPECT_EQ(display(), "000086");
}

TEST_F(MonitorTest, ChanStoresTwoDigitsInRamAndLeavesRomAsItIs) {
    type("E 0010 C");
    EXPECT_EQ(display(), "0010--");
    type("5A");
    EXPECT_EQ(display(), "00105A");
    EXPECT_EQ(machine.ram[0x10], 0x5A);
    type("F C 3C");  // CHAN again after FWD
    EXPECT_EQ(machine.ram[0x11], 0x3C);

    type("E FC00 C 12");
    EXPECT_EQ(display(), "FC008E");
    EXPECT_EQ(machine.read(0xFC00), 0x8E);
}

TEST_F(MonitorTest, AutoStoresByteAfterByteUntilReset) {
    type("A 0020");
    EXPECT_EQ(display(), "0020--");
    type("86 05 3F");
    EXPECT_EQ(display(), "0023--");
    EXPECT_EQ(machine.ram[0x20], 0x86);
    EXPECT_EQ(machine.ram[0x21], 0x05);
    EXPECT_EQ(machine.ram[0x22], 0x3F);
    type("E");  // every key is a digit now
    EXPECT_EQ(display(), "0023E-");
    resetAndSettle();
    EXPECT_EQ(display(), "CPU UP");
}

TEST_F(MonitorTest, DoRunsAProgramTypedWithAutoAndItsSwiComesBack) {
    type("A 0020 86 05 C6 07 CE 12 34 3F");  // LDAA #5, LDAB #7, LDX #$1234, SWI
    resetAndSettle();
    type("D 0020");
    EXPECT_EQ(display(), "PC.0027");  // the address of the SWI

    struct Case {
        char key;
        const char* shows;
    };
    const Case cases[] = {
        {'1', "AccA.05"}, {'2', "Accb.07"}, {'3', "PC.0028"},
        {'4', "In.1234"}, {'6', "SP.00C4"}, {'5', "000000"},
    };
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(display(), readAs(c.shows)) << "key " << c.key;
    }
}

TEST_F(MonitorTest, RegistersAfterResetAndKeysThatDoNothing) {
    const char* shows[] = {"AccA.00", "Accb.00", "PC.0000", "In.0000", "000000", "SP.00C4"};
    for (int k = 1; k <= 6; ++k) {
        press(static_cast<char>('0' + k));
        EXPECT_EQ(display(), readAs(shows[k - 1])) << "key " << k;
    }
    press('0');
    EXPECT_EQ(display(), readAs("SP.00C4"));
    resetAndSettle();
    press('C');  // CHAN with nothing to change
    EXPECT_EQ(display(), "CPU UP");
}

TEST_F(MonitorTest, ChanAfterARegisterKeyTakesANewValue) {
    struct Case {
        const char* keys;
        const char* prompt;
        const char* digits;
        const char* shows;
    };
    const Case cases[] = {
        {"1C", "AccA.--", "3F", "AccA.3F"},   {"2C", "Accb.--", "A5", "Accb.A5"},
        {"3C", "PC.----", "0040", "PC.0040"}, {"4C", "In.----", "BEEF", "In.bEEF"},
        {"6C", "SP.----", "0080", "SP.0080"}, {"5C", "CC.--  ", "2B", "101011"},
    };
    for (const Case& c : cases) {
        type(c.keys);
        EXPECT_EQ(display(), readAs(c.prompt)) << c.keys;
        type(c.digits);
        EXPECT_EQ(display(), readAs(c.shows)) << c.keys;
    }
    // RTI starts the program with them: at 0040 an SWI right away.
    load(0x0040, {0x3F});
    press('7');
    EXPECT_EQ(display(), "PC.0040");
    // The SWI's frame lies on the user stack, which was set to 0080.
    EXPECT_EQ(word(0x007F), 0x0041);            // PC
    EXPECT_EQ(word(0x007D), 0xBEEF);            // X
    EXPECT_EQ(machine.ram[0x7C], 0x3F);         // A
    EXPECT_EQ(machine.ram[0x7B], 0xA5);         // B
    EXPECT_EQ(machine.ram[0x7A] & 0x3F, 0x2B);  // CC
}

// The example of docs/monitor.md: typed in with AUTO, run with DO, then watched with BR and SS.
TEST_F(MonitorTest, TheUserPageExampleAddsTwoTypedBytes) {
    type("A 0000 BDFCBC BDFE09 16 BDFE09 1B BDFE20 BDFDF4 20ED");
    resetAndSettle();
    type("D 0000 1234");
    EXPECT_EQ(display(), "123446");

    resetAndSettle();
    type("9 000A D 0000 1234");  // stops on the ABA
    EXPECT_EQ(display(), "PC.000A");
    press('1');
    EXPECT_EQ(display(), "AccA.34");
    press('2');
    EXPECT_EQ(display(), "Accb.12");
    press('8');
    EXPECT_EQ(display(), "000bbd");
    press('1');
    EXPECT_EQ(display(), "AccA.46");
}

}  // namespace
}  // namespace kobalux::testing
