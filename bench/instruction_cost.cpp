// Runs a benchmark program for a given number of instructions and nothing else, for counting
// host instructions with callgrind (bench/instructions.sh subtracts a short run from a long one):
//     kobalux-instruction-cost crc16|monitor batch|locked COUNT
// batch runs all of them in one batch under one hold of the lock, as kobalux-cli does; locked
// takes the lock, runs one instruction and releases it, COUNT times, as the window's emulation
// thread does (without its pacing).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "bench_programs.h"

int main(int argc, char** argv) {
    using namespace kobalux;
    if (argc != 4 || (std::strcmp(argv[1], "crc16") != 0 && std::strcmp(argv[1], "monitor") != 0) ||
        (std::strcmp(argv[2], "batch") != 0 && std::strcmp(argv[2], "locked") != 0)) {
        std::fprintf(stderr, "usage: %s crc16|monitor batch|locked COUNT\n", argv[0]);
        return 2;
    }
    const bench::Program program =
        std::strcmp(argv[1], "crc16") == 0 ? bench::Program::Crc16 : bench::Program::Monitor;
    const uint64_t count = std::strtoull(argv[3], nullptr, 10);
    Machine machine;
    BoardIo io;
    bench::prepare(machine, io, program);
    uint64_t cycles = 0;
    if (std::strcmp(argv[2], "batch") == 0) {
        std::lock_guard<std::mutex> hold(machine.machineLock);
        cycles = runBatchLocked(machine, count).cycles;
    } else {
        for (uint64_t i = 0; i < count; ++i) {
            std::lock_guard<std::mutex> hold(machine.machineLock);
            cycles += runBatchLocked(machine, 1).cycles;
        }
    }
    std::printf("%llu instructions, %llu cycles\n", static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(cycles));
    return 0;
}
