// A fresh Machine with a program placed in RAM, for running single instructions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "board/machine.h"
#include "cpu/cpu.h"

namespace kobalux::testing {

struct CpuFixture : ::testing::Test {
    Machine machine;
    CpuRegisters& r = machine.cpu;

    // Writes bytes at address through the bus and points pc there.
    void load(uint16_t address, std::initializer_list<uint8_t> bytes) {
        uint16_t at = address;
        for (uint8_t b : bytes) machine.write(at++, b);
        r.pc = address;
    }

    // Runs one instruction placed at 0x0040 and returns its cycles.
    unsigned exec(std::initializer_list<uint8_t> bytes) {
        load(0x0040, bytes);
        return step(machine);
    }
};

}  // namespace kobalux::testing
