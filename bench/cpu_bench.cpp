// Emulated instructions per second for the CPU step, alone (as kobalux-cli runs, holding the
// lock for whole stretches) and inside the per-instruction lock/unlock that the emulation
// thread uses, for a mixed loop in RAM and for the monitor idling in ROM (scanning the keypad
// and refreshing the display through the I/O hooks). The trainer needs 250 thousand a second.
#include <benchmark/benchmark.h>

#include <mutex>

#include "board/board_io.h"
#include "board/machine.h"
#include "cpu/cpu.h"
#include "monitor/monitor_rom.h"

namespace {

using namespace kobalux;

// A loop in RAM mixing loads, stores, indexed and immediate arithmetic, the stack, a
// subroutine call and compare-and-branch, then starting over.
constexpr uint8_t Program[] = {
    0xCE, 0x00, 0x00,  // 0000 LDX #0000
    0x86, 0x00,        // 0003 LDA A #00
    0xA6, 0x80,        // 0005 LDA A 80,X
    0x8B, 0x01,        // 0007 ADD A #01
    0xA7, 0x80,        // 0009 STA A 80,X
    0x36,              // 000B PSH A
    0x32,              // 000C PUL A
    0x8D, 0x09,        // 000D BSR 0018
    0x08,              // 000F INX
    0x8C, 0x00, 0x10,  // 0010 CPX #0010
    0x26, 0xF0,        // 0013 BNE 0005
    0x7E, 0x00, 0x00,  // 0015 JMP 0000
    0x5C,              // 0018 INC B
    0xD7, 0x40,        // 0019 STA B 40
    0x39,              // 001B RTS
};

// Argument 0: the mixed loop in RAM; 1: the monitor from its reset vector.
void prepare(Machine& machine, BoardIo& io, int64_t program) {
    installIoHooks(machine, io);
    installMonitorRom(machine);
    if (program == 1) {
        resetCpu(machine);
        return;
    }
    for (std::size_t i = 0; i < sizeof Program; ++i) machine.ram[i] = Program[i];
    machine.cpu.pc = 0x0000;
    machine.cpu.sp = 0x00C0;
}

// Locked = true takes and releases machineLock around each step, as the emulation thread does.
template <bool Locked>
void runSteps(benchmark::State& state) {
    Machine machine;
    BoardIo io;
    prepare(machine, io, state.range(0));
    uint64_t cycles = 0;
    for (auto _ : state) {
        if constexpr (Locked) {
            std::lock_guard<std::mutex> hold(machine.machineLock);
            cycles += step(machine);
        } else {
            cycles += step(machine);
        }
    }
    benchmark::DoNotOptimize(cycles);
    state.SetItemsProcessed(state.iterations());
    state.counters["emulated_MHz"] =
        benchmark::Counter(static_cast<double>(cycles) / 1e6, benchmark::Counter::kIsRate);
}

void StepAlone(benchmark::State& state) { runSteps<false>(state); }
void StepUnderLock(benchmark::State& state) { runSteps<true>(state); }
BENCHMARK(StepAlone)->ArgName("monitor")->Arg(0)->Arg(1);
BENCHMARK(StepUnderLock)->ArgName("monitor")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
