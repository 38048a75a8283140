// The frames driver of a page without threads: the cycles wall time owes, frame by frame, at
// 500 kHz; long waits forgotten rather than raced through; the repaint rule of the thread.
#include <gtest/gtest.h>

#include <cstdint>

#include "run/run_control.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"

namespace kobalux {
namespace {

constexpr uint64_t Second = 1'000'000;  // microseconds

struct FrameDriver : ::testing::Test {
    testing::FakeEffects effects;
    Trainer t{effects};
    uint64_t now = 5 * Second;

    FrameDriver() { t.run.driver = RunDriver::Frames; }

    // Runs frames every gap microseconds for duration (a multiple of gap); returns the cycles
    // they ran.
    uint64_t frames(uint64_t gap, uint64_t duration) {
        uint64_t cycles = 0;
        for (uint64_t n = duration / gap; n > 0; --n) {
            now += gap;
            cycles += runFrame(t.run, now);
        }
        return cycles;
    }
};

TEST_F(FrameDriver, FramesRunWhatWallTimeOwesAt500kHz) {
    togglePowerOrRun(t.run, false);
    EXPECT_TRUE(t.run.running);
    EXPECT_FALSE(t.run.emulationThread.joinable()) << "no thread in a page";
    EXPECT_EQ(runFrame(t.run, now), 0u) << "the first frame starts the clock";
    // Screens of 60, 30, 144 and 20 Hz: the time the frames span, at 2 us a cycle, give or take
    // the last instruction (at most 12 cycles).
    uint64_t total = 0;
    for (uint64_t gap : {16'667u, 33'333u, 6'944u, 49'000u}) {
        const uint64_t span = 10 * Second / gap * gap;
        const uint64_t cycles = frames(gap, 10 * Second);
        EXPECT_NEAR(static_cast<double>(cycles), static_cast<double>(span / 2), 12.0) << gap;
        total += cycles;
    }
    EXPECT_EQ(t.run.cyclesRun.load(), total);
}

TEST_F(FrameDriver, ALongWaitIsForgottenNotRacedThrough) {
    togglePowerOrRun(t.run, false);
    runFrame(t.run, now);
    frames(16'667, Second);
    // 70 ms (a 50 ms frame and 20 ms of debt) is still owed and run ...
    now += 70'000;
    EXPECT_NEAR(static_cast<double>(runFrame(t.run, now)), 35'000.0, 12.0);
    // ... a hidden page's ten seconds are not: the frame runs nothing, the next ones as before.
    now += 10 * Second;
    EXPECT_EQ(runFrame(t.run, now), 0u);
    EXPECT_NEAR(static_cast<double>(frames(20'000, Second)), 500'000.0, 12.0);
}

TEST_F(FrameDriver, OnlyARunningTrainerRunsAndAPauseIsNotMadeUp) {
    EXPECT_EQ(frames(16'667, Second), 0u) << "Off";
    togglePowerOrRun(t.run, false);
    runFrame(t.run, now);
    frames(16'667, Second / 10);
    togglePowerOrRun(t.run, true);  // paused on the processor screen
    EXPECT_EQ(frames(16'667, Second), 0u);
    togglePowerOrRun(t.run, true);  // resumed: the paused second is not owed
    EXPECT_EQ(runFrame(t.run, now), 0u);
    EXPECT_NEAR(static_cast<double>(frames(20'000, Second / 2)), 250'000.0, 12.0);

    t.run.driver = RunDriver::Thread;  // the thread's trainer is no business of the frames
    EXPECT_EQ(runFrame(t.run, now + Second), 0u);
    t.run.driver = RunDriver::Frames;
}

TEST_F(FrameDriver, RepaintsAreAskedForAtMostEvery32Ms) {
    togglePowerOrRun(t.run, false);
    runFrame(t.run, now);
    effects.repaints = 0;
    frames(10'000, Second);  // a hundred frames
    EXPECT_GE(effects.repaints.load(), 20);
    EXPECT_LE(effects.repaints.load(), 31);
}

TEST_F(FrameDriver, AnAfterStepHookEndsTheRun) {
    struct Count {
        int steps = 0;
    } count;
    t.run.afterStep = [](void* context, Machine&, unsigned) {
        return ++static_cast<Count*>(context)->steps == 100;
    };
    t.run.afterStepContext = &count;
    togglePowerOrRun(t.run, false);
    runFrame(t.run, now);
    frames(16'667, Second);
    EXPECT_EQ(count.steps, 100);
    EXPECT_FALSE(t.run.running);
}

}  // namespace
}  // namespace kobalux
