// Assembly time for chains of EQUs that each name the next (resolved only once the whole
// chain is read) and for the monitor's own source. Both must grow linearly with the source.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "asm/assembler.h"

namespace {

using namespace kobalux;

// "L0 EQU L1+1", "L1 EQU L2+1", ... down to a last label with a plain value: every line
// waits for the one below it.
std::string chainedEquates(int64_t count) {
    std::string source;
    for (int64_t i = 0; i + 1 < count; ++i) {
        source.append("L").append(std::to_string(i)).append(" EQU L");
        source.append(std::to_string(i + 1)).append("+1\n");
    }
    source.append("L").append(std::to_string(count - 1)).append(" EQU 0\n FDB L0\n");
    return source;
}

void BM_ChainedEquates(benchmark::State& state) {
    const std::string source = chainedEquates(state.range(0));
    for (auto _ : state) {
        AsmResult result = assemble(source);
        if (!result.ok()) state.SkipWithError("the chain did not assemble");
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChainedEquates)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_MonitorSource(benchmark::State& state) {
    std::ifstream file(KOBALUX_MONITOR_SOURCE, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    for (auto _ : state) {
        AsmResult result = assemble(source);
        if (!result.ok()) state.SkipWithError("the monitor did not assemble");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_MonitorSource)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
