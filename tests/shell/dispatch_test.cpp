// The window's events through the core's dispatch: keys, characters, menu commands, the timer,
// pointer presses on each layer and on the board's hit mask.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "board/colour.h"
#include "presentation/board_layout.h"
#include "shell/board_hit.h"
#include "shell/commands.h"
#include "shell/dispatch.h"
#include "shell/ram_entry.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"

namespace kobalux {
namespace {

struct Dispatch : ::testing::Test {
    testing::FakeEffects effects;
    Trainer t{effects};

    ~Dispatch() override { stopEmulation(t.run); }

    bool keyDown(int key) {
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        return t.io.keyDown[static_cast<std::size_t>(key)] != 0;
    }

    void plan(uint16_t address, std::size_t count) {
        LoadContext loads = t.loads();
        planRamLoad(loads, {{address, std::vector<uint8_t>(count, 0x11)}}, u"p.s19");
    }
};

TEST_F(Dispatch, CharactersPressKeysOrFeedRamEntry) {
    EXPECT_EQ(handleCharacter(t, u'a'), Handling::Handled);
    EXPECT_TRUE(keyDown(0xA));
    EXPECT_EQ(effects.sounds, std::vector<int>{10});
    for (char16_t c : {u'g', u'x', u' ', u'.', u'\u00E9'}) {
        EXPECT_EQ(handleCharacter(t, c), Handling::NotHandled);
    }
    // With a RAM byte selected the digits go there instead of to the keypad.
    t.view.ramDumpShown = true;
    moveRamSelection(t, 0x10);
    handleCharacter(t, u'4');
    handleCharacter(t, u'b');
    EXPECT_EQ(t.machine.ram[0x10], 0x4B);
    EXPECT_FALSE(keyDown(4));
    EXPECT_FALSE(keyDown(0xB));
}

// A key that finds the typed-ahead queue full is not lost without a word.
TEST_F(Dispatch, AKeyBeyondAFullQueueIsToldOnTheBoard) {
    handleCharacter(t, u'0');
    for (std::size_t i = 0; i < KeyQueueSize; ++i) handleCharacter(t, u'1');
    EXPECT_EQ(t.romNotice.text, u"");
    handleCharacter(t, u'c');
    EXPECT_EQ(t.romNotice.text,
              u"Keypad queue full: key C dropped (256 keys are waiting to be pressed)");
    EXPECT_EQ(t.romNotice.colour, ErrorText);
}

TEST_F(Dispatch, KeyTable) {
    EXPECT_EQ(handleKey(t, Key::V, false), Handling::NotHandled);  // V alone does nothing
    effects.clipboard = u"86 05";
    EXPECT_EQ(handleKey(t, Key::V, true), Handling::Handled);
    EXPECT_EQ(t.processorStatus.text, u"Pasted 2 byte(s) into RAM 0000-0001");

    EXPECT_EQ(handleKey(t, Key::Escape, false), Handling::NotHandled);  // nothing to cancel
    EXPECT_EQ(handleKey(t, Key::Enter, false), Handling::NotHandled);
    EXPECT_EQ(handleKey(t, Key::Left, false), Handling::NotHandled);  // no RAM dump shown
    EXPECT_EQ(handleKey(t, Key::Other, false), Handling::NotHandled);
    EXPECT_EQ(handleKey(t, Key::F11, false), Handling::ToggleFullScreen);

    EXPECT_EQ(handleKey(t, Key::F1, false), Handling::Handled);
    EXPECT_FALSE(t.view.infoScreenShown);
    handleKey(t, Key::F1, false);
    EXPECT_TRUE(t.view.infoScreenShown);

    handleKey(t, Key::F3, false);
    EXPECT_TRUE(t.view.processorScreenShown);
    EXPECT_FALSE(t.view.infoScreenShown);
    handleKey(t, Key::F4, false);
    EXPECT_TRUE(t.machine.optionalRamEnabled);
    handleKey(t, Key::F6, false);  // steps from the reset vector
    EXPECT_EQ(t.machine.cpu.pc, 0xFC03);
    handleKey(t, Key::F2, false);
    EXPECT_EQ(t.machine.cpu.pc, 0xFC00);
    handleKey(t, Key::F5, false);  // on the processor screen: run
    EXPECT_TRUE(t.run.running);
    handleKey(t, Key::F5, false);  // and pause, the power staying on
    EXPECT_FALSE(t.run.running);
    EXPECT_TRUE(t.run.powerOn);
    EXPECT_EQ(effects.sounds, (std::vector<int>{16, 17}));
}

TEST_F(Dispatch, EnterAndEscapeServeThePendingLoadFirst) {
    t.view.ramDumpShown = true;
    moveRamSelection(t, 5);
    plan(0x0000, 4);
    EXPECT_EQ(handleKey(t, Key::Escape, false), Handling::Handled);
    EXPECT_FALSE(t.pendingRamLoad.active);
    EXPECT_EQ(t.view.ramEntryAddress, 5);  // this Esc did not cancel the RAM entry
    EXPECT_EQ(handleKey(t, Key::Escape, false), Handling::Handled);
    EXPECT_EQ(t.view.ramEntryAddress, -1);
    EXPECT_EQ(t.processorStatus.text, u"RAM entry cancelled");

    plan(0x3000, 300);  // too large: Enter is taken but does nothing
    EXPECT_EQ(handleKey(t, Key::Enter, false), Handling::Handled);
    EXPECT_TRUE(t.pendingRamLoad.active);
    plan(0x0000, 4);
    EXPECT_EQ(handleKey(t, Key::Enter, false), Handling::Handled);
    EXPECT_EQ(t.machine.ram[3], 0x11);
}

TEST_F(Dispatch, ArrowsMoveTheSelectionWhileTheDumpIsShown) {
    t.view.ramDumpShown = true;
    struct Case {
        int from;
        Key key;
        int to;
    };
    const Case cases[] = {
        {-1, Key::Right, 0x01},  {-1, Key::Down, 0x10}, {-1, Key::Left, 0x00},
        {-1, Key::Up, 0x00},     {0x05, Key::Up, 0x00}, {0xF8, Key::Down, 0xFF},
        {0x10, Key::Left, 0x0F},
    };
    for (const Case& c : cases) {
        t.view.ramEntryAddress = c.from;
        t.view.ramEntryHighNibble = c.from >= 0 ? 7 : -1;
        EXPECT_EQ(handleKey(t, c.key, false), Handling::Handled);
        EXPECT_EQ(t.view.ramEntryAddress, c.to) << c.from;
        EXPECT_EQ(t.view.ramEntryHighNibble, -1);  // a digit typed before is dropped
    }
    EXPECT_EQ(t.processorStatus.text,
              u"RAM entry: 000F selected (type 2 hex digits, Esc deselects)");
}

TEST_F(Dispatch, CommandTable) {
    EXPECT_EQ(handleCommand(t, 103), Handling::CloseWindow);
    EXPECT_EQ(handleCommand(t, 201), Handling::ToggleFullScreen);
    EXPECT_EQ(handleCommand(t, 302), Handling::ShowAbout);
    EXPECT_EQ(handleCommand(t, 999), Handling::NotHandled);

    handleCommand(t, 202);
    EXPECT_FALSE(t.view.ramAddressFourDigits);
    handleCommand(t, 205);
    EXPECT_TRUE(t.view.ramDumpShown);
    t.view.ramEntryAddress = 0x42;
    handleCommand(t, 205);  // switching the dump off forgets the selection
    EXPECT_EQ(t.view.ramEntryAddress, -1);
    handleCommand(t, 203);
    EXPECT_EQ(effects.menuChecks, (std::vector<std::pair<int, bool>>{
                                      {202, false}, {205, true}, {205, false}, {203, true}}));

    t.view.infoScreenShown = false;
    handleCommand(t, 301);
    handleCommand(t, 301);  // only opens, never closes
    EXPECT_TRUE(t.view.infoScreenShown);

    handleCommand(t, 101);  // the dialog is cancelled: nothing happens
    handleCommand(t, 102);
    EXPECT_EQ(effects.pathRequests, (std::vector<FileKind>{FileKind::Rom, FileKind::Ram}));
    EXPECT_TRUE(t.romNotice.text.empty());

    handleCommand(t, 204);
    EXPECT_TRUE(t.view.processorScreenShown);
    handleCommand(t, 402);
    EXPECT_EQ(t.machine.cpu.pc, 0xFC03);
    handleCommand(t, 403);
    EXPECT_EQ(t.machine.cpu.pc, 0xFC00);
    handleCommand(t, 401);
    EXPECT_TRUE(t.run.running);
    effects.clipboard = u"01";
    handleCommand(t, 404);
    EXPECT_FALSE(t.run.running);  // the paste paused it
    EXPECT_EQ(t.machine.ram[0], 0x01);
}

TEST_F(Dispatch, TimerReleasesKeysAndEndsTheRomNoticeOnTime) {
    handleCharacter(t, u'5');
    setStatus(t.romNotice, effects, u"notice");
    effects.now += 499;
    handleTimer(t);
    EXPECT_TRUE(keyDown(5));
    handleCharacter(t, u'5');  // still held: no new press, no sound
    EXPECT_EQ(effects.sounds, std::vector<int>{5});
    effects.now += 1;
    handleTimer(t);
    EXPECT_FALSE(keyDown(5));
    EXPECT_EQ(t.romNotice.text, u"notice");
    EXPECT_TRUE(statusShown(t.romNotice, effects.now + 5499));
    EXPECT_FALSE(statusShown(t.romNotice, effects.now + 5500));  // 6000 ms after it was set
    effects.now += 5500;
    handleTimer(t);
    EXPECT_TRUE(t.romNotice.text.empty());
}

TEST_F(Dispatch, TimerRepaintsOnceWhenTheDrawnStatusLineExpires) {
    t.frame.statusShownUntil = 1500;
    effects.now = 1499;
    const int before = effects.repaints;
    handleTimer(t);
    EXPECT_EQ(effects.repaints, before);
    effects.now = 1500;
    handleTimer(t);
    handleTimer(t);
    EXPECT_EQ(effects.repaints, before + 1);
    EXPECT_EQ(t.frame.statusShownUntil, 0u);
}

// The board picture drawn at scale 0.25 with its origin at (10, 20), and a mask painted from
// the layout's extents: solid inside, with one blended pixel at the edge of key 0.
struct BoardClicks : Dispatch {
    BoardClicks() {
        FrameRecord& f = t.frame;
        f.fit = {0.25f, 10.0f, 20.0f};
        f.maskWidth = BoardLayout.imageWidth;
        f.maskHeight = BoardLayout.imageHeight;
        f.boardHitMask.assign(static_cast<std::size_t>(f.maskWidth) * f.maskHeight, 0);
        auto fill = [&](const Rect& r, uint32_t colour) {
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    f.boardHitMask[static_cast<std::size_t>(y) * f.maskWidth + x] = colour;
                }
            }
        };
        fill(BoardLayout.keypadBacking.extent, BoardLayout.keypadBacking.colour);
        for (const MaskRegion& r : {BoardLayout.powerSwitch, BoardLayout.resetKey,
                                    BoardLayout.processorChip, BoardLayout.optionalRamSockets}) {
            fill(r.extent, r.colour);
        }
        for (const KeyColour& k : BoardLayout.keyColour) fill(k.extent, k.colour);
        const Rect key0 = BoardLayout.keyColour[0].extent;
        f.boardHitMask[static_cast<std::size_t>(key0.top) * f.maskWidth + key0.left] = 0xFFFE01FE;
        t.view.infoScreenShown = false;
    }

