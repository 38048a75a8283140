// The interpreter's speed in emulated instructions per second and nanoseconds per instruction:
// in batches under one hold of the lock (as kobalux-cli runs), one step at a time alone, and one
// step per hold of the lock (as the window's emulation thread runs), on the mixed loop in RAM,
// the monitor idling in ROM and the CRC-16 loop in RAM. The trainer needs 250 thousand a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>

#include "bench_programs.h"

namespace {

using namespace kobalux;
using bench::Program;

using Clock = std::chrono::steady_clock;

// ns_per_instruction from the wall time of the whole loop.
void report(benchmark::State& state, Clock::time_point start, uint64_t instructions,
            uint64_t cycles) {
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    state.SetItemsProcessed(static_cast<int64_t>(instructions));
    state.counters["ns_per_instruction"] = elapsed.count() / static_cast<double>(instructions);
    state.counters["emulated_MHz"] =
        benchmark::Counter(static_cast<double>(cycles) / 1e6, benchmark::Counter::kIsRate);
}

// Batches of 10000 instructions, each under one hold of the lock.
void Batch(benchmark::State& state) {
    Machine machine;
    BoardIo io;
    bench::prepare(machine, io, static_cast<Program>(state.range(0)));
    uint64_t instructions = 0;
    uint64_t cycles = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        std::lock_guard<std::mutex> hold(machine.machineLock);
        const BatchResult ran = runBatchLocked(machine, 10000);
        instructions += ran.instructions;
        cycles += ran.cycles;
    }
    report(state, start, instructions, cycles);
}

// Locked = true takes and releases machineLock around each step, as the emulation thread does.
template <bool Locked>
void runSteps(benchmark::State& state) {
    Machine machine;
    BoardIo io;
    bench::prepare(machine, io, static_cast<Program>(state.range(0)));
    uint64_t cycles = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        if constexpr (Locked) {
            std::lock_guard<std::mutex> hold(machine.machineLock);
            cycles += step(machine);
        } else {
            cycles += step(machine);
        }
    }
    report(state, start, state.iterations(), cycles);
}

void StepAlone(benchmark::State& state) { runSteps<false>(state); }
void StepUnderLock(benchmark::State& state) { runSteps<true>(state); }

// Argument: 0 the mixed loop, 1 the monitor idling, 2 the CRC-16 loop.
BENCHMARK(Batch)->ArgName("program")->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(StepAlone)->ArgName("program")->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(StepUnderLock)->ArgName("program")->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
