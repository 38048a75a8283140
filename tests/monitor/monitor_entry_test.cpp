// The ten entry points called from small user programs: what each one shows or returns, the
// registers it keeps, and how much of the caller's stack it uses.
#include "monitor_fixture.h"

#include <string>

namespace kobalux::testing {
namespace {

constexpr uint16_t CallerSp = 0x0080;  // the JSR puts the return address at 0080-007F
// Besides its return address an entry point may use 6 bytes (007E-0079); 0040-0078 must stay.
constexpr uint16_t UntouchedFrom = 0x0040;
constexpr uint16_t UntouchedTo = 0x0078;
// A routine that happens to push this same value would go unnoticed, so the registers prepared by
// the tests hold other values.
constexpr uint8_t Sentinel = 0xA5;

class EntryPoint : public MonitorTest {
protected:
    // Address of the closing BRA, which branches to itself. Once the entry point has returned, the
    // PC stays here however long the machine runs.
    uint16_t done = 0;

    // Loads " ORG $0010 / <body> / DONE BRA DONE" and sets the registers for the call.
    void prepare(const std::string& body, uint8_t a, uint8_t b, uint16_t x, uint8_t ccr = 0x15) {
        // The filled area starts above the program at 0010 and the DSPLAY data at 0030-0032, so
        // neither disturbs the check.
        for (int address = UntouchedFrom; address <= UntouchedTo; ++address) {
            machine.ram[address] = Sentinel;
        }
        done = loadProgram(" ORG $0010\n" + body + "DONE BRA DONE\n").at("DONE");
        // The initializer follows the field order of CpuRegisters, with ccr ahead of x, unlike the
        // parameters. The default ccr, 15 hex, alternates set and clear bits, so changes in either
        // direction show.
        machine.cpu = {a, b, ccr, x, 0x0010, CallerSp};
    }

    void setDigadd(uint16_t value) {
        // DIGADD is stored high byte first, the order in which word() reads it back.
        machine.ram[0xF0] = static_cast<uint8_t>(value >> 8);
        machine.ram[0xF1] = static_cast<uint8_t>(value);
    }
    uint16_t digadd() const { return word(0x00F0); }

