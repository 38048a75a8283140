// The run states and their transitions with the real emulation thread and the built-in
// monitor; these tests also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "board/display_text.h"
#include "cpu/cpu.h"
#include "loading/ram_load_plan.h"
#include "loading/rom_image.h"
#include "run/run_control.h"
#include "shell/commands.h"
#include "shell/ram_entry.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"

namespace kobalux {
namespace {

using testing::FakeEffects;

// The tests' own three-way view of the two flags in t.run: running decides first, powerOn without
// running is Paused, and neither flag is Off.
enum class State { Off, Running, Paused };

const char* name(State s) {
    switch (s) {
        case State::Off:
            return "Off";
        case State::Running:
            return "Running";
        case State::Paused:
            return "Paused";
    }
    // Reached only by a value outside the enumerators, so the function returns a string on every
    // path.
    return "?";
}

// The effects are declared before the trainer because the trainer is constructed from them;
// members are destroyed in reverse order, so the effects outlive it.
struct RunStates : ::testing::Test {
    FakeEffects effects;
    Trainer t{effects};

    State state() const {
        if (t.run.running) return State::Running;
        return t.run.powerOn ? State::Paused : State::Off;
    }

    void enter(State s) {
        if (s == State::Off) return;
        // The second argument says whether F5 is pressed on the processor screen. From Off both
        // values start the processor; from Running, true pauses it while false switches the power
        // off.
        togglePowerOrRun(t.run, false);  // Off -> Running
        if (s == State::Paused) togglePowerOrRun(t.run, true);
        effects.sounds.clear();
    }

