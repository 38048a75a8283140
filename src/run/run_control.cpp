/*
 * Runs the processor in real time and carries out the power, run, step and reset operations on it.
 * Two drivers share one rule: a due time moves forward by the cycles executed and is compared with
 * the clock, in runLoop on a thread of its own and in runFrame on the caller's frames.
 * startEmulation and stopEmulation switch between running and halted for both, and the other
 * operations go through them. Whatever executes an instruction holds machineLock while it does so,
 * which keeps the window thread and the emulation thread from touching the machine at once.
 */
#include "run/run_control.h"

#include <chrono>
#include <limits>
#include <mutex>

#include "board/effects.h"
#include "board/machine.h"
#include "cpu/cpu.h"

namespace kobalux {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The division is exact at 500,000 Hz, giving 2,000 ns; a 7-cycle instruction is therefore due 14
// us after the one before it.
constexpr nanoseconds CycleTime{1'000'000'000 / ProcessorClockHz};  // 2 us
constexpr microseconds SleepWhenAhead{1000};
constexpr milliseconds ForgetDebtAfter{20};
constexpr microseconds BusyWaitYieldAbove{200};
constexpr milliseconds RepaintInterval{RepaintIntervalMs};

// One instruction under the held lock, through the stepper when one is set.
unsigned stepLocked(RunControl& run, bool& stop) {
    if (run.stepper != nullptr) return run.stepper(run.stepperContext, run.machine, stop);
    return step(run.machine);
}

}  // namespace

RunControl::~RunControl() {
    stopEmulation(*this);
}

void startEmulation(RunControl& run) {
    // The exchange tests and sets in one step, so starting a trainer that already runs changes
    // nothing and never replaces a live thread.
    if (run.running.exchange(true)) return;
    if (run.driver == RunDriver::Frames) {
        // Makes the next runFrame take its own time as the due time, so the time spent halted is
        // not owed.
        run.frames.started = false;
        return;
    }
    // A loop that ended by itself (afterStep) has left its thread to be joined.
    if (run.emulationThread.joinable()) run.emulationThread.join();
    // Assigning to a std::thread that is still joinable terminates the program, so the join above
    // has to come first.
    run.emulationThread = std::thread(runLoop, std::ref(run));
}

void stopEmulation(RunControl& run) {
    // Cleared before the join, or the loop would never end and the join would wait forever. The
    // caller must not hold machineLock here, because the loop may be waiting for it.
    run.running.store(false);
    if (run.emulationThread.joinable()) run.emulationThread.join();
}

void runLoop(RunControl& run) {
    if (run.quitting.load()) return;
    Machine& machine = run.machine;
    uint64_t cyclesRun = run.cyclesRun.load(std::memory_order_relaxed);
    Clock::time_point now = Clock::now();
    Clock::time_point deadline = now;     // when the instructions run so far are due
    Clock::time_point lastRepaint{};      // the epoch: the first instruction asks for a frame
    Clock::time_point lastReading = now;  // the clock is read again once 1 ms of work is queued

    while (run.running.load(std::memory_order_acquire)) {
        const Clock::time_point start = run.pacing == Pacing::BusyWait ? Clock::now() : now;
        unsigned cycles;
        bool finished = false;
        bool stopped = false;
        {
            std::lock_guard<std::mutex> hold(machine.machineLock);
            // Rechecked under the lock: no instruction starts once stopEmulation waits.
            if (!run.running.load(std::memory_order_relaxed)) return;
            cycles = stepLocked(run, stopped);
            if (run.afterStep != nullptr) {
                finished = run.afterStep(run.afterStepContext, machine, cycles);
            }
            // Cleared under the lock, so that whoever sees the stop sees the run ended.
            if (stopped) run.running.store(false);
        }
        cyclesRun += cycles;
        run.cyclesRun.store(cyclesRun, std::memory_order_relaxed);
        if (stopped) {
            run.effects.requestRepaint();
            return;
        }
        // Unlike a stepper's stop, this leaves running set, so startEmulation does nothing until
        // stopEmulation has cleared it and joined the thread.
        if (finished) return;

        const nanoseconds budget = cycles * CycleTime;
        if (run.pacing == Pacing::BusyWait) {
            while (true) {
                now = Clock::now();
                const nanoseconds remaining = budget - (now - start);
                if (remaining <= nanoseconds::zero()) break;
                if (remaining > BusyWaitYieldAbove) std::this_thread::yield();
            }
        } else {
            deadline += budget;
            // Reading the clock only after more than 1 ms of queued work (500 cycles) spares a
            // reading per instruction. It is also how lateness is made up: if a reading finds the
            // loop 5 ms late, about 6 ms of work runs unpaced before the next one.
            if (deadline - lastReading > SleepWhenAhead) {
                now = Clock::now();
                if (deadline - now > SleepWhenAhead) {
                    std::this_thread::sleep_until(deadline);
                    now = Clock::now();
                } else if (now - deadline > ForgetDebtAfter) {
                    deadline = now;  // a stall is not made up by racing
                }
                lastReading = now;
            }
        }

        // Under Deadline pacing now moves only when the clock is read, so a repaint can come due
        // only after such a reading.
        if (now - lastRepaint > RepaintInterval) {
            run.effects.requestRepaint();
            lastRepaint = now;
        }
        if (run.quitting.load(std::memory_order_relaxed)) return;
    }
}

uint64_t runFrame(RunControl& run, uint64_t nowUs) {
    if (run.driver != RunDriver::Frames || !run.running.load(std::memory_order_relaxed)) return 0;
    FrameClock& clock = run.frames;
    const uint64_t nowNs = nowUs * 1000;
    if (!clock.started) {
        clock.started = true;
        clock.deadlineNs = nowNs;
        return 0;
    }
    // 50 ms plus 20 ms: a frame that comes 60 ms after the due time runs all 30,000 cycles, while
    // one that comes 90 ms after it drops the whole debt and runs nothing.
    constexpr uint64_t forgetAfterNs =
        static_cast<uint64_t>(nanoseconds(milliseconds(LongestFrameMs) + ForgetDebtAfter).count());
    // The first test keeps the unsigned subtraction from wrapping when the last instruction ran
    // past the previous frame's time and the deadline lies ahead.
    if (nowNs > clock.deadlineNs && nowNs - clock.deadlineNs > forgetAfterNs) {
        clock.deadlineNs = nowNs;  // a long wait is not made up by racing
    }
    Machine& machine = run.machine;
    uint64_t& deadlineNs = clock.deadlineNs;
    const auto cycleNs = static_cast<uint64_t>(CycleTime.count());
    uint64_t cyclesRun = 0;
    if (run.afterStep == nullptr && run.stepper == nullptr) {
        // A page has one thread: the frame's instructions run as one batch, under one hold.
        if (deadlineNs < nowNs) {
            // Rounded up to whole cycles, so any remainder counts: 5,000 ns owed gives (5,000 +
            // 1,999) / 2,000 = 3 cycles.
            const uint64_t owed = (nowNs - deadlineNs + cycleNs - 1) / cycleNs;
            std::lock_guard<std::mutex> hold(machine.machineLock);
            cyclesRun = runBatchLocked(machine, std::numeric_limits<uint64_t>::max(), owed).cycles;
        }
        // Advances by the cycles executed, not by those owed, so a difference is carried into the
        // next frame.
        deadlineNs += cyclesRun * cycleNs;
    } else {
        // A hook sees every instruction, so they run one by one.
        while (deadlineNs < nowNs && run.running.load(std::memory_order_relaxed)) {
            unsigned cycles;
            bool finished = false;
            {
                std::lock_guard<std::mutex> hold(machine.machineLock);
                cycles = stepLocked(run, finished);
                if (run.afterStep != nullptr) {
                    // The hook stands on the left of the || so that it is still called for an
                    // instruction at which the stepper asked to stop.
                    finished = run.afterStep(run.afterStepContext, machine, cycles) || finished;
                }
            }
            cyclesRun += cycles;
            deadlineNs += cycles * cycleNs;
            if (finished) {
                // No thread has to be joined with this driver, so a finish by the hook clears
                // running just as a stop by the stepper does.
                run.running.store(false);
                break;
            }
        }
    }
    run.cyclesRun.store(run.cyclesRun.load(std::memory_order_relaxed) + cyclesRun,
                        std::memory_order_relaxed);
    if (nowUs - clock.lastRepaintUs > uint64_t{RepaintIntervalMs} * 1000) {
        run.effects.requestRepaint();
        clock.lastRepaintUs = nowUs;
    }
    return cyclesRun;
}

void togglePowerOrRun(RunControl& run, bool processorScreenShown) {
    // Off means neither running nor powered. A paused trainer still has powerOn set, so with the
    // processor screen shown it resumes where it was instead of being reset.
    if (!run.running && !run.powerOn) {
        reset(run.machine);
        run.powerOn = true;
        run.effects.playSound(Sound::PowerOn);
        startEmulation(run);
    } else if (!processorScreenShown) {
        stopEmulation(run);
        run.powerOn = false;
        run.steppedWhileOff = false;
        run.effects.playSound(Sound::PowerOff);
    } else {
        if (run.running) {
            stopEmulation(run);
        } else {
            startEmulation(run);
        }
        run.steppedWhileOff = false;
    }
    run.effects.requestRepaint();
}

void stepInstruction(RunControl& run) {
    // Joining the thread first ensures that the single step below is the only instruction executed
    // after the pause.
    if (run.running) stopEmulation(run);
    {
        std::lock_guard<std::mutex> hold(run.machine.machineLock);
        bool stopped = false;
        stepLocked(run, stopped);
    }
    // toggleProcessorScreen reads this flag on closing the screen, and starts a trainer that was
    // stepped without power.
    if (!run.powerOn) run.steppedWhileOff = true;
    run.effects.requestRepaint();
}

void pressResetKey(RunControl& run) {
    run.effects.playSound(Sound::ResetKey);
    reset(run.machine);
    run.effects.requestRepaint();
}

void operatePowerSwitch(RunControl& run) {
    if (run.running || run.powerOn) {
        stopEmulation(run);
        run.powerOn = false;
        run.effects.playSound(Sound::PowerOff);
    } else {
        {
            // CPU and RAM are prepared before the start so that the first instruction finds them
            // ready, and the block releases the lock before the new thread needs it.
            std::lock_guard<std::mutex> hold(run.machine.machineLock);
            resetCpu(run.machine);
            run.machine.ram.fill(0x00);
        }
        startEmulation(run);
        run.powerOn = true;
        run.effects.playSound(Sound::PowerOn);
    }
    run.steppedWhileOff = false;
    run.effects.requestRepaint();
}

void setOptionalRam(RunControl& run, bool fitted) {
    {
        // Under the lock the flag changes between two instructions, never in the middle of one.
        std::lock_guard<std::mutex> hold(run.machine.machineLock);
        run.machine.optionalRamEnabled = fitted;
    }
    run.effects.setMenuCheck(MenuOptionalRam, fitted);
    run.effects.requestRepaint();
}

}  // namespace kobalux
