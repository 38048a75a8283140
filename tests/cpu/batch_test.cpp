// Batches against single steps on random machines. The reference machine takes every access
// through Machine::read and write (pagesThroughBus) one instruction at a time; the other runs the
// same instructions in batches of every kind (instruction bound, cycle bound, a watch) over its
// pages. Both run the one interpreter, so this checks what batches and pages add: bounds, the
// registers kept in the batch, the fetch windows, the pages, the keypad's read page.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/board_io.h"
#include "board/machine.h"
#include "cpu/core.h"
#include "cpu/cpu.h"
#include "cpu/interpreter.h"

namespace kobalux {
namespace {

// The trainer's own I/O (keypad rows, display latches) with two more devices whose reads count
// up, so that a read made twice or out of order changes what the program sees: 0190 (I/O while
// the optional RAM is out) and 8000. Every hook call that does something is recorded in order.
// Reads of the keypad page are pure and answered from its ready bytes without a call, so they
// are left out of the record on both sides.
struct RecordedBoard {
    BoardIo io;
    void* boardContext = nullptr;
    bool (*boardIsIo)(void*, uint16_t) = nullptr;
    uint8_t (*boardRead)(void*, uint16_t) = nullptr;
    void (*boardWrite)(void*, uint16_t, uint8_t) = nullptr;
    uint8_t counter = 0;
    std::vector<std::string> log;

    static bool counts(uint16_t address) { return address == 0x0190 || address == 0x8000; }

    void install(Machine& machine) {
        installIoHooks(machine, io);
        boardContext = machine.ioContext;
        boardIsIo = machine.isIoAddress;
        boardRead = machine.ioRead;
        boardWrite = machine.ioWrite;
        machine.ioContext = this;
        machine.isIoAddress = [](void* c, uint16_t address) {
            auto& b = *static_cast<RecordedBoard*>(c);
            return counts(address) || b.boardIsIo(b.boardContext, address);
        };
        machine.ioRead = [](void* c, uint16_t address) -> uint8_t {
            auto& b = *static_cast<RecordedBoard*>(c);
            if (counts(address)) {
                b.note('r', address, b.counter);
                return b.counter++;
            }
            return b.boardRead(b.boardContext, address);  // a keypad row: pure
        };
        machine.ioWrite = [](void* c, uint16_t address, uint8_t value) {
            auto& b = *static_cast<RecordedBoard*>(c);
            b.note('w', address, value);
            if (!counts(address)) b.boardWrite(b.boardContext, address, value);
        };
    }

