// The programs the interpreter's benchmarks run, set up on a Machine with the trainer's I/O:
// the CRC-16 loop of bench/crc16.asm in RAM (from 0000, SP 00C0), the monitor idling in ROM
// from its reset vector (scanning the keypad, refreshing the display), and a loop in RAM that
// mixes loads, stores, indexed and immediate arithmetic, the stack, a subroutine call and
// compare-and-branch.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "asm/assembler.h"
#include "board/board_io.h"
#include "board/machine.h"
#include "cpu/cpu.h"
#include "monitor/monitor_rom.h"

namespace kobalux::bench {

enum class Program : int { MixedLoop = 0, Monitor = 1, Crc16 = 2 };

inline constexpr uint8_t MixedLoop[] = {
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

// crc16.asm, assembled; ends the process if it cannot be read or does not assemble.
inline void loadCrc16(Machine& machine) {
    std::ifstream file(KOBALUX_CRC16_SOURCE);
    std::stringstream text;
    text << file.rdbuf();
    const AsmResult result = assemble(text.str());
    if (!file || !result.ok()) {
        std::fprintf(stderr, "cannot assemble %s\n", KOBALUX_CRC16_SOURCE);
        std::exit(2);
    }
    for (const auto& [address, byte] : result.bytes) machine.write(address, byte.value);
}

inline void prepare(Machine& machine, BoardIo& io, Program program) {
    installIoHooks(machine, io);
    installMonitorRom(machine);
    resetCpu(machine);
    if (program == Program::Monitor) return;
    if (program == Program::Crc16) {
        loadCrc16(machine);
    } else {
        for (std::size_t i = 0; i < sizeof MixedLoop; ++i) machine.ram[i] = MixedLoop[i];
    }
    machine.cpu.pc = 0x0000;
    machine.cpu.sp = 0x00C0;
}

}  // namespace kobalux::bench
