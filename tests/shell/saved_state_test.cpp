// The state a page keeps across a reload: a round trip, the built-in monitor kept by name only,
// and saved bytes of the wrong shape refused without a change.
#include <gtest/gtest.h>

#include <vector>

#include "loading/rom_image.h"
#include "monitor/monitor_rom.h"
#include "shell/saved_state.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"

namespace kobalux {
namespace {

using Bytes = std::vector<uint8_t>;

struct SavedStateTest : ::testing::Test {
    testing::FakeEffects effects;
    Trainer t{effects};
    ~SavedStateTest() override { stopEmulation(t.run); }
};

TEST_F(SavedStateTest, ARestartComesBackWithTheSameRomAndRam) {
    replaceRom(t.machine, {0x20, 0xFE, 0xFF, 0xFC});
    t.machine.ram[0x00] = 0x86;
    t.machine.ram[0xFF] = 0x39;
    t.machine.optionalRam[0x80] = 0x5A;
    setOptionalRam(t.run, true);
    const Bytes saved = savedState(t);
    EXPECT_EQ(saved.size(), 8u + 4u + 512u);

    testing::FakeEffects otherEffects;
    Trainer other{otherEffects};
    other.run.powerOn = true;
    ASSERT_TRUE(restoreState(other, saved));
    EXPECT_EQ(other.machine.rom, (Bytes{0x20, 0xFE, 0xFF, 0xFC}));
    EXPECT_EQ(other.machine.cpu.pc, 0xFFFC);  // reset from the restored vector
    EXPECT_EQ(other.machine.ram, t.machine.ram);
    EXPECT_EQ(other.machine.optionalRam, t.machine.optionalRam);
    EXPECT_TRUE(other.machine.optionalRamEnabled);
    EXPECT_FALSE(other.run.powerOn);
    EXPECT_EQ(savedState(other), saved);
}

TEST_F(SavedStateTest, TheBuiltInMonitorIsNotStored) {
    const Bytes saved = savedState(t);
    ASSERT_EQ(saved.size(), 8u + 512u);
    EXPECT_EQ(saved[6], 0);
    EXPECT_EQ(saved[7], 0);
    // So a newer monitor replaces it after an update; an older saved ROM would not.
    replaceRom(t.machine, {1, 2, 3});
    ASSERT_TRUE(restoreState(t, saved));
    EXPECT_TRUE(std::equal(t.machine.rom.begin(), t.machine.rom.end(), MonitorRom.begin(),
                           MonitorRom.end()));
}

TEST_F(SavedStateTest, BytesOfAnyOtherShapeChangeNothing) {
    const Bytes good = [&] {
        replaceRom(t.machine, {0xAA, 0xBB});
        return savedState(t);
    }();
    auto with = [&](std::size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    const Bytes cases[] = {
        {},
        Bytes(good.begin(), good.end() - 1),  // one RAM byte short
        [&] {
            Bytes b = good;
            b.push_back(0);
            return b;
        }(),
        with(0, 'X'),   // magic
        with(4, 2),     // version
        with(5, 0x02),  // an unknown flag
        with(6, 3),     // a ROM size that does not match the length
        [&] {           // a ROM larger than 4096 bytes
            Bytes b = good;
            b[6] = 0x01;
            b[7] = 0x10;
            return b;
        }(),
    };
    replaceRom(t.machine, {0x11});
    t.machine.ram[3] = 0x77;
    for (const Bytes& bytes : cases) {
        EXPECT_FALSE(restoreState(t, bytes)) << bytes.size();
        EXPECT_EQ(t.machine.rom, Bytes{0x11});
        EXPECT_EQ(t.machine.ram[3], 0x77);
    }
}

}  // namespace
}  // namespace kobalux
