/*
 * Pins down what a program sees at each kind of address: RAM and its mirror, the optional page,
 * the ROM at the top and the I/O addresses. The fixture puts the I/O hooks and the monitor ROM on
 * a new machine; its tests then go through read and write, and look into the machine's own arrays
 * to see where a byte landed. The last two tests build a machine without the hooks, to show what
 * those add and what a reset keeps.
 */
#include <gtest/gtest.h>

#include "board/board_io.h"
#include "board/machine.h"
#include "cpu/cpu.h"
#include "monitor/monitor_rom.h"

namespace kobalux {
namespace {

struct MemoryMap : ::testing::Test {
    Machine machine;
    BoardIo io;
    MemoryMap() {
        installIoHooks(machine, io);
        installMonitorRom(machine);
    }
};

TEST_F(MemoryMap, StartUpContents) {
    EXPECT_EQ(machine.read(0x0000), 0x86);
    EXPECT_EQ(machine.read(0x0001), 0x05);
    EXPECT_EQ(machine.read(0x0002), 0x00);
    EXPECT_FALSE(machine.optionalRamEnabled);
    EXPECT_EQ(machine.cpu, CpuRegisters{});
    EXPECT_EQ(machine.rom.size(), 1024u);
}

// The mirror covers $0100-$017F and maps to $0080-$00FF; from $0180 up, writes are dropped and
// reads give 00.
TEST_F(MemoryMap, WithoutOptionalRamPage1MirrorsTheUpperHalf) {
    machine.write(0x0100, 0x5A);
    EXPECT_EQ(machine.read(0x0080), 0x5A);
    machine.write(0x0005, 0x11);
    EXPECT_EQ(machine.read(0x0105), 0x00);  // 0105 mirrors 0085, not 0005
    machine.write(0x0180, 0x22);
    machine.write(0x01FF, 0x33);
    EXPECT_EQ(machine.read(0x0180), 0x00);
    EXPECT_EQ(machine.read(0x01FF), 0x00);
    EXPECT_EQ(machine.optionalRam, (std::array<uint8_t, 256>{}));
}

TEST_F(MemoryMap, OptionalRamIsIndependentAndKeepsItsBytes) {
    machine.optionalRamEnabled = true;
    machine.write(0x0100, 0xA5);
    machine.write(0x01FF, 0x5A);
    EXPECT_EQ(machine.read(0x0000), 0x86);
    EXPECT_EQ(machine.read(0x0080), 0x00);
    EXPECT_EQ(machine.read(0x0100), 0xA5);
    EXPECT_EQ(machine.read(0x0200), 0x00);
    // Switching the page off brings the mirror back but leaves the stored bytes alone, so they
    // reappear when it is switched on again.
    machine.optionalRamEnabled = false;
    EXPECT_EQ(machine.read(0x0100), machine.read(0x0080));
    machine.optionalRamEnabled = true;
    EXPECT_EQ(machine.read(0x0100), 0xA5);
    EXPECT_EQ(machine.read(0x01FF), 0x5A);
}

TEST_F(MemoryMap, RomSitsAtTheTopAndIgnoresWrites) {
    EXPECT_EQ(machine.read(0xFBFF), 0x00);
    const uint8_t first = machine.rom[0];
    // The complement differs from the old byte in every bit, so a write that got through would
    // show.
    machine.write(0xFC00, static_cast<uint8_t>(~first));
    EXPECT_EQ(machine.read(0xFC00), first);
    EXPECT_EQ(machine.rom[0], first);

    struct Case {
        std::size_t size;
        uint16_t base;
    };
    // The base follows from the size as $10000 - size: 512 bytes start at $FE00, and a single byte
    // sits at $FFFF.
    for (const Case& c : {Case{512, 0xFE00}, Case{4096, 0xF000}, Case{1, 0xFFFF}}) {
        machine.rom.assign(c.size, 0xEE);
        EXPECT_EQ(machine.read(c.base), 0xEE) << c.size;
        EXPECT_EQ(machine.read(static_cast<uint16_t>(c.base - 1)), 0x00) << c.size;
        EXPECT_EQ(machine.read(0xFFFF), 0xEE);
    }
    machine.rom.assign(512, 0xEE);
    EXPECT_EQ(machine.read(0xFC00), 0x00);
}

TEST_F(MemoryMap, IoAddresses) {
    // $C004 lies between the key rows but is not one, so it reads 00 where an idle row reads FF.
    EXPECT_EQ(machine.read(0xC004), 0x00);
    for (uint16_t row : {0xC003, 0xC005, 0xC006}) EXPECT_EQ(machine.read(row), 0xFF);
    machine.write(0xC110, 0xFF);
    EXPECT_EQ(machine.read(0xC110), 0x00);
    EXPECT_EQ(io.segmentLatch[0], 1);
    EXPECT_EQ(machine.read(0x8000), 0x00);  // unmapped
}

TEST(MemoryMapWithoutHooks, EverythingElseIsUnmapped) {
    Machine machine;
    EXPECT_EQ(machine.read(0xC003), 0x00);
    machine.write(0xC110, 0xFF);  // no hooks: dropped, no crash
    EXPECT_EQ(machine.read(0xC110), 0x00);
}

TEST(MachineReset, MonitorVectorAndKeptAccumulators) {
    Machine machine;
    installMonitorRom(machine);
    machine.cpu = {0xAA, 0xBB, 0x3F, 0x1234, 0x5678, 0x9ABC};
    machine.ram[0x10] = 0x42;
    reset(machine);
    // The accumulators keep AA and BB; the other registers are cleared except the program counter,
    // which gets the ROM's start, $FC00.
    EXPECT_EQ(machine.cpu, (CpuRegisters{0xAA, 0xBB, 0x00, 0x0000, 0xFC00, 0x0000}));
    EXPECT_EQ(machine.ram[0x10], 0x42);
}

}  // namespace
}  // namespace kobalux