    void note(char kind, uint16_t address, uint8_t value) {
        char text[16];
        std::snprintf(text, sizeof text, "%c%04X=%02X", kind, address, value);
        log.emplace_back(text);
    }
};

struct Trainer {
    Machine machine;
    RecordedBoard board;
    uint64_t instructions = 0;
    uint64_t cycles = 0;
    Trainer() { board.install(machine); }
};

// Bytes that aim operands at the places where the memory map changes: page boundaries, the
// mirror, the keypad and display, the ROM and the vectors.
uint8_t interestingByte(std::mt19937& random) {
    static constexpr uint8_t Bytes[] = {0x00, 0x01, 0x3F, 0x7E, 0x7F, 0x80, 0x81, 0xBD,
                                        0xC0, 0xC1, 0xC6, 0xF0, 0xFC, 0xFE, 0xFF, 0x8D};
    if (random() % 2 == 0) return static_cast<uint8_t>(random());
    return Bytes[random() % std::size(Bytes)];
}

// The same random machine in both trainers; the first instruction in RAM is `opcode`.
void randomise(std::mt19937& random, int opcode, Trainer& a, Trainer& b) {
    static constexpr std::size_t RomSizes[] = {1, 2, 3, 100, 128, 200, 1024, 1024, 4096};
    std::vector<uint8_t> rom(RomSizes[random() % std::size(RomSizes)]);
    for (uint8_t& byte : rom) byte = interestingByte(random);
    std::array<uint8_t, 256> ram;
    std::array<uint8_t, 256> optionalRam;
    for (uint8_t& byte : ram) byte = interestingByte(random);
    for (uint8_t& byte : optionalRam) byte = interestingByte(random);
    const bool optionalRamEnabled = random() % 2 == 0;

    // Most runs start in RAM; some at a stretch's last bytes, in the ROM, in I/O or anywhere.
    static constexpr uint16_t Edges[] = {0x00FD, 0x00FE, 0x00FF, 0x017E, 0x017F,
                                         0x01FE, 0x01FF, 0xFFFE, 0xFFFF, 0xC003, 0xC110};
    uint16_t pc;
    switch (random() % 8) {
        case 0:
            pc = Edges[random() % std::size(Edges)];
            break;
        case 1:
            pc = static_cast<uint16_t>(0x10000 - 1 - random() % rom.size());
            break;
        case 2:
            pc = static_cast<uint16_t>(random());
            break;
        default:
            pc = static_cast<uint16_t>(random() % (optionalRamEnabled ? 0x200 : 0x100));
    }
    if (pc < 0x100) ram[pc] = static_cast<uint8_t>(opcode);
    if (pc >= 0x100 && pc < 0x200 && optionalRamEnabled) optionalRam[pc - 0x100] = uint8_t(opcode);

    CpuRegisters r;
    r.a = static_cast<uint8_t>(random());
    r.b = static_cast<uint8_t>(random());
    r.ccr = static_cast<uint8_t>(random());
    r.x = static_cast<uint16_t>(interestingByte(random) << 8 | random() % 256);
    r.sp = static_cast<uint16_t>(random() % 4 == 0 ? random() : random() % 0x100);
    r.pc = pc;
    const uint16_t keys = static_cast<uint16_t>(random());

    for (Trainer* t : {&a, &b}) {
        t->machine.rom = rom;
        t->machine.ram = ram;
        t->machine.optionalRam = optionalRam;
        t->machine.optionalRamEnabled = optionalRamEnabled;
        t->machine.cpu = r;
        for (std::size_t k = 0; k < 16; ++k) t->board.io.keyDown[k] = (keys >> k) & 1;
    }
}

// Stops before the batch's n-th instruction (n = 0: before the first).
struct StopBefore {
    uint64_t n;
    bool stopBefore(const CpuRegisters&) { return n-- == 0; }
};

void expectSame(const Trainer& reference, const Trainer& t, const std::string& where) {
    EXPECT_EQ(t.instructions, reference.instructions) << where;
    EXPECT_EQ(t.cycles, reference.cycles) << where;
    EXPECT_EQ(t.machine.cpu, reference.machine.cpu) << where;
    EXPECT_EQ(t.machine.ram, reference.machine.ram) << where;
    EXPECT_EQ(t.machine.optionalRam, reference.machine.optionalRam) << where;
    EXPECT_EQ(t.machine.rom, reference.machine.rom) << where;
    EXPECT_EQ(t.board.io.segmentLatch, reference.board.io.segmentLatch) << where;
    EXPECT_EQ(t.board.log, reference.board.log) << where;
}

TEST(Batch, RunsAsSingleStepsThroughTheBusDo) {
    std::mt19937 random(16);
    for (int trial = 0; trial < 2048; ++trial) {
        Trainer reference;
        reference.machine.pagesThroughBus = true;
        Trainer batched;
        randomise(random, trial % 256, reference, batched);
        const std::string where = "trial " + std::to_string(trial);

        for (int batch = 0; batch < 12 && !::testing::Test::HasFailure(); ++batch) {
            const int kind = batch < 3 ? batch : static_cast<int>(random() % 3);
            const uint64_t size = batch % 4 == 0 ? 1 : 1 + random() % 40;
            BatchResult ran;
            if (kind == 0) {  // an instruction bound
                ran = runBatchLocked(batched.machine, size);
                EXPECT_EQ(ran.instructions, size) << where;
            } else if (kind == 1) {  // a cycle bound: the first boundary at or past it
                const uint64_t bound = size * 3;
                ran = runBatchLocked(batched.machine, NoCycleLimit, bound);
                EXPECT_GE(ran.cycles, bound) << where;
                EXPECT_LT(ran.cycles, bound + 12) << where;
            } else {  // a watch that stops before the size-th instruction
                StopBefore watch{size - 1};
                ran = runBatchLocked(batched.machine, 100, NoCycleLimit, watch);
                EXPECT_EQ(ran.instructions, size - 1) << where;
            }
            batched.instructions += ran.instructions;
            batched.cycles += ran.cycles;
            while (reference.instructions < batched.instructions) {
                reference.cycles += step(reference.machine);
                ++reference.instructions;
            }
            expectSame(reference, batched, where + " batch " + std::to_string(batch));

            // Between batches the window thread may refit the optional RAM or load a ROM.
            if (random() % 8 == 0) {
                for (Trainer* t : {&reference, &batched}) {
                    t->machine.optionalRamEnabled = !t->machine.optionalRamEnabled;
                }
            }
            if (random() % 16 == 0) {
                std::vector<uint8_t> rom(random() % 2 ? 1024 : 4096);
                for (uint8_t& byte : rom) byte = interestingByte(random);
                reference.machine.rom = rom;
                batched.machine.rom = rom;
            }
        }
        if (::testing::Test::HasFailure()) break;
    }
}

// The interpreter's memory paths against the rules, address by address: every read gives what
// Machine::read gives (the keypad page from its ready bytes, with no hook call), every write
// lands where Machine::write puts it, for each shape of the memory map.
TEST(Batch, MemoryPathsAnswerAsReadAndWriteDo) {
    std::mt19937 random(2);
    for (const std::size_t romSize : {1u, 3u, 128u, 200u, 1024u, 4096u}) {
        for (const bool optionalRamEnabled : {false, true}) {
            Trainer direct;
            Trainer paged;
            randomise(random, 0, direct, paged);
            for (Trainer* t : {&direct, &paged}) {
                t->machine.rom.resize(romSize);
                t->machine.optionalRamEnabled = optionalRamEnabled;
            }
            const std::string where =
                std::to_string(romSize) + (optionalRamEnabled ? " with" : " without");
            Core core(paged.machine);
            for (uint32_t address = 0; address < 0x10000; ++address) {
                const auto a = static_cast<uint16_t>(address);
                ASSERT_EQ(core.read(a), direct.machine.read(a)) << std::hex << a << " " << where;
                const auto value = static_cast<uint8_t>(random());
                direct.machine.write(a, value);
                core.write(a, value);
            }
            expectSame(direct, paged, where);
        }
    }
}

// Outside RAM and ROM an instruction is fetched through the bus, and exactly as many bytes as
// its length: a device at 8000-8002 serves one instruction and records each read.
TEST(Batch, FetchesOnlyItsOwnBytesThroughTheBus) {
    struct Served {
        std::array<uint8_t, 3> bytes;
        std::vector<uint16_t> reads;
    };
    struct Case {
        std::array<uint8_t, 3> bytes;
        std::size_t reads;
        uint8_t a;
        uint16_t x;
    };
    const Case cases[] = {
        {{0x01, 0x86, 0x86}, 1, 0x00, 0x0000},  // NOP
        {{0x86, 0x42, 0x86}, 2, 0x42, 0x0000},  // LDA A #42
        {{0xCE, 0x12, 0x34}, 3, 0x00, 0x1234},  // LDX #1234
    };
    for (const Case& c : cases) {
        Machine machine;
        Served served{c.bytes, {}};
        machine.ioContext = &served;
        machine.isIoAddress = [](void*, uint16_t address) { return (address & 0xFFFC) == 0x8000; };
        machine.ioRead = [](void* context, uint16_t address) -> uint8_t {
            auto& s = *static_cast<Served*>(context);
            s.reads.push_back(address);
            return address < 0x8003 ? s.bytes[address - 0x8000] : 0x00;
        };
        machine.ioWrite = [](void*, uint16_t, uint8_t) {};
        machine.cpu.pc = 0x8000;
        runBatchLocked(machine, 1);
        EXPECT_EQ(served.reads.size(), c.reads) << std::hex << +c.bytes[0];
        EXPECT_EQ(machine.cpu.pc, 0x8000 + c.reads);
        EXPECT_EQ(machine.cpu.a, c.a);
        EXPECT_EQ(machine.cpu.x, c.x);
    }
}

TEST(Batch, AZeroBoundRunsNothing) {
    Trainer t;
    t.machine.cpu.pc = 0x0000;
    const BatchResult none[] = {runBatchLocked(t.machine, 0), runBatchLocked(t.machine, 5, 0)};
    for (const BatchResult& ran : none) {
        EXPECT_EQ(ran.instructions, 0u);
        EXPECT_EQ(ran.cycles, 0u);
    }
    EXPECT_EQ(t.machine.cpu.pc, 0x0000);
}

}  // namespace
}  // namespace kobalux
