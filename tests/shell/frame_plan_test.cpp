// The frame every front end draws: which screen is on top, the board's look, the lit segments
// and what the plan leaves for the input routing.
#include <gtest/gtest.h>

#include <mutex>

#include "shell/commands.h"
#include "shell/frame_plan.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"

namespace kobalux {
namespace {

struct FramePlanTest : ::testing::Test {
    testing::FakeEffects effects;
    Trainer t{effects};
    ~FramePlanTest() override { stopEmulation(t.run); }

    void latch(int digit, int segment) {
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        t.io.segmentLatch[static_cast<std::size_t>(digit * 8 + segment)] = 1;
    }
};

TEST_F(FramePlanTest, TheTopScreenWins) {
    // At start: the guide, with its version note and link targets.
    FramePlan plan = planFrame(t, effects.now);
    ASSERT_TRUE(plan.screen);
    EXPECT_TRUE(plan.screen->proportional);
    EXPECT_EQ(plan.cornerNote, u"Version 2.0");
    EXPECT_EQ(t.frame.infoLinkTargets.size(), 2u);
    EXPECT_FALSE(plan.notice);

    // The processor screen, once the guide is closed; its status line is recorded as shown.
    t.view.infoScreenShown = false;
    toggleProcessorScreen(t);
    setStatus(t.processorStatus, effects, u"RAM entry cancelled");
    plan = planFrame(t, effects.now);
    ASSERT_TRUE(plan.screen);
    EXPECT_EQ(plan.screen->buttons.size(), 6u);
    EXPECT_TRUE(plan.cornerNote.empty());
    EXPECT_EQ(t.frame.statusShownUntil, effects.now + StatusShowMs);

    // A pending RAM load covers both; a ROM notice comes on top of everything.
    t.view.infoScreenShown = true;
    LoadContext loads = t.loads();
    planRamLoad(loads, {{0x0010, {1, 2, 3}}}, u"p.s19");
    setStatus(t.romNotice, effects, u"ROM loaded");
    plan = planFrame(t, effects.now);
    ASSERT_TRUE(plan.screen);
    EXPECT_EQ(plan.screen->buttons.size(), 2u);
    EXPECT_EQ(t.frame.statusShownUntil, 0u);
    ASSERT_TRUE(plan.notice);
    EXPECT_FALSE(plan.notice->recordsGeometry);

    // Nothing open: the bare board.
    cancelRamLoad(loads);
    t.view.infoScreenShown = false;
    toggleProcessorScreen(t);
    EXPECT_FALSE(planFrame(t, effects.now).screen);
}

TEST_F(FramePlanTest, SegmentsAreLitOnlyWithThePowerOn) {
    latch(0, 6);  // the rightmost digit's top bar
    latch(5, 7);  // the leftmost digit's point
    toggleOptionalRam(t);
    FramePlan plan = planFrame(t, effects.now);
    EXPECT_TRUE(plan.poweredOff);
    EXPECT_TRUE(plan.ramChips);
    EXPECT_TRUE(litSegments(plan.segmentLatch).empty());

    t.run.powerOn = true;  // Paused: lit, as the latches hold
    plan = planFrame(t, effects.now);
    EXPECT_FALSE(plan.poweredOff);
    const std::vector<LitSegment> expected{
        {SegmentSprite::Horizontal, BoardLayout.segmentOnBoard(0, 6)},
        {SegmentSprite::DecimalPoint, BoardLayout.segmentOnBoard(5, 7)},
    };
    EXPECT_EQ(litSegments(plan.segmentLatch), expected);
}

}  // namespace
}  // namespace kobalux
