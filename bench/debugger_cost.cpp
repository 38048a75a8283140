// Runs a benchmark program through the debugger for a given number of instructions, for
// counting host instructions with callgrind (bench/debugger.sh subtracts a short run from a long
// one):
//     kobalux-debugger-cost crc16|monitor nothing|points|trace COUNT
// nothing: a debugger with nothing set (no trace, no history); points: ten breakpoints and a
// watchpoint, none of them reached; trace: the same with the history's snapshots, which the
// trace is worked out from when it is read.
// All COUNT instructions go through one Debugger::runLocked, as kobalux-cli runs them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "bench_programs.h"
#include "debug/debugger.h"

int main(int argc, char** argv) {
    using namespace kobalux;
    const auto is = [&](int i, const char* word) { return std::strcmp(argv[i], word) == 0; };
    if (argc != 4 || !(is(1, "crc16") || is(1, "monitor")) ||
        !(is(2, "nothing") || is(2, "points") || is(2, "trace"))) {
        std::fprintf(stderr, "usage: %s crc16|monitor nothing|points|trace COUNT\n", argv[0]);
        return 2;
    }
    const bench::Program program = is(1, "crc16") ? bench::Program::Crc16 : bench::Program::Monitor;
    const uint64_t count = std::strtoull(argv[3], nullptr, 10);
    Machine machine;
    BoardIo io;
    bench::prepare(machine, io, program);

    debug::Debugger debugger;
    debugger.setRecording(is(2, "trace"));
    if (!is(2, "nothing")) {
        // Where neither program goes: RAM both leave alone.
        for (uint16_t address = 0x00A4; address < 0x00AE; ++address) {
            debugger.setBreakpoint(address, true);
        }
        debugger.addWatchpoint({0x00B0, 0x00B3, debug::Access::ReadWrite, {}});
    }
    std::lock_guard<std::mutex> hold(machine.machineLock);
    const debug::DebugRun ran = debugger.runLocked(machine, io, count);
    if (is(2, "trace")) debugger.traceLocked();  // read once, as a stop shows it
    std::printf("%llu instructions, %llu cycles, stop \"%s\"\n",
                static_cast<unsigned long long>(ran.instructions),
                static_cast<unsigned long long>(ran.cycles),
                debug::stopReasonName(ran.stop.reason));
    return ran.instructions == count ? 0 : 1;
}