    // Waits (up to a few seconds of wall time) until the running monitor shows text.
    bool waitForDisplay(const std::string& text) {
        // The steady clock is used because a change to the system time cannot shorten or stretch
        // the limit.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            {
                // The latches are shared with the emulation thread. The inner block gives the lock
                // back before the sleep, so the monitor can go on and produce the text being
                // waited for.
                std::lock_guard<std::mutex> hold(t.machine.machineLock);
                if (displayText(t.io.segmentLatch) == text) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Returns a copy taken under the lock, so the caller holds a snapshot that may be out of date
    // at once if the processor is running.
    uint16_t pc() {
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        return t.machine.cpu.pc;
    }
};

TEST_F(RunStates, TransitionsAndTheirSounds) {
    enum class Event { F5, F5OnProcessorScreen, PowerSwitch, F6, F2 };
    struct Case {
        State from;
        Event event;
        State to;
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {State::Off, Event::F5, State::Running, {17}},
        {State::Off, Event::F5OnProcessorScreen, State::Running, {17}},
        {State::Off, Event::PowerSwitch, State::Running, {17}},
        {State::Running, Event::F5, State::Off, {18}},
        {State::Running, Event::PowerSwitch, State::Off, {18}},
        {State::Running, Event::F5OnProcessorScreen, State::Paused, {}},
        {State::Paused, Event::F5OnProcessorScreen, State::Running, {}},
        {State::Paused, Event::F5, State::Off, {18}},
        {State::Paused, Event::PowerSwitch, State::Off, {18}},
        {State::Running, Event::F6, State::Paused, {}},
        {State::Paused, Event::F6, State::Paused, {}},
        {State::Off, Event::F6, State::Off, {}},
        {State::Off, Event::F2, State::Off, {16}},
        {State::Running, Event::F2, State::Running, {16}},
        {State::Paused, Event::F2, State::Paused, {16}},
    };
    for (const Case& c : cases) {
        FakeEffects e;
        Trainer tr(e);  // a fresh trainer for each case
        if (c.from != State::Off) {
            togglePowerOrRun(tr.run, false);
            if (c.from == State::Paused) togglePowerOrRun(tr.run, true);
        }
        // Forgets what reaching the starting state caused. Without this, F5 from Running would
        // record {17, 18} instead of the expected {18}.
        e.sounds.clear();
        e.repaints = 0;
        switch (c.event) {
            case Event::F5:
                togglePowerOrRun(tr.run, false);
                break;
            case Event::F5OnProcessorScreen:
                togglePowerOrRun(tr.run, true);
                break;
            case Event::PowerSwitch:
                operatePowerSwitch(tr.run);
                break;
            case Event::F6:
                stepInstruction(tr.run);
                break;
            case Event::F2:
                pressResetKey(tr.run);
                break;
        }
        // The same rule as state(), repeated here because state() reads the fixture's trainer and
        // not this case's.
        const State to =
            tr.run.running ? State::Running : (tr.run.powerOn ? State::Paused : State::Off);
        const std::string what = std::string("from ") + name(c.from) + ", event " +
                                 std::to_string(static_cast<int>(c.event));
        // Names are compared rather than enum values so that a failure prints words such as
        // Paused.
        EXPECT_STREQ(name(to), name(c.to)) << what;
        EXPECT_EQ(e.sounds, c.sounds) << what;
        // Even an event that changes neither state nor sound, such as F6 while Off, has to ask for
        // a repaint.
        EXPECT_GT(e.repaints, 0) << what;
        // Cases that end in Running still have a live thread, which must end before e and tr go
        // out of scope.
        stopEmulation(tr.run);
    }
}

TEST_F(RunStates, F5StartsTheMonitorAtTheResetVectorAndKeepsRam) {
    t.machine.ram[0x10] = 0x42;
    t.machine.optionalRam[0x10] = 0x43;
    togglePowerOrRun(t.run, false);
    // The text appears only if the monitor really ran its start-up code.
    EXPECT_TRUE(waitForDisplay("CPU UP"));
    stopEmulation(t.run);
    EXPECT_EQ(t.machine.ram[0x10], 0x42);
}

TEST_F(RunStates, ThePowerSwitchClearsOnlyTheStandardRam) {
    // Two different non-zero patterns, so that cleared RAM and untouched RAM cannot be confused.
    t.machine.ram.fill(0x55);
    t.machine.optionalRam.fill(0x66);
    operatePowerSwitch(t.run);
    stopEmulation(t.run);
    // The monitor writes its own variables and stack at the top of the RAM; below them the
    // switch's clearing shows.
    for (int a = 0; a < 0x80; ++a) ASSERT_EQ(t.machine.ram[a], 0x00) << a;
    for (uint8_t b : t.machine.optionalRam) ASSERT_EQ(b, 0x66);
}

TEST_F(RunStates, StepPausesARunningProcessorAfterOneMoreInstruction) {
    enter(State::Running);
    stepInstruction(t.run);
    EXPECT_EQ(state(), State::Paused);
    const uint16_t paused = pc();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(pc(), paused);         // nothing runs while paused
    togglePowerOrRun(t.run, false);  // F5 on the board now switches the power off
    EXPECT_EQ(state(), State::Off);
}

TEST_F(RunStates, ProcessorScreenOpenedWhileOffResetsThenStepsAndClosingStarts) {
    // A value far from the reset vector, so that finding FC00 below proves that the reset took
    // place.
    t.machine.cpu.pc = 0x1234;
    toggleProcessorScreen(t);
    EXPECT_TRUE(t.view.processorScreenShown);
    EXPECT_FALSE(t.view.infoScreenShown);
    EXPECT_EQ(t.machine.cpu.pc, 0xFC00);  // opening reset the processor
    stepInstruction(t.run);               // FC00 LDS #...
    // LDS with an immediate operand is one opcode byte and a two-byte value, so one step moves the
    // pc from FC00 to FC03.
    EXPECT_EQ(t.machine.cpu.pc, 0xFC03);
    EXPECT_TRUE(t.run.steppedWhileOff);
    EXPECT_EQ(state(), State::Off);
    toggleProcessorScreen(t);  // closing starts it and switches the power on
    EXPECT_EQ(state(), State::Running);
    EXPECT_FALSE(t.run.steppedWhileOff);
}

TEST_F(RunStates, ResetWithThePowerOffChangesOnlyTheRegisters) {
    t.machine.cpu = {0x11, 0x22, 0x3F, 0x4444, 0x5555, 0x6666};
    t.machine.ram[0] = 0x99;
    pressResetKey(t.run);
    // The first two registers survive the reset, the pc takes the vector FC00, and the other three
    // become zero.
    EXPECT_EQ(t.machine.cpu, (CpuRegisters{0x11, 0x22, 0x00, 0x0000, 0xFC00, 0x0000}));
    EXPECT_EQ(t.machine.ram[0], 0x99);
    EXPECT_EQ(state(), State::Off);
    // No thread was started: a reset does not switch the power on.
    EXPECT_FALSE(t.run.emulationThread.joinable());
}

TEST_F(RunStates, RemovingTheOptionalRamClearsOnlyASelectionInIt) {
    // 0180 lies in the optional RAM and 0080 in the standard RAM below 0100, so removal turns the
    // first selection into -1 and keeps the second.
    for (int selected : {0x0180, 0x0080}) {
        toggleOptionalRam(t);  // fitted
        ASSERT_TRUE(t.machine.optionalRamEnabled);
        t.view.ramEntryAddress = selected;
        t.view.ramEntryHighNibble = 3;
        toggleOptionalRam(t);  // removed
        EXPECT_FALSE(t.machine.optionalRamEnabled);
        EXPECT_EQ(t.view.ramEntryAddress, selected < 0x100 ? selected : -1);
    }
    EXPECT_EQ(effects.menuChecks, (std::vector<std::pair<int, bool>>{
                                      {203, true}, {203, false}, {203, true}, {203, false}}));
}

TEST_F(RunStates, RepaintRequestsFromTheThreadComeAtMostEvery32Ms) {
    enter(State::Running);
    const int before = effects.repaints;
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stopEmulation(t.run);
    // The measured time is used because a sleep may last longer than asked, which allows more
    // requests. It is taken after the stop, so it covers every request counted.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    const int requests = effects.repaints - before;
    EXPECT_GE(requests, 1);
    // For 300 ms the limit is 300 / 32 = 9, plus 2 for the rounding and for requests at the ends
    // of the interval.
    EXPECT_LE(requests, elapsed / 32 + 2);
}

// Everything the window thread does while the monitor runs, at once: keys, steps, RAM entry,
// a paste, a RAM file plan and a ROM load. Run under ThreadSanitizer, any unguarded access to
// the machine or the key flags shows as a race.
TEST_F(RunStates, WindowThreadOperationsInterleaveWithTheRunningMonitor) {
    LoadContext loads = t.loads();
    togglePowerOrRun(t.run, false);
    ASSERT_TRUE(waitForDisplay("CPU UP"));
    for (int round = 0; round < 3; ++round) {
        pressKey(t.machine, t.io, effects, u'E');
        // Keys are held for 500 ms of the fake clock, so jumping 600 makes the release due without
        // any real waiting.
        effects.now += 600;
        releaseDueKeys(t.machine, t.io, effects, effects.now);
        t.view.ramDumpShown = true;
        // A move from no selection counts from 0000 and lands on 0022. A selection left from the
        // round before would shift the target.
        clearRamEntry(t);
        moveRamSelection(t, 0x22);
        typeRamDigit(t, u'4');
        typeRamDigit(t, u'2');
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stepInstruction(t.run);
        togglePowerOrRun(t.run, true);  // resume (the processor screen's F5)
        // Count 05 covers two address bytes, two data bytes and the checksum. 05+00+20+AB+CD is
        // 19D, and the complement of its low byte 9D is 62.
        effects.clipboard = u"S1050020ABCD62\n";
        pasteClipboard(loads);
        executeRamLoad(loads);  // pauses the processor
        togglePowerOrRun(t.run, true);
        pressResetKey(t.run);
    }
    EXPECT_EQ(t.machine.ram[0x20], 0xAB);
    // The record fills 0020 and 0021, so the byte typed at 0022 lies just past it and is not
    // overwritten.
    EXPECT_EQ(t.machine.ram[0x22], 0x42);
    EXPECT_TRUE(loadRomImage(loads, std::vector<uint8_t>(1024, 0x01), u"ones"));
    // Loading a ROM leaves the power off, although the monitor was running just before.
    EXPECT_EQ(state(), State::Off);
}

}  // namespace
}  // namespace kobalux
