#include <gtest/gtest.h>

#include <vector>

#include "board/board_io.h"
#include "board/display_text.h"
#include "board/machine.h"
#include "support/fake_effects.h"

namespace kobalux {
namespace {

using testing::FakeEffects;

struct Keypad : ::testing::Test {
    Machine machine;
    BoardIo io;
    FakeEffects effects;
    Keypad() { installIoHooks(machine, io); }
    uint8_t row(uint16_t address) { return machine.read(address); }
};

TEST_F(Keypad, RowValuesAreActiveLow) {
    struct Case {
        std::vector<int> keys;
        uint8_t c003, c005, c006;
    };
    const Case cases[] = {
        {{}, 0xFF, 0xFF, 0xFF},
        {{0x0}, 0xFF, 0xFF, 0xDF},
        {{0xF}, 0xFE, 0xFF, 0xFF},
        {{0x3, 0xF}, 0xEE, 0xFF, 0xFF},
        {{0xE, 0xB, 0x8, 0x5, 0x2}, 0xFF, 0xE0, 0xFF},
        {{0xD, 0xA, 0x7, 0x4, 0x1, 0x0}, 0xFF, 0xFF, 0xC0},
        {{0xC, 0x9, 0x6}, 0xF1, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        io.keyDown = {};
        for (int k : c.keys) io.keyDown[k] = 1;
        EXPECT_EQ(row(0xC003), c.c003);
        EXPECT_EQ(row(0xC005), c.c005);
        EXPECT_EQ(row(0xC006), c.c006);
        EXPECT_EQ(keyRowValue(io, 0xC004), 0xFF);
    }
}

TEST_F(Keypad, PressHoldsForHalfASecondThenReleases) {
    pressKey(machine, io, effects, u'0');
    EXPECT_EQ(row(0xC006), 0xDF);
    EXPECT_EQ(effects.sounds, std::vector<int>{0});
    EXPECT_EQ(effects.repaints, 1);

    releaseDueKeys(machine, io, effects, 1499);
    EXPECT_EQ(row(0xC006), 0xDF);
    EXPECT_EQ(effects.repaints, 1);
    releaseDueKeys(machine, io, effects, 1500);
    EXPECT_EQ(row(0xC006), 0xFF);
    EXPECT_EQ(io.keyReleaseDeadline[0], 0u);
    EXPECT_EQ(effects.repaints, 2);
}

// Keys typed faster than a key is held wait their turn: each goes down once the one before has
// been let go and the keypad has been free for KeyGapMs, so the monitor sees every one.
TEST_F(Keypad, KeysTypedWhileOneIsHeldWaitTheirTurn) {
    pressKey(machine, io, effects, u'F');  // at 1000
    effects.now = 1200;
    pressKey(machine, io, effects, u'A');
    effects.now = 1300;
    pressKey(machine, io, effects, u'F');  // the same key again: queued too
    EXPECT_EQ(effects.sounds, std::vector<int>{15});
    EXPECT_EQ(row(0xC005), 0xFF);  // A is not down yet
    EXPECT_EQ(nextKeyEventMs(io), 1500u);

    struct Step {
        uint64_t now;
        int down;  // the key down afterwards, or -1
        std::vector<int> sounds;
    };
    const Step steps[] = {
        {1500, -1, {15}},                                // F let go
        {1539, -1, {15}},                                // the keypad stays free for 40 ms
        {1540, 10, {15, 10}},                            // A goes down
        {2039, 10, {15, 10}},     {2040, -1, {15, 10}},  // A let go
        {2080, 15, {15, 10, 15}},                        // the second F
        {2580, -1, {15, 10, 15}},
    };
    for (const Step& step : steps) {
        releaseDueKeys(machine, io, effects, step.now);
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(io.keyDown[k] != 0, k == step.down) << "key " << k << " at " << step.now;
        }
        EXPECT_EQ(effects.sounds, step.sounds) << step.now;
    }
    EXPECT_EQ(nextKeyEventMs(io), UINT64_MAX);
    // A key typed inside the gap after a release waits for its end as well.
    effects.now = 2600;
    pressKey(machine, io, effects, u'1');
    EXPECT_EQ(io.keyDown[1], 0);
    EXPECT_EQ(nextKeyEventMs(io), 2620u);
}

// 256 keys wait their turn, each pressed in order; the one after them is refused and said so.
TEST_F(Keypad, TheQueueHolds256KeysAndSaysWhenItIsFull) {
    EXPECT_EQ(pressKey(machine, io, effects, u'0'), KeyPress::Pressed);
    std::vector<int> typed;
    for (std::size_t i = 0; i < KeyQueueSize; ++i) {
        typed.push_back(static_cast<int>(i % 16));
        EXPECT_EQ(pressKey(machine, io, effects, u"0123456789ABCDEF"[i % 16]), KeyPress::Queued);
    }
    EXPECT_EQ(pressKey(machine, io, effects, u'7'), KeyPress::Dropped);
    EXPECT_EQ(pressKey(machine, io, effects, u'G'), KeyPress::Ignored);
    std::vector<int> pressed;
    for (uint64_t now = nextKeyEventMs(io); now != UINT64_MAX; now = nextKeyEventMs(io)) {
        releaseDueKeys(machine, io, effects, now);
        for (int k = 0; k < 16; ++k) {
            if (io.keyDown[static_cast<std::size_t>(k)] != 0) pressed.push_back(k);
        }
    }
    EXPECT_EQ(pressed, typed);
    EXPECT_EQ(effects.sounds.size(), KeyQueueSize + 1);
}

TEST_F(Keypad, OtherCharactersDoNothing) {
    for (char16_t c : {u'G', u'/', u'a', u':', u'@', u' '}) pressKey(machine, io, effects, c);
    EXPECT_EQ(io.keyDown, (std::array<uint8_t, 16>{}));
    EXPECT_TRUE(effects.sounds.empty());
    EXPECT_EQ(effects.repaints, 0);
}

TEST(DisplayLatches, WritesSetSegmentsByAddress) {
    Machine machine;
    BoardIo io;
    installIoHooks(machine, io);
    machine.write(0xC110, 0xFF);
    EXPECT_EQ(io.segmentLatch[0], 1);
    machine.write(0xC118, 0xFE);  // xxx8-xxxF reach the same latches
    EXPECT_EQ(io.segmentLatch[0], 0);
    machine.write(0xC16F, 0x01);
    EXPECT_EQ(io.segmentLatch[47], 1);
    machine.write(0xC123, 0x01);
    EXPECT_EQ(io.segmentLatch[1 * 8 + 3], 1);

    const auto before = io.segmentLatch;
    machine.write(0xC170, 0xFF);
    machine.write(0xC10F, 0xFF);
    machine.write(0xC003, 0x00);
    EXPECT_EQ(io.segmentLatch, before);
    EXPECT_EQ(machine.read(0xC110), 0x00);
}

TEST(DisplayLatches, DigitPatternPacksSegments) {
    std::array<uint8_t, 48> latches{};
    // digit 5 shows "C" (a f e d = segments 6 1 2 3) with its decimal point
    for (int s : {6, 1, 2, 3, 7}) latches[5 * 8 + s] = 1;
    EXPECT_EQ(digitPattern(latches, 5), 0xCE);
    EXPECT_EQ(digitPattern(latches, 0), 0x00);
}

TEST(DisplayLatches, DisplayTextReadsLeftToRight) {
    std::array<uint8_t, 48> latches{};
    const uint8_t patterns[6] = {0x4E, 0x67, 0x3E, 0x00, 0x3E, 0x67};  // C P U _ U P
    for (int i = 0; i < 6; ++i) {
        for (int s = 0; s < 8; ++s) latches[(5 - i) * 8 + s] = (patterns[i] >> s) & 1;
    }
    EXPECT_EQ(displayText(latches), "CPU UP");
    latches[2 * 8 + 7] = 1;  // decimal point of digit 2
    latches[0 * 8 + 4] = 1;  // digit 0 now 0x77: A
    latches[1 * 8 + 0] = 1;  // digit 1 now 0x3F, no character
    EXPECT_EQ(displayText(latches), "CPU .?A");
}

}  // namespace
}  // namespace kobalux
