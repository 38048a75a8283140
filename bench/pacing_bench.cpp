// The emulation thread in real time: the monitor runs for 5 s of wall time on RunControl's
// thread; reported are the effective clock (cycles executed / wall time, the trainer's is
// 500 kHz) and the thread's CPU time as a share of one host core. Both pacing modes are run:
// the deadline pacing the program uses and the busy-wait loop it replaced.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <pthread.h>
#include <time.h>

#include "board/effects.h"
#include "run/run_control.h"
#include "shell/trainer.h"

namespace {

using namespace kobalux;

struct QuietEffects : Effects {
    void playSound(Sound) override {}
    void requestRepaint() override {}
    uint64_t nowMs() override { return 0; }
};

double threadCpuSeconds(std::thread& thread) {
    clockid_t clock;
    if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0) return 0;
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void RealTimeMonitor(benchmark::State& state) {
    const auto pacing = static_cast<Pacing>(state.range(0));
    for (auto _ : state) {
        QuietEffects effects;
        Trainer trainer(effects);
        trainer.run.pacing = pacing;
        const auto start = std::chrono::steady_clock::now();
        togglePowerOrRun(trainer.run, false);  // power on: the monitor starts at FC00
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double cpu = threadCpuSeconds(trainer.run.emulationThread);
        const uint64_t cycles = trainer.run.cyclesRun.load();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stopEmulation(trainer.run);
        state.counters["clock_kHz"] = static_cast<double>(cycles) / wall / 1000.0;
        state.counters["clock_error_pct"] =
            (static_cast<double>(cycles) / wall / ProcessorClockHz - 1.0) * 100.0;
        state.counters["cpu_share_pct"] = cpu / wall * 100.0;
    }
}

BENCHMARK(RealTimeMonitor)
    ->ArgName("busy_wait")
    ->Arg(static_cast<int>(Pacing::Deadline))
    ->Arg(static_cast<int>(Pacing::BusyWait))
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