    // The client point at the centre of board pixel (bx, by).
    void clickBoard(int bx, int by) { handlePointerDown(t, 10 + bx / 4, 20 + by / 4); }
};

TEST_F(BoardClicks, MaskRegionsMapToTheirParts) {
    EXPECT_EQ(hitTestBoard(t.frame, 535, 545),
              (BoardHit{BoardPart::HexKey, u'0'}));  // (2100, 2100)
    const Rect key0 = BoardLayout.keyColour[0].extent;
    EXPECT_EQ(hitTestBoard(t.frame, 10 + key0.left / 4, 20 + key0.top / 4), BoardHit{});  // blended
    EXPECT_EQ(hitTestBoard(t.frame, 5, 100), BoardHit{});         // left of the picture
    EXPECT_EQ(hitTestBoard(t.frame, 100, 10), BoardHit{});        // above it
    EXPECT_EQ(hitTestBoard(t.frame, 10 + 625, 100), BoardHit{});  // past its right edge
    EXPECT_EQ(hitTestBoard(t.frame, 100, 20 + 580), BoardHit{});  // below it
    EXPECT_EQ(hitTestBoard(t.frame, 518, 330), BoardHit{});       // the backing between D and E
    for (const KeyColour& k : BoardLayout.keyColour) {
        const int x = 10 + (k.extent.left + k.extent.right) / 8;
        const int y = 20 + (k.extent.top + k.extent.bottom) / 8;
        EXPECT_EQ(hitTestBoard(t.frame, x, y), (BoardHit{BoardPart::HexKey, char16_t(k.key)}));
    }
    FrameRecord empty;
    EXPECT_EQ(hitTestBoard(empty, 535, 545), BoardHit{});
}

