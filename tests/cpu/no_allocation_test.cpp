// Executing instructions must never touch the heap: the emulation thread runs step 250000
// times a second with the machine lock held. This binary counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "board/board_io.h"
#include "board/machine.h"
#include "cpu/cpu.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace kobalux {
namespace {

TEST(Step, EveryOpcodeRunsWithoutAllocating) {
    Machine machine;
    BoardIo io;
    installIoHooks(machine, io);
    machine.rom.assign(1024, 0x00);
    machine.rom[0x3FA] = 0x00;  // SWI vector 0080
    machine.rom[0x3FB] = 0x80;
    counting = true;
    for (int opcode = 0; opcode < 256; ++opcode) {
        machine.ram[0x10] = static_cast<uint8_t>(opcode);
        machine.ram[0x11] = 0xC1;  // operands aim at the display latches, through the hooks
        machine.ram[0x12] = 0x10;
        machine.cpu.pc = 0x10;
        machine.cpu.sp = 0x00F0;
        machine.cpu.x = 0xC100;
        step(machine);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace kobalux
