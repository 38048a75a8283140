// The data-access log of a watched batch, which the debugger's watchpoints and trace read: on
// random machines and every opcode, the writes it notes are exactly the bytes that changed (with
// what they held before), and a batch with the log runs exactly as one without it.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "board/board_io.h"
#include "board/machine.h"
#include "cpu/core.h"
#include "cpu/cpu.h"
#include "cpu/interpreter.h"

namespace kobalux {
namespace {

std::vector<uint8_t> everyAddress() { return std::vector<uint8_t>(0x10000, 1); }

struct LoggingWatch {
    DataAccessLog log;
    static bool stopBefore(const CpuRegisters&) { return false; }
    DataAccessLog* accessLog() { return &log; }
};

struct Board {
    Machine machine;
    BoardIo io;
    Board() {
        installIoHooks(machine, io);
        machine.rom.assign(1024, 0x00);
        machine.rom[1022] = 0xFC;
    }
};

// One instruction at 0010 on random RAM: X and SP point into RAM or near its edges.
void randomise(std::mt19937& random, int opcode, Machine& m) {
    for (uint8_t& byte : m.ram) byte = static_cast<uint8_t>(random());
    for (uint8_t& byte : m.optionalRam) byte = static_cast<uint8_t>(random());
    for (uint8_t& byte : m.rom) byte = static_cast<uint8_t>(random());
    m.optionalRamEnabled = random() % 2 == 0;
    m.ram[0x10] = static_cast<uint8_t>(opcode);
    static constexpr uint16_t Pointers[] = {0x0000, 0x0040, 0x00F8, 0x00FF, 0x0100,
                                            0x0180, 0x01FE, 0xC0FF, 0xFFFE};
    m.cpu = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
             static_cast<uint8_t>(random()), Pointers[random() % std::size(Pointers)], 0x0010,
             static_cast<uint16_t>(random() % 4 == 0 ? Pointers[random() % std::size(Pointers)]
                                                     : random() % 0x100)};
}

TEST(AccessLog, NotesEveryWriteWithItsOldByteAndChangesNothing) {
    const std::vector<uint8_t> all = everyAddress();
    std::mt19937 random(16);
    for (int opcode = 0; opcode < 256; ++opcode) {
        for (int round = 0; round < 40; ++round) {
            Board logged;
            Board plain;
            randomise(random, opcode, logged.machine);
            plain.machine.ram = logged.machine.ram;
            plain.machine.optionalRam = logged.machine.optionalRam;
            plain.machine.optionalRamEnabled = logged.machine.optionalRamEnabled;
            plain.machine.rom = logged.machine.rom;
            plain.machine.cpu = logged.machine.cpu;
            const auto ramBefore = logged.machine.ram;
            const auto optionalBefore = logged.machine.optionalRam;

            LoggingWatch watch;
            watch.log.watchedReads = all.data();
            watch.log.watchedWrites = all.data();
            const BatchResult withLog = runBatchLocked(logged.machine, 1, NoCycleLimit, watch);
            const BatchResult without = runBatchLocked(plain.machine, 1);
            ASSERT_EQ(withLog.cycles, without.cycles);
            ASSERT_EQ(logged.machine.cpu, plain.machine.cpu) << "opcode " << opcode;
            ASSERT_EQ(logged.machine.ram, plain.machine.ram) << "opcode " << opcode;
            ASSERT_EQ(logged.machine.optionalRam, plain.machine.optionalRam);
            ASSERT_EQ(logged.io.segmentLatch, plain.io.segmentLatch);

            // Replaying the noted writes on the old RAM gives the new RAM, and each says what
            // was there before it.
            auto ram = ramBefore;
            auto optional = optionalBefore;
            const bool fitted = logged.machine.optionalRamEnabled;
            for (uint8_t i = 0; i < watch.log.writeCount; ++i) {
                const DataAccessLog::Access& w = watch.log.writes[i];
                uint8_t* byte = nullptr;
                if (w.address < 0x100) {
                    byte = &ram[w.address];
                } else if (fitted && w.address < 0x200) {
                    byte = &optional[w.address - 0x100];
                } else if (!fitted && w.address < 0x180) {
                    byte = &ram[w.address - 0x80];
                }
                if (byte == nullptr) continue;  // ROM, I/O or nowhere
                EXPECT_EQ(w.before, *byte) << "opcode " << opcode << " at " << w.address;
                *byte = w.value;
            }
            ASSERT_EQ(ram, logged.machine.ram) << "a write the log missed, opcode " << opcode;
            ASSERT_EQ(optional, logged.machine.optionalRam) << "opcode " << opcode;
        }
    }
}

TEST(AccessLog, NotesTheReadsOfAnInstructionButNotItsFetch) {
    const std::vector<uint8_t> all = everyAddress();
    struct Case {
        std::array<uint8_t, 3> bytes;
        uint8_t reads;
        uint8_t writes;
        uint16_t firstRead;
    };
    const Case cases[] = {
        {{0xFE, 0x00, 0x80}, 2, 0, 0x0080},  // LDX 0080: two bytes, high first
        {{0x3B, 0, 0}, 7, 0, 0x00B1},        // RTI from SP 00B0
        {{0x3F, 0, 0}, 2, 7, 0xFFFA},        // SWI: seven pushes, the vector
        {{0x7C, 0x00, 0x40}, 1, 1, 0x0040},  // INC 0040
        {{0x01, 0, 0}, 0, 0, 0},             // NOP
    };
    for (const Case& c : cases) {
        Board board;
        Machine& m = board.machine;
        m.ram[0x10] = c.bytes[0];
        m.ram[0x11] = c.bytes[1];
        m.ram[0x12] = c.bytes[2];
        m.cpu.pc = 0x0010;
        m.cpu.sp = 0x00B0;
        LoggingWatch watch;
        watch.log.watchedReads = all.data();
        watch.log.watchedWrites = all.data();
        runBatchLocked(m, 1, NoCycleLimit, watch);
        EXPECT_EQ(watch.log.readCount, c.reads) << int(c.bytes[0]);
        EXPECT_EQ(watch.log.writeCount, c.writes) << int(c.bytes[0]);
        if (c.reads > 0) {
            EXPECT_EQ(watch.log.reads[0].address, c.firstRead) << int(c.bytes[0]);
        }
    }
}

}  // namespace
}  // namespace kobalux