TEST_F(BoardClicks, ClicksOperateTheBoard) {
    clickBoard(2100, 2100);
    EXPECT_TRUE(keyDown(0));
    clickBoard(2200, 2100);  // RESET
    clickBoard(800, 660);    // the sockets
    EXPECT_TRUE(t.machine.optionalRamEnabled);
    clickBoard(500, 260);  // the power switch
    EXPECT_TRUE(t.run.running);
    EXPECT_EQ(effects.sounds, (std::vector<int>{0, 16, 17}));
    clickBoard(900, 1000);  // the processor
    EXPECT_TRUE(t.view.processorScreenShown);
}

TEST_F(BoardClicks, ThePointerGoesToTheTopLayerOnly) {
    // The overlay takes every click; only its buttons do anything.
    plan(0x0000, 4);
    t.frame.clickRegions = {{0, 100, 100, 200, 130}, {1, 210, 100, 300, 130}};
    clickBoard(2100, 2100);
    handlePointerDown(t, 205, 110);  // between the buttons
    EXPECT_FALSE(keyDown(0));
    EXPECT_TRUE(t.pendingRamLoad.active);
    handlePointerDown(t, 250, 110);
    EXPECT_FALSE(t.pendingRamLoad.active);
    EXPECT_EQ(t.processorStatus.text, u"RAM load cancelled");
    plan(0x3000, 300);  // too large: its one button cancels
    handlePointerDown(t, 150, 110);
    EXPECT_FALSE(t.pendingRamLoad.active);

    // The information screen: a link opens and the screen stays; anything else closes it.
    t.view.infoScreenShown = true;
    t.frame.infoLinkTargets = {u"https://manual", u"https://coffee"};
    t.frame.clickRegions = {{0, 100, 100, 200, 130}, {1, 100, 200, 200, 230}};
    handlePointerDown(t, 150, 210);
    EXPECT_EQ(effects.openedLinks, std::vector<std::u16string>{u"https://coffee"});
    EXPECT_TRUE(t.view.infoScreenShown);
    handlePointerDown(t, 535, 545);
    EXPECT_FALSE(t.view.infoScreenShown);
    EXPECT_FALSE(keyDown(0));

    // The processor screen: its buttons by position; empty space closes it.
    toggleProcessorScreen(t);
    t.frame.clickRegions.clear();
    for (int i = 0; i < 7; ++i)
        t.frame.clickRegions.push_back({i, i * 100.0f, 700, i * 100.0f + 90, 730});
    handlePointerDown(t, 350, 710);  // button 3: the RAM dump
    EXPECT_TRUE(t.view.ramDumpShown);
    handlePointerDown(t, 650, 710);  // a seventh region: nothing
    EXPECT_TRUE(t.view.processorScreenShown);
    handlePointerDown(t, 150, 710);  // F6 Step
    EXPECT_EQ(t.machine.cpu.pc, 0xFC03);
    handlePointerDown(t, 535, 545);  // no dump laid out: the click closes the screen
    EXPECT_FALSE(t.view.processorScreenShown);
    EXPECT_FALSE(keyDown(0));
}

}  // namespace
}  // namespace kobalux
