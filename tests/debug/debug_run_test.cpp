// The debugger on the trainer's run control, with the real emulation thread: a breakpoint stops
// the running trainer (Paused, power on), stepping back and forth goes through the debugger, and
// the trainer's own F6 is part of the history. These tests also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "asm/assembler.h"
#include "debug/debug_run.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"

namespace kobalux {
namespace {

using debug::StopReason;

struct DebugRun : ::testing::Test {
    testing::FakeEffects effects;
    Trainer t{effects};
    debug::Debugger debugger;
    debug::DebugTarget target{t.run, t.io, debugger};

    DebugRun() {
        const AsmResult program = assemble(R"(
        ORG  $10
START   LDS  #$C4
LOOP    INCA            ; 0013
        JSR  SUB        ; 0014
        BRA  LOOP       ; 0017
SUB     INCB            ; 0019
        RTS             ; 001A
)");
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        for (const auto& [address, byte] : program.bytes) t.machine.write(address, byte.value);
        t.machine.cpu.pc = 0x0010;
    }
    ~DebugRun() override { detach(target); }

    // Waits (a few seconds of wall time at most) for the next stop after `stops`.
    bool waitForStop(uint64_t stops) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (debugger.stopCount() == stops && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return debugger.stopCount() != stops;
    }

    CpuRegisters registers() {
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        return t.machine.cpu;
    }
};

TEST_F(DebugRun, ABreakpointPausesTheRunningTrainerAndStepsGoBackAndForth) {
    t.run.powerOn = true;  // Paused at 0010, as after a stop in the monitor
    attach(target);
    debugger.setBreakpoint(0x0019, true);
    uint64_t stops = debugger.stopCount();
    debugRun(target);
    ASSERT_TRUE(waitForStop(stops));
    stopEmulation(t.run);  // joins the thread, which has ended by itself
    EXPECT_FALSE(t.run.running.load());
    EXPECT_TRUE(t.run.powerOn);
    EXPECT_EQ(registers().pc, 0x0019);
    EXPECT_EQ(debugger.lastStop().reason, StopReason::Breakpoint);

    const CpuRegisters atBreak = registers();
    ASSERT_TRUE(debugStepBack(target));  // back over the JSR
    EXPECT_EQ(registers().pc, 0x0014);
    debugStep(target);
    EXPECT_EQ(registers(), atBreak);
    EXPECT_EQ(debugger.lastStop().reason, StopReason::Step);

    // The trainer's own F6 runs through the debugger too: it can be stepped back over.
    stepInstruction(t.run);  // INCB
    EXPECT_EQ(registers().b, atBreak.b + 1);
    ASSERT_TRUE(debugStepBack(target));
    EXPECT_EQ(registers(), atBreak);

    // Run goes on from the breakpoint and stops there again, once round the loop.
    stops = debugger.stopCount();
    debugRun(target);
    ASSERT_TRUE(waitForStop(stops));
    stopEmulation(t.run);
    EXPECT_EQ(registers().pc, 0x0019);
    EXPECT_EQ(registers().a, atBreak.a + 1);
    ASSERT_TRUE(debugBackToStop(target));
    EXPECT_EQ(registers(), atBreak);
}

TEST_F(DebugRun, StepOverAndStepOutRunOnTheThreadAndPauseStopsIt) {
    t.run.powerOn = true;
    attach(target);
    debugStep(target);  // LDS
    debugStep(target);  // INCA: now at the JSR
    ASSERT_EQ(registers().pc, 0x0014);
    uint64_t stops = debugger.stopCount();
    debugStepOver(target);
    ASSERT_TRUE(waitForStop(stops));
    stopEmulation(t.run);
    EXPECT_EQ(registers().pc, 0x0017);
    EXPECT_EQ(debugger.lastStop().reason, StopReason::StepOver);

    debugStep(target);  // BRA
    debugStep(target);  // INCA
    debugStep(target);  // JSR: now in SUB
    stops = debugger.stopCount();
    debugStepOut(target);
    ASSERT_TRUE(waitForStop(stops));
    stopEmulation(t.run);
    EXPECT_EQ(registers().pc, 0x0017);
    EXPECT_EQ(debugger.lastStop().reason, StopReason::StepOut);

    debugRun(target);  // nothing set: it runs until paused
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(t.run.running.load());
    debugPause(target);
    EXPECT_FALSE(t.run.running.load());
    EXPECT_TRUE(t.run.powerOn);
    EXPECT_EQ(debugger.lastStop().reason, StopReason::Pause);

    detach(target);
    EXPECT_EQ(t.run.stepper, nullptr);
}

}  // namespace
}  // namespace kobalux
