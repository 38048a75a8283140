// A machine with its board and a debugger, for the debugger's tests: programs are assembled into
// RAM, and runs go through Debugger::runLocked as the window's and kobalux-cli's do.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include "asm/assembler.h"
#include "board/board_io.h"
#include "board/machine.h"
#include "debug/debugger.h"
#include "monitor/monitor_rom.h"

namespace kobalux::testing {

struct DebugFixture : ::testing::Test {
    Machine machine;
    BoardIo io;
    debug::Debugger debugger;

    DebugFixture() {
        installIoHooks(machine, io);
        installMonitorRom(machine);
        machine.cpu.sp = 0x00C4;
    }

    // Assembles source into memory and returns its labels; pc goes to the first byte.
    std::map<std::string, uint16_t> load(std::string_view source) {
        const AsmResult result = assemble(source);
        for (const AsmError& error : result.errors) {
            ADD_FAILURE() << "line " << error.line << ": " << error.message;
        }
        for (const auto& [address, byte] : result.bytes) machine.write(address, byte.value);
        if (!result.bytes.empty()) machine.cpu.pc = result.bytes.begin()->first;
        std::map<std::string, uint16_t> labels;
        for (const AsmSymbol& symbol : result.symbols) {
            labels[symbol.name] = static_cast<uint16_t>(symbol.value);
        }
        return labels;
    }

    debug::DebugRun run(uint64_t instructions, uint64_t cycles = NoCycleLimit) {
        std::lock_guard<std::mutex> hold(machine.machineLock);
        return debugger.runLocked(machine, io, instructions, cycles);
    }
};

// Random bytes for the first 0xC0 bytes of RAM: a program that does a bit of everything,
// inside RAM or out of it, with the stack at 00C4 and the monitor in ROM.
inline void randomProgram(Machine& machine, std::mt19937& random) {
    for (std::size_t i = 0; i < 0xC0; ++i) machine.ram[i] = static_cast<uint8_t>(random());
    machine.cpu = {};
    machine.cpu.sp = 0x00C4;
    machine.cpu.pc = static_cast<uint16_t>(random() % 0xC0);
}

}  // namespace kobalux::testing
