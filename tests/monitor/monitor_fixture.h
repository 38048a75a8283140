// Runs the built-in monitor headless on a real Machine and BoardIo: presses keys the way the
// keyboard does (held for half a second of processor time), reads the display as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "board/board_io.h"
#include "board/display_text.h"
#include "board/machine.h"
#include "cpu/cpu.h"
#include "monitor/monitor_rom.h"

namespace kobalux::testing {

// A key stays down about 500 ms, that is 250000 cycles at 500 kHz; presses come 800 ms apart.
inline constexpr uint64_t HoldCycles = 250000;
inline constexpr uint64_t KeyPeriodCycles = 400000;

// The monitor's RAM, as its source lays it out.
inline constexpr uint16_t MonitorStackTop = 0x00D4;
inline constexpr uint16_t MonitorStackBottom = 0x00C8;
inline constexpr uint16_t DefaultUserSp = 0x00C4;

class MonitorTest : public ::testing::Test {
protected:
    Machine machine;
    BoardIo io;
    uint64_t cycles = 0;
    uint16_t lowestMonitorSp = 0xFFFF;  // deepest push seen while the monitor's stack is in use

    MonitorTest() {
        installIoHooks(machine, io);
        installMonitorRom(machine);
        resetAndSettle();
    }

    // The RESET key, then time for the monitor to show CPU UP.
    void resetAndSettle() {
        machine.reset();
        run(20000);
    }

    void run(uint64_t count) {
        const uint64_t end = cycles + count;
        while (cycles < end) {
            cycles += step(machine);
            const uint16_t sp = machine.cpu.sp;
            if (machine.cpu.pc >= 0xFC00 && sp < MonitorStackTop && sp >= 0x00C0 &&
                sp < lowestMonitorSp) {
                lowestMonitorSp = sp;
            }
        }
    }

    // Runs until the PC is `pc` (true) or `limit` cycles have passed (false).
    bool runUntilPc(uint16_t pc, uint64_t limit) {
        const uint64_t end = cycles + limit;
        while (cycles < end) {
            if (machine.cpu.pc == pc) return true;
            cycles += step(machine);
        }
        return machine.cpu.pc == pc;
    }

    static int keyIndex(char key) { return key <= '9' ? key - '0' : key - 'A' + 10; }

    void press(char key) {
        const int k = keyIndex(key);
        io.keyDown[k] = 1;
        run(HoldCycles);
        io.keyDown[k] = 0;
        run(KeyPeriodCycles - HoldCycles);
    }

    // Each character is a key, 0-9 or A-F; blanks are skipped.
    void type(std::string_view keys) {
        for (char key : keys) {
            if (key != ' ') press(key);
        }
    }

    std::string display() const { return displayText(io.segmentLatch); }

    void load(uint16_t address, std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) machine.write(address++, b);
    }

    uint16_t word(uint16_t address) const {
        return static_cast<uint16_t>(machine.read(address) << 8 | machine.read(address + 1));
    }
};

}  // namespace kobalux::testing
