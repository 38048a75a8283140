// Breakpoints, watchpoints, step over and out, run to, and the rule that none of them touches
// the program: a run with them ends byte for byte where a run without them does.
#include <gtest/gtest.h>

#include <mutex>
#include <random>

#include "cpu/cpu.h"
#include "debug_fixture.h"

namespace kobalux::testing {
namespace {

using debug::Access;
using debug::StopReason;
using debug::Watchpoint;

// Runs count instructions on a random program twice, plainly and through a debugger with
// everything set, going on after every stop; both must end identical, at every stop too.
TEST(DebuggerRuns, LeaveTheProgramExactlyAsAPlainRunDoes) {
    // The fixed seed repeats the same programs on each run, so a failure can be found again from
    // the round and count it prints.
    std::mt19937 random(17);
    for (int round = 0; round < 40; ++round) {
        Machine plain;
        BoardIo plainIo;
        installIoHooks(plain, plainIo);
        installMonitorRom(plain);
        randomProgram(plain, random);

        Machine watched;
        BoardIo watchedIo;
        installIoHooks(watched, watchedIo);
        installMonitorRom(watched);
        // Copied rather than drawn again: a second randomProgram call would advance the generator
        // and give another program.
        watched.ram = plain.ram;
        watched.cpu = plain.cpu;

        debug::Debugger debugger;
        // Draws may repeat, so a round can have fewer than ten distinct breakpoints. They lie in
        // the 0xC0 bytes that randomProgram fills.
        for (int i = 0; i < 10; ++i)
            debugger.setBreakpoint(static_cast<uint16_t>(random() % 0xC0), true);
        const auto first = static_cast<uint16_t>(random() % 0xC0);
        debugger.addWatchpoint({first, static_cast<uint16_t>(first + 8), Access::ReadWrite, {}});
        debugger.addWatchpoint({0x00B0, 0x00C4, Access::Write, {}});  // the stack
        // Even rounds run with the live trace on, odd rounds with it off, so both settings are
        // compared with the plain run.
        debugger.setLiveTrace(round % 2 == 0);

        constexpr uint64_t Count = 3000;
        uint64_t ran = 0;
        uint64_t stops = 0;
        std::lock_guard<std::mutex> holdPlain(plain.machineLock);
        std::lock_guard<std::mutex> holdWatched(watched.machineLock);
        while (ran < Count) {
            // Asking for what is left makes the rounds total exactly 3000 instructions: a stop
            // after 120 leaves 2880 for the next call.
            const debug::DebugRun r = debugger.runLocked(watched, watchedIo, Count - ran);
            ran += r.instructions;
            if (r.stop.reason != StopReason::None) ++stops;
            // The plain machine runs as many instructions as the watched one just did, possibly
            // zero, which brings both to the same point before they are compared.
            runBatchLocked(plain, r.instructions);
            ASSERT_EQ(plain.cpu, watched.cpu) << "round " << round << " after " << ran;
            ASSERT_EQ(plain.ram, watched.ram) << "round " << round << " after " << ran;
            ASSERT_EQ(plainIo.segmentLatch, watchedIo.segmentLatch);
            // A stop that runs nothing does not advance ran, so a debugger stuck at one breakpoint
            // would loop here forever. The bound of 30000 stops turns that into a failure.
            ASSERT_LT(stops, 10 * Count) << "no instruction ran after a stop";
        }
    }
}

// One watchpoint on a small program, and where the run stops for it.
struct WatchCase {
    const char* name;
    Watchpoint watchpoint;
    uint16_t stopPc;   // the PC after the instruction that did it
    uint16_t address;  // what it touched
    bool write;
    // Compared for writes alone; the read cases simply repeat value here.
    uint8_t before;
    uint8_t value;
    uint16_t byPc;  // the instruction that did it
};

// INC has no direct form, so INC $40 takes three bytes and the next STAA sits at 0019. The
// addresses in WatchCase depend on these lengths, so a change to one instruction moves the
// expected values of the cases after it.
constexpr const char* WatchProgram = R"(
        ORG  $10
START   LDAA #$05       ; 0010
        STAA $40        ; 0012 writes 05 over 00
        LDAB $41        ; 0014 reads 41: 09
        INC  $40        ; 0016 reads 05, writes 06
        STAA $40        ; 0019 writes 05 over 06
        JSR  SUB        ; 001B pushes 001E at 00C4-00C3
        NOP             ; 001E
SUB     LDX  #$1234     ; 001F
        STX  $44        ; 0022 writes 12 at 44, 34 at 45
        RTS             ; 0024 reads 00C3-00C4
)";

TEST_F(DebugFixture, AWatchpointStopsRightAfterTheInstructionAndSaysOldAndNew) {
    // The run must stop at the first access that fits in address, kind and value. The read watch
    // on 40 passes over the STAA at 0012 and stops at the INC; the range 45-47 ignores the 12 that
    // STX writes at 44. The JSR case writes 00 over 00, so a write that changes nothing still
    // counts.
    const WatchCase cases[] = {
        {"write", {0x40, 0x40, Access::Write, {}}, 0x0014, 0x40, true, 0x00, 0x05, 0x0012},
        {"read", {0x41, 0x41, Access::Read, {}}, 0x0016, 0x41, false, 0x09, 0x09, 0x0014},
        {"read of a read-modify-write",
         {0x40, 0x40, Access::Read, {}},
         0x0019,
         0x40,
         false,
         0x05,
         0x05,
         0x0016},
        {"only the value 06: not the 05 before",
         {0x40, 0x40, Access::Write, 0x06},
         0x0019,
         0x40,
         true,
         0x05,
         0x06,
         0x0016},
        {"a range, its second byte first",
         {0x45, 0x47, Access::Write, {}},
         0x0024,
         0x45,
         true,
         0x00,
         0x34,
         0x0022},
        {"the stack a JSR pushes onto",
         {0x00C3, 0x00C3, Access::Write, {}},
         0x001F,
         0x00C3,
         true,
         0x00,
         0x00,
         0x001B},
        {"the stack an RTS pulls from",
         {0x00C4, 0x00C4, Access::Read, {}},
         0x001E,
         0x00C4,
         false,
         0x1E,
         0x1E,
         0x0024},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one machine, and an earlier one leaves its values at 40 and on the
        // stack. The fill also erases the program, so load and the byte at 41 must come after it.
        machine.ram.fill(0);
        machine.cpu.sp = 0x00C4;
        load(WatchProgram);
        machine.ram[0x41] = 0x09;
        debugger.clearWatchpoints();
        debugger.addWatchpoint(c.watchpoint);
        const debug::DebugRun r = run(100);
        ASSERT_EQ(r.stop.reason, StopReason::Watchpoint);
        ASSERT_TRUE(r.stop.hit.has_value());
        EXPECT_EQ(machine.cpu.pc, c.stopPc);
        // stop.pc is where the program goes on, while hit->pc below is the instruction that made
        // the access: 0014 and 0012 in the first case.
        EXPECT_EQ(r.stop.pc, c.stopPc);
        EXPECT_EQ(r.stop.hit->address, c.address);
        EXPECT_EQ(r.stop.hit->write, c.write);
        if (c.write) {
            EXPECT_EQ(r.stop.hit->before, c.before);
        }
        EXPECT_EQ(r.stop.hit->value, c.value);
        EXPECT_EQ(r.stop.hit->pc, c.byPc);
    }
}

TEST_F(DebugFixture, ABreakpointStopsBeforeItsInstructionAndTheRunGoesOnFromIt) {
    const auto labels = load(R"(
        ORG  $10
LOOP    INCA
        CMPA #3
        BNE  LOOP
        SWI
)");
    debugger.setBreakpoint(labels.at("LOOP") + 1, true);  // the CMPA
    for (uint8_t a = 1; a <= 3; ++a) {
        // The first run executes just the INCA. Later ones go on from the stop with CMPA, BNE and
        // INCA, so A grows by one each time.
        const debug::DebugRun r = run(100);
        ASSERT_EQ(r.stop.reason, StopReason::Breakpoint);
        EXPECT_EQ(machine.cpu.pc, 0x0011);
        EXPECT_EQ(machine.cpu.a, a) << "each Run goes once round the loop";
    }
    // A breakpoint where the run starts stops it at once unless it goes on from a stop there.
    debugger.setBreakpoint(0x0011, false);
    debugger.setBreakpoint(0x0010, true);
    machine.cpu.pc = 0x0010;
    EXPECT_EQ(run(100).instructions, 0u);
    // A is 3 here, so INCA makes it 4, CMPA finds no match and BNE returns to 0010: three
    // instructions.
    const debug::DebugRun again = run(100);
    EXPECT_EQ(again.stop.reason, StopReason::Breakpoint);
    EXPECT_EQ(again.instructions, 3u) << "went on from the stop, once round the loop";
}

TEST_F(DebugFixture, StepOverRunsACallToItsReturnAndStepOutLeavesTheSubroutine) {
    const auto labels = load(R"(
        ORG  $10
START   JSR  OUTER      ; 0010
        BSR  LEAF       ; 0013
        NOP             ; 0015
OUTER   BSR  LEAF       ; 0016
        BSR  LEAF       ; 0018
        RTS             ; 001A
LEAF    INCB            ; 001B
        RTS             ; 001C
)");
    // Held for the rest of the test, so runs call runLocked directly. The fixture's run() would
    // lock the same mutex again and deadlock.
    std::lock_guard<std::mutex> hold(machine.machineLock);
    // This sets the goal and runs nothing; the runLocked call after it does the work. It returns
    // false when pc is not at a call, as the NOP below shows.
    ASSERT_TRUE(debugger.stepOverLocked(machine));
    debug::DebugRun r = debugger.runLocked(machine, io, 1000);
    EXPECT_EQ(r.stop.reason, StopReason::StepOver);
    EXPECT_EQ(machine.cpu.pc, 0x0013);
    EXPECT_EQ(machine.cpu.b, 2) << "both nested calls ran";
    EXPECT_EQ(machine.cpu.sp, 0x00C4);

    ASSERT_TRUE(debugger.stepOverLocked(machine));  // BSR
    r = debugger.runLocked(machine, io, 1000);
    EXPECT_EQ(machine.cpu.pc, 0x0015);
    EXPECT_FALSE(debugger.stepOverLocked(machine)) << "a NOP is no call";

    // Into OUTER, then into its first LEAF: step out leaves LEAF, then OUTER.
    machine.cpu.pc = labels.at("START");
    debugger.runLocked(machine, io, 2);  // JSR, BSR: now at LEAF
    ASSERT_EQ(machine.cpu.pc, labels.at("LEAF"));
    // LEAF was entered by the BSR at 0016, so its RTS leads to 0018.
    debugger.stepOutLocked(machine);
    r = debugger.runLocked(machine, io, 1000);
    EXPECT_EQ(r.stop.reason, StopReason::StepOut);
    EXPECT_EQ(machine.cpu.pc, 0x0018);
    // At 0018 OUTER still has a BSR to LEAF ahead. Step out must let that nested call return to
    // 001A and stop only after OUTER's own RTS, at 0013.
    debugger.stepOutLocked(machine);
    r = debugger.runLocked(machine, io, 1000);
    EXPECT_EQ(machine.cpu.pc, 0x0013);
    EXPECT_EQ(machine.cpu.sp, 0x00C4);

    debugger.runTo(labels.at("LEAF") + 1);
    r = debugger.runLocked(machine, io, 1000);
    EXPECT_EQ(r.stop.reason, StopReason::RunTo);
    EXPECT_EQ(machine.cpu.pc, 0x001C);
    EXPECT_EQ(debugger.goal(), debug::Goal::None) << "a goal ends with its stop";
}

// The built-in monitor's OUTSTR returns after the patterns that follow the JSR, not to the
// byte after the JSR, and moves the stack back to where it was on the way.
TEST_F(DebugFixture, StepOverAJsrToOutstrStopsAfterItsString) {
    load(R"(
        ORG  $10
        JSR  $FE52      ; OUTSTR
        FCB  $37,$4F,$0E,$0E,$7E+$80
        NOP             ; 0018
)");
    machine.ram[0xF0] = 0xC1;  // DIGADD: the leftmost digit
    machine.ram[0xF1] = 0x6F;
    std::lock_guard<std::mutex> hold(machine.machineLock);
    // The JSR pushes 0013, the address of the first pattern, but the program resumes five bytes
    // later at 0018. Waiting for pc to reach 0013 would miss the return.
    ASSERT_TRUE(debugger.stepOverLocked(machine));
    // The count is just an upper limit; the StepOver reason shows that the goal ended the run and
    // not the limit.
    const debug::DebugRun r = debugger.runLocked(machine, io, 100000);
    EXPECT_EQ(r.stop.reason, StopReason::StepOver);
    EXPECT_EQ(machine.cpu.pc, 0x0018);
    EXPECT_EQ(machine.cpu.sp, 0x00C4);
    EXPECT_EQ(digitPattern(io.segmentLatch, 5), 0x37) << "the string was shown";
}

TEST_F(DebugFixture, TheTraceKeepsTheLastInstructionsWithTheirWritesAndCycles) {
    load(R"(
        ORG  $10
LOOP    INC  $40
        BRA  LOOP
)");
    const debug::DebugRun r = run(debug::TraceCapacity + 12);
    ASSERT_EQ(r.instructions, debug::TraceCapacity + 12);
    std::lock_guard<std::mutex> hold(machine.machineLock);
    const debug::TraceRing& trace = debugger.traceLocked();
    EXPECT_EQ(trace.size(), debug::TraceCapacity);
    // size() is capped at the capacity, while end() goes on counting, so the oldest 12 entries are
    // gone and end() - 1 names the newest.
    EXPECT_EQ(trace.end(), debug::TraceCapacity + 12);
    const debug::TraceEntry& last = trace.at(trace.end() - 1);  // the BRA
    EXPECT_EQ(last.pc, 0x0013);
    EXPECT_EQ(last.text(), "BRA 0010");
    EXPECT_EQ(last.writeCount, 0);
    EXPECT_EQ(last.cycle, debugger.cycles());
    const debug::TraceEntry& inc = trace.at(trace.end() - 2);
    EXPECT_EQ(inc.text(), "INC 0040");
    ASSERT_EQ(inc.writeCount, 1);
    EXPECT_EQ(inc.writes[0].address, 0x0040);
    EXPECT_EQ(inc.writes[0].value, machine.ram[0x40]);
    // The cast matters when INC wraps from FF to 00: 0 - 1 is -1 as an int, but FF as a byte.
    EXPECT_EQ(inc.writes[0].before, static_cast<uint8_t>(machine.ram[0x40] - 1));
    EXPECT_EQ(inc.cycles, 6);
    // An entry's cycle is the running total after its instruction, so the difference is the BRA's
    // own 4 cycles.
    EXPECT_EQ(last.cycle - inc.cycle, 4u);
    EXPECT_NE(debug::traceEntryJson(inc).find("\"text\":\"INC 0040\",\"a\""), std::string::npos);
    // Half of the instructions are INC, so 40 is raised TraceCapacity / 2 + 6 times. The literal
    // 05 and 06 hold only while TraceCapacity / 2 is a multiple of 256, which wraps the byte back
    // to 0 before the last six.
    EXPECT_NE(debug::traceEntryJson(inc).find("\"writes\":[{\"address\":\"0040\",\"old\":\"05\","
                                              "\"new\":\"06\"}]"),
              std::string::npos);
}

TEST_F(DebugFixture, TheStopwatchCountsFromItsReset) {
    load(" ORG $10\nL NOP\n BRA L\n");
    run(10);
    // Without the reset the counts below would be 14 instructions and 42 cycles, as the first ten
    // take 30 cycles.
    debugger.resetStopwatch();
    run(4);
    EXPECT_EQ(debugger.stopwatchInstructions(), 4u);
    EXPECT_EQ(debugger.stopwatchCycles(), 12u);  // NOP 2, BRA 4, twice
}

}  // namespace
}  // namespace kobalux::testing