    void expectStackUse() {
        EXPECT_EQ(machine.cpu.sp, CallerSp);
        // The scan goes upwards and stops at the first changed byte, so the address reported is
        // the deepest one the stack reached.
        for (int address = UntouchedFrom; address <= UntouchedTo; ++address) {
            ASSERT_EQ(machine.ram[address], Sentinel) << "stack used down to " << address;
        }
    }
};

struct DisplayCase {
    const char* name;
    const char* body;
    uint8_t a, b;
    uint16_t x;
    uint16_t digaddBefore;
    const char* shows;  // after "CPU UP" was on the display
    uint16_t digaddAfter;
};

// DIGADD starts at C16F for the leftmost digit and drops by 10 hex per digit: DSPLAY shows three
// bytes as six digits and ends at C10F. OUTSTR and OUTSTO take their patterns from behind the JSR
// and must return past them, to DONE at 0017. Bit 7 on the last pattern ends the string and lights
// the point. OUTSTO starts at the left whatever DIGADD held.
const DisplayCase DisplayCases[] = {
    {"REDIS", " JSR REDIS\n", 0x00, 0x00, 0x0000, 0xC12F, "CPU UP", 0xC16F},
    {"OUTCH", " JSR OUTCH\n", 0x37, 0x5C, 0x1234, 0xC16F, "HPU UP", 0xC15F},
    {"OUTHEX", " JSR OUTHEX\n", 0xA9, 0x5C, 0x1234, 0xC15F, "C9U UP", 0xC14F},
    {"OUTBYT", " JSR OUTBYT\n", 0x3C, 0x5C, 0x1234, 0xC16F, "3CU UP", 0xC14F},
    {"DSPLAY", " JSR DSPLAY\n", 0x00, 3, 0x0030, 0xC16F, "12Ab5F", 0xC10F},
    {"OUTSTR", " JSR OUTSTR\n FCB $77,$1F,$4E,$3D+$80\n", 0x11, 0x5C, 0x1234, 0xC16F, "AbCd.UP",
     0xC12F},
    {"OUTSTO", " JSR OUTSTO\n FCB $77,$1F,$4E,$3D+$80\n", 0x11, 0x5C, 0x1234, 0xC14F, "AbCd.UP",
     0xC12F},
};

class DisplayEntry : public EntryPoint, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayEntry, ShowsAndKeepsEveryRegister) {
    const DisplayCase& c = GetParam();
    load(0x0030, {0x12, 0xAB, 0x5F});
    prepare(c.body, c.a, c.b, c.x);
    setDigadd(c.digaddBefore);
    // Taken after prepare, which sets the registers. The PC is left out of the comparison because
    // it has moved to DONE, and expectStackUse covers SP.
    const CpuRegisters before = machine.cpu;
    ASSERT_TRUE(runUntilPc(done, 50000));
    EXPECT_EQ(display(), c.shows);
    EXPECT_EQ(digadd(), c.digaddAfter);
    EXPECT_EQ(machine.cpu.a, before.a);
    EXPECT_EQ(machine.cpu.b, before.b);
    EXPECT_EQ(machine.cpu.x, before.x);
    EXPECT_EQ(machine.cpu.ccr, before.ccr);
    expectStackUse();
}

INSTANTIATE_TEST_SUITE_P(Each, DisplayEntry, ::testing::ValuesIn(DisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryPoint, EncodeReportsTheKeyThatIsDownAndKeepsAWhenNoneIs) {
    prepare(" JSR ENCODE\n", 0x77, 0x5C, 0x1234, 0x00);
    ASSERT_TRUE(runUntilPc(done, 1000));
    EXPECT_FALSE(machine.cpu.flag(FlagC));
    EXPECT_EQ(machine.cpu.a, 0x77);
    EXPECT_EQ(machine.cpu.b, 0x5C);
    EXPECT_EQ(machine.cpu.x, 0x1234);
    expectStackUse();

    for (int key = 0; key < 16; ++key) {
        // The previous round left the PC at DONE, so the program and registers are set up anew.
        // Carry starts clear, which shows that ENCODE itself sets it.
        prepare(" JSR ENCODE\n", 0x77, 0x5C, 0x1234, 0x00);
        hold("0123456789ABCDEF"[key]);
        ASSERT_TRUE(runUntilPc(done, 1000));
        // Without this the key would stay down for 250000 cycles, far beyond the 1000 allowed for
        // a round, and overlap the next key.
        releaseKey(machine, io, key);
        EXPECT_TRUE(machine.cpu.flag(FlagC)) << "key " << key;
        EXPECT_EQ(machine.cpu.a, key);
        EXPECT_EQ(machine.cpu.b, 0x5C);
        EXPECT_EQ(machine.cpu.x, 0x1234);
        expectStackUse();
    }
}

TEST_F(EntryPoint, InchWaitsForTheKeyToBeReleased) {
    prepare(" JSR INCH\n", 0x00, 0x5C, 0x1234);
    hold('9');
    // Stops 2 ms before the release. The 3 ms allowed below therefore leave INCH about 1 ms, or
    // 500 cycles, to notice it and return.
    run(HoldCycles - 2 * CyclesPerMs);  // the key is still down
    EXPECT_NE(machine.cpu.pc, done);
    ASSERT_TRUE(runUntilPc(done, 3 * CyclesPerMs));  // it is let go, and INCH returns
    EXPECT_EQ(machine.cpu.a, 9);
    EXPECT_EQ(machine.cpu.b, 0x5C);
    EXPECT_EQ(machine.cpu.x, 0x1234);
    EXPECT_EQ(machine.cpu.ccr, 0x15);
    expectStackUse();
}

TEST_F(EntryPoint, IhbReadsTwoKeysAsAByteShowingEachDigit) {
    prepare(" JSR IHB\n", 0x00, 0x5C, 0x1234);
    setDigadd(0xC16F);
    // Each press runs for 800 ms, longer than the 500 ms hold, so both keys are released and IHB
    // has returned without a separate run. The first key is the high digit: 4 then B gives 4B.
    for (char key : {'4', 'B'}) press(key);
    ASSERT_EQ(machine.cpu.pc, done);
    EXPECT_EQ(machine.cpu.a, 0x4B);
    EXPECT_EQ(display(), "4bU UP");
    EXPECT_EQ(digadd(), 0xC14F);
    EXPECT_EQ(machine.cpu.b, 0x5C);
    EXPECT_EQ(machine.cpu.x, 0x1234);
    EXPECT_EQ(machine.cpu.ccr, 0x15);
    expectStackUse();
}

}  // namespace
}  // namespace kobalux::testing
