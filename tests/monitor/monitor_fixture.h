// Runs the built-in monitor headless on a real Machine and BoardIo: presses keys the way the
// keyboard does (pressKey, released by releaseDueKeys half a second later on a clock of
// processor cycles), reads the display as text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "asm/assembler.h"
#include "board/board_io.h"
#include "board/display_text.h"
#include "board/effects.h"
#include "board/machine.h"
#include "cpu/cpu.h"
#include "cpu/interpreter.h"
#include "monitor/monitor_rom.h"

namespace kobalux::testing {

// A key stays down 500 ms, that is 250000 cycles at 500 kHz; presses come 800 ms apart.
inline constexpr uint64_t CyclesPerMs = 500;
inline constexpr uint64_t HoldCycles = KeyHoldMs * CyclesPerMs;
inline constexpr uint64_t KeyPeriodCycles = 400000;

// No sound, no window; the clock is the processor's cycle count.
struct CycleClock : Effects {
    const uint64_t& cycles;
    explicit CycleClock(const uint64_t& cycles) : cycles(cycles) {}
    void playSound(Sound) override {}
    void requestRepaint() override {}
    uint64_t nowMs() override { return cycles / CyclesPerMs; }
};

// The monitor's RAM, as its source lays it out.
inline constexpr uint16_t MonitorStackTop = 0x00D4;
inline constexpr uint16_t MonitorStackBottom = 0x00C8;
inline constexpr uint16_t DefaultUserSp = 0x00C4;

// The entry points for user programs, as test programs name them.
inline constexpr std::string_view EntryPoints =
    "REDIS EQU $FCBC\nDSPLAY EQU $FD7B\nOUTSTO EQU $FD8D\nENCODE EQU $FDBB\n"
    "INCH EQU $FDF4\nIHB EQU $FE09\nOUTBYT EQU $FE20\nOUTHEX EQU $FE28\n"
    "OUTCH EQU $FE3A\nOUTSTR EQU $FE52\nDIGADD EQU $F0\n";

class MonitorTest : public ::testing::Test {
protected:
    Machine machine;
    BoardIo io;
    uint64_t cycles = 0;
    CycleClock clock{cycles};
    uint16_t lowestMonitorSp = 0xFFFF;  // lowest SP seen in the monitor's stack region (C5-D3)

    MonitorTest() {
        installIoHooks(machine, io);
        installMonitorRom(machine);
        resetAndSettle();
    }

    // The RESET key, then time for the monitor to show CPU UP.
    void resetAndSettle() {
        reset(machine);
        run(20000);
    }

    // The cycle count at which a held key is let go or a queued one goes down, or `end`.
    uint64_t nextRelease(uint64_t end) const {
        const uint64_t next = nextKeyEventMs(io);
        return next == UINT64_MAX ? end : std::min(end, next * CyclesPerMs);
    }

    // The lowest SP in the monitor's stack region while the monitor (the ROM) runs.
    void noteStack(const CpuRegisters& r) {
        if (r.pc >= 0xFC00 && r.sp < MonitorStackTop && r.sp > DefaultUserSp &&
            r.sp < lowestMonitorSp) {
            lowestMonitorSp = r.sp;
        }
    }

    // Looks at every instruction boundary of a batch: notes the stack after each instruction
    // (the batch's first boundary comes before any) and stops the batch at stopAt.
    struct BoundaryWatch {
        MonitorTest& test;
        std::optional<uint16_t> stopAt;
        bool first = true;

        bool stopBefore(const CpuRegisters& r) {
            if (!first) test.noteStack(r);
            first = false;
            return stopAt && r.pc == *stopAt;
        }
    };

    // Runs count cycles in batches under the lock, as kobalux-cli does, letting keys go when
    // their time is up; stops early (returning true) once the PC is stopAt.
    bool runTo(uint64_t end, std::optional<uint16_t> stopAt = std::nullopt) {
        while (true) {
            releaseDueKeys(machine, io, clock, clock.nowMs());
            const uint64_t stretchEnd = nextRelease(end);
            std::lock_guard<std::mutex> hold(machine.machineLock);
            if (cycles < stretchEnd) {
                BoundaryWatch watch{*this, stopAt};
                const BatchResult ran =
                    runBatchLocked(machine, UINT64_MAX, stretchEnd - cycles, watch);
                cycles += ran.cycles;
                if (ran.instructions > 0) noteStack(machine.cpu);
                if (cycles < stretchEnd) return true;  // the watch stopped it at stopAt
            }
            if (cycles >= end) return stopAt && machine.cpu.pc == *stopAt;
        }
    }

    void run(uint64_t count) { runTo(cycles + count); }

    // Runs until the PC is `pc` (true) or `limit` cycles have passed (false).
    bool runUntilPc(uint16_t pc, uint64_t limit) { return runTo(cycles + limit, pc); }

    static int keyIndex(char key) { return key <= '9' ? key - '0' : key - 'A' + 10; }

    // Presses the key as the keyboard does; it lets go by itself 500 ms later.
    void hold(char key) { pressKey(machine, io, clock, static_cast<char16_t>(key)); }

    // A key press and the pause after it: 800 ms of processor time.
    void press(char key) {
        hold(key);
        run(KeyPeriodCycles);
    }

    // Each character is a key, 0-9 or A-F; blanks are skipped.
    void type(std::string_view keys) {
        for (char key : keys) {
            if (key != ' ') press(key);
        }
    }

    std::string display() const { return displayText(io.segmentLatch); }

    // The display text as displayText reads it: the monitor's S is the pattern of 5.
    static std::string readAs(std::string_view text) {
        std::string read(text);
        for (char& c : read) {
            if (c == 'S') c = '5';
        }
        return read;
    }

    // Assembles source (which may name the entry points) into RAM and returns the value of
    // each label; an assembly error fails the test.
    std::map<std::string, uint16_t> loadProgram(std::string_view source) {
        const AsmResult result = assemble(std::string(EntryPoints) + std::string(source));
        for (const AsmError& error : result.errors) {
            ADD_FAILURE() << "line " << error.line << ": " << error.message;
        }
        for (const auto& [address, byte] : result.bytes) machine.write(address, byte.value);
        std::map<std::string, uint16_t> labels;
        for (const AsmSymbol& symbol : result.symbols) {
            labels[symbol.name] = static_cast<uint16_t>(symbol.value);
        }
        return labels;
    }

    // Four hex digits, then two: the way EXAM and SS show an address and its byte.
    std::string addressAndByte(uint16_t address) const {
        char text[8];
        std::snprintf(text, sizeof text, "%04X%02X", address, machine.read(address));
        return displayTextOfHex(text);
    }

    // Hex digits as displayText reads them (b and d are lower case on the display).
    static std::string displayTextOfHex(std::string text) {
        for (char& c : text) {
            if (c == 'B') c = 'b';
            if (c == 'D') c = 'd';
        }
        return text;
    }

    void load(uint16_t address, std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) machine.write(address++, b);
    }

    uint16_t word(uint16_t address) const {
        return static_cast<uint16_t>(machine.read(address) << 8 | machine.read(address + 1));
    }
};

}  // namespace kobalux::testing
