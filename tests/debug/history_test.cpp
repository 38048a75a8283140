// Stepping back: on random programs, with keys, RAM entry, loads, the optional RAM and RESET
// coming between instructions, going back to any boundary and forward again gives exactly the
// state the machine had there the first time, outside changes included.
#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <vector>

#include "cpu/cpu.h"
#include "debug/machine_state.h"
#include "debug_fixture.h"

namespace kobalux::testing {
namespace {

using debug::captureLocked;
using debug::MachineState;

// An outside change, made the same way on two machines.
struct Change {
    int kind;
    uint16_t address;
    uint8_t value;

    void apply(Machine& m, BoardIo& io) const {
        switch (kind) {
            case 0:  // a key goes down or up
                io.keyDown[value % 16] = io.keyDown[value % 16] ? 0 : 1;
                break;
            case 1:  // RAM entry
                m.write(address, value);
                break;
            case 2:
                m.optionalRamEnabled = !m.optionalRamEnabled;
                break;
            case 3:  // RESET
                resetCpu(m);
                break;
            case 4: {  // a ROM of another size loaded
                std::vector<uint8_t> rom(value % 2 ? 512 : 1024, value);
                rom[rom.size() - 2] = 0x00;
                rom[rom.size() - 1] = static_cast<uint8_t>(address);
                m.rom = rom;
                break;
            }
            default:  // a load over the program
                for (uint16_t a = address; a < address + 16 && a < 0xC0; ++a) m.ram[a] = value;
        }
    }
};

struct Recorded {
    std::vector<MachineState> states;  // at each boundary, after its outside changes
    std::vector<uint64_t> cycles;
};

// Runs a random program on a plain machine one instruction at a time and the same program
// through the debugger in batches of every size, with the same outside changes at the same
// boundaries; returns what the plain machine went through.
Recorded recordRun(std::mt19937& random, Machine& machine, BoardIo& io, debug::Debugger& debugger,
                   uint64_t count, unsigned changeOneIn = 3) {
    machine.optionalRam = {};
    machine.optionalRamEnabled = false;
    io.segmentLatch = {};
    for (std::size_t key = 0; key < 16; ++key) io.keyDown[key] = 0;
    Machine plain;
    BoardIo plainIo;
    installIoHooks(plain, plainIo);
    installMonitorRom(plain);
    installMonitorRom(machine);
    randomProgram(plain, random);
    machine.ram = plain.ram;
    machine.cpu = plain.cpu;

    Recorded recorded;
    uint64_t cycles = 0;
    uint64_t next = 0;
    std::lock_guard<std::mutex> hold(machine.machineLock);
    while (next < count) {
        if (random() % changeOneIn == 0) {
            const Change change{static_cast<int>(random() % 6),
                                static_cast<uint16_t>(random() % 0x200),
                                static_cast<uint8_t>(random())};
            change.apply(plain, plainIo);
            change.apply(machine, io);
        }
        const uint64_t stretch =
            std::min<uint64_t>(count - next, 1 + random() % (random() % 4 == 0 ? 700 : 40));
        for (uint64_t i = 0; i < stretch; ++i) {
            recorded.states.push_back(captureLocked(plain, plainIo));
            recorded.cycles.push_back(cycles);
            cycles += step(plain);
        }
        const debug::DebugRun ran = debugger.runLocked(machine, io, stretch);
        EXPECT_EQ(ran.instructions, stretch);
        next += stretch;
    }
    recorded.states.push_back(captureLocked(plain, plainIo));
    recorded.cycles.push_back(cycles);
    return recorded;
}

void expectAt(const Recorded& recorded, const Machine& machine, const BoardIo& io,
              const debug::Debugger& debugger, uint64_t position) {
    ASSERT_EQ(debugger.position(), position);
    ASSERT_EQ(debugger.cycles(), recorded.cycles[position]) << "at " << position;
    ASSERT_TRUE(captureLocked(machine, io) == recorded.states[position]) << "at " << position;
}

TEST_F(DebugFixture, BackAndForthAgainGivesEveryStateExactly) {
    std::mt19937 random(1717);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        debug::Debugger session;
        constexpr uint64_t Count = 3000;
        const Recorded recorded = recordRun(random, machine, io, session, Count);
        std::lock_guard<std::mutex> hold(machine.machineLock);
        expectAt(recorded, machine, io, session, Count);

        // Back one at a time, then forward one at a time, over a stretch with changes in it.
        const uint64_t back = 300 + random() % 500;
        for (uint64_t p = Count; p-- > Count - back;) {
            ASSERT_TRUE(session.goToLocked(machine, io, p));
            expectAt(recorded, machine, io, session, p);
        }
        for (uint64_t p = Count - back; p < Count; ++p) {
            session.runLocked(machine, io, 1);
            expectAt(recorded, machine, io, session, p + 1);
        }
        // Anywhere, in any order, and runs of any length from there.
        for (int jump = 0; jump < 40; ++jump) {
            const uint64_t p = random() % (Count + 1);
            ASSERT_TRUE(session.goToLocked(machine, io, p));
            expectAt(recorded, machine, io, session, p);
            const uint64_t more = std::min<uint64_t>(Count - p, random() % 600);
            EXPECT_EQ(session.runLocked(machine, io, more).instructions, more);
            expectAt(recorded, machine, io, session, p + more);
        }
        EXPECT_FALSE(session.goToLocked(machine, io, Count + 1)) << "no future to go to";
    }
}

TEST_F(DebugFixture, AChangeInThePastStartsTheHistoryAnewFromThere) {
    std::mt19937 random(99);
    const Recorded recorded = recordRun(random, machine, io, debugger, 2000);
    std::lock_guard<std::mutex> hold(machine.machineLock);
    ASSERT_TRUE(debugger.goToLocked(machine, io, 1000));
    machine.ram[0x10] ^= 0xFF;  // RAM entry while looking at the past
    const MachineState changed = captureLocked(machine, io);
    debugger.runLocked(machine, io, 50);
    EXPECT_EQ(debugger.historyEnd(), 1050u) << "the old future is gone";
    ASSERT_TRUE(debugger.goToLocked(machine, io, 1000));
    EXPECT_TRUE(captureLocked(machine, io) == changed);
    ASSERT_TRUE(debugger.goToLocked(machine, io, 999));
    EXPECT_TRUE(captureLocked(machine, io) == recorded.states[999]) << "before it, as it was";
}

TEST_F(DebugFixture, ThinnedHistoryStillReachesItsOldestStatesExactly) {
    std::mt19937 random(5);
    debugger.setSnapshotLimit(24);
    constexpr uint64_t Count = 40 * debug::SnapshotInterval;
    const Recorded recorded = recordRun(random, machine, io, debugger, Count, 20);
    std::lock_guard<std::mutex> hold(machine.machineLock);
    EXPECT_LE(debugger.history().snapshotCount(), 24u);
    const uint64_t start = debugger.historyStart();
    EXPECT_EQ(start, 0u);
    for (int jump = 0; jump < 30; ++jump) {
        const uint64_t p = start + random() % (Count - start);
        ASSERT_TRUE(debugger.goToLocked(machine, io, p));
        expectAt(recorded, machine, io, debugger, p);
    }
}

// The trace worked out from the history is the one a live trace records, outside changes and
// all, also after going back.
TEST_F(DebugFixture, TheTraceFromTheHistoryIsTheLiveOne) {
    std::mt19937 random(4096);
    Machine liveMachine;
    BoardIo liveIo;
    installIoHooks(liveMachine, liveIo);
    debug::Debugger live;
    live.setLiveTrace(true);
    live.setRecording(false);
    // Both machines go through the same random run with the same changes.
    std::mt19937 copy = random;
    recordRun(random, machine, io, debugger, 6000);
    recordRun(copy, liveMachine, liveIo, live, 6000);
    std::lock_guard<std::mutex> hold(machine.machineLock);
    std::lock_guard<std::mutex> holdLive(liveMachine.machineLock);
    const auto expectSame = [](const debug::TraceRing& a, const debug::TraceRing& b, uint64_t end) {
        ASSERT_EQ(a.end(), end);
        const std::vector<debug::TraceEntry> x = a.before(end, debug::TraceCapacity);
        const std::vector<debug::TraceEntry> y = b.before(end, debug::TraceCapacity);
        ASSERT_EQ(x.size(), debug::TraceCapacity);
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            ASSERT_EQ(x[i].number, y[i].number);
            ASSERT_EQ(x[i].pc, y[i].pc) << x[i].number;
            ASSERT_EQ(x[i].bytes, y[i].bytes) << x[i].number;
            ASSERT_EQ(x[i].after, y[i].after) << x[i].number;
            ASSERT_EQ(x[i].cycle, y[i].cycle) << x[i].number;
            ASSERT_EQ(x[i].writeCount, y[i].writeCount) << x[i].number;
            for (uint8_t w = 0; w < x[i].writeCount; ++w) {
                ASSERT_EQ(x[i].writes[w].address, y[i].writes[w].address);
                ASSERT_EQ(x[i].writes[w].before, y[i].writes[w].before);
                ASSERT_EQ(x[i].writes[w].value, y[i].writes[w].value);
            }
        }
    };
    expectSame(debugger.traceLocked(), live.traceLocked(), 6000);
    ASSERT_TRUE(debugger.goToLocked(machine, io, 5000));
    const debug::TraceRing& back = debugger.traceLocked();
    ASSERT_EQ(back.end(), 5000u);
    EXPECT_EQ(back.at(4999).pc, live.traceLocked().at(4999).pc);
    EXPECT_EQ(back.first(), 5000u - debug::TraceCapacity);
    EXPECT_EQ(back.at(2000).after, live.traceLocked().at(2000).after);
}

TEST_F(DebugFixture, BackToThePreviousStop) {
    load(" ORG $10\nL INCA\n BRA L\n");
    debugger.setBreakpoint(0x0011, true);
    run(100);  // stops at 0011, position 1
    run(100);  // once round: position 3
    run(100);  // position 5
    std::lock_guard<std::mutex> hold(machine.machineLock);
    ASSERT_EQ(debugger.position(), 5u);
    EXPECT_EQ(debugger.previousStop(), 3u);
    ASSERT_TRUE(debugger.goToLocked(machine, io, *debugger.previousStop()));
    EXPECT_EQ(machine.cpu.a, 2);
    EXPECT_EQ(debugger.previousStop(), 1u);
}

}  // namespace
}  // namespace kobalux::testing
