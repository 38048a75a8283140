// The emulated trainer: registers, RAM, optional RAM, ROM image and the memory map that joins
// them, with the three I/O hooks that the display/keypad model installs.
//
// Thread affinity: every field below and every call of read and write happens while
// machineLock is held, by the emulation thread (one instruction per hold) or by the window
// thread (loaders, RAM entry, snapshots, the optional-RAM switch). The only exceptions are the
// start-up ROM copy and first reset, before any second thread exists. The hooks run inside
// their caller's hold and must not take the lock again: it is not recursive.
//
// The lock rule, for every library of the core: the bus and processor primitives (read, write,
// the I/O hooks, keyRowValue, step, resetCpu, disassemble and the instruction handlers) run
// inside a hold that their caller took, and their headers say so; any other function that must
// be called with machineLock held ends in "Locked". Every other operation that touches the
// Machine or the key flags (reset, pressKey, releaseDueKeys, the run control, the loaders, RAM
// entry, snapshots) takes machineLock itself, so it must not be called while the lock is held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "board/registers.h"

namespace kobalux {

inline constexpr std::size_t MaxRomSize = 4096;

// The memory map's RAM and ROM as 512 pages of 128 bytes, each pointing straight at the bytes
// behind it, for the interpreter's fast paths. A null page is one whose addresses read or write
// must decide one by one: I/O and unmapped space, the ROM's lowest page when the image does not
// begin on a page boundary, and for writing the ROM too (read and write are the rules; the
// pages only shortcut them where the answer is a plain array element). The one I/O page with
// bytes is the I/O read page below, for reading.
struct MemoryPages {
    static constexpr unsigned PageBits = 7;  // 128 bytes: the mirror 0100-017F is half of 256
    static constexpr std::size_t PageSize = std::size_t{1} << PageBits;
    static constexpr std::size_t Count = 0x10000 >> PageBits;

    std::array<const uint8_t*, Count> readable{};
    std::array<uint8_t*, Count> writable{};

    // The same bytes as runs of consecutive addresses kept in one array each (the standard RAM,
    // the optional RAM or the mirror, the ROM's whole pages): where instructions are fetched.
    struct Stretch {
        uint16_t start = 0;
        uint32_t length = 0;
        const uint8_t* bytes = nullptr;
    };
    std::array<Stretch, 3> stretches{};
};

struct Machine {
    Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    CpuRegisters cpu;

    std::array<uint8_t, 256> ram{};          // 0000-00FF; the stack lives here
    std::array<uint8_t, 256> optionalRam{};  // 0100-01FF while optionalRamEnabled
    bool optionalRamEnabled = false;
    std::vector<uint8_t> rom;  // 1-4096 bytes, its last byte at FFFF

    std::mutex machineLock;

    // Memory-mapped I/O. All three are set together (installIoHooks) or all are null, in which
    // case every address outside RAM and ROM is unmapped. The hooks may change the memory's
    // bytes but not the memory map (rom, optionalRamEnabled, the I/O read page): a batch of
    // instructions reads the pages it started with.
    void* ioContext = nullptr;
    bool (*isIoAddress)(void* context, uint16_t address) = nullptr;
    uint8_t (*ioRead)(void* context, uint16_t address) = nullptr;
    void (*ioWrite)(void* context, uint16_t address, uint8_t value) = nullptr;

    // Optional, installed with the hooks: a page of I/O addresses whose reads change nothing, as
    // the bytes read returns there (ioRead's answer at its I/O addresses, 0x00 at the others),
    // kept current by the hooks' owner under the lock. The pages map reads of it straight to
    // these bytes, so the interpreter asks no hook for them; writes still go to ioWrite.
    const uint8_t* ioReadPage = nullptr;
    uint16_t ioReadPageAddress = 0;  // its first address, a multiple of MemoryPages::PageSize

    // The byte the processor sees at address; 0x00 where nothing answers.
    uint8_t read(uint16_t address) const {
        if (address < 0x0100) [[likely]] {
            return ram[address];
        }
        if (address < 0x0200) {
            if (optionalRamEnabled) return optionalRam[address - 0x0100];
            if (address < 0x0180) return ram[address - 0x0080];  // 0100-017F mirror 0080-00FF
        } else {
            // The ROM ends at FFFF; an empty image puts its base at 10000, above every address.
            const std::size_t romBase = 0x10000 - rom.size();
            if (address >= romBase) return rom[address - romBase];
        }
        return readIo(address);
    }

    // The pages for the memory map as it stands: rebuilt when the ROM image (where its bytes
    // are, or its size), optionalRamEnabled, the I/O read page or pagesThroughBus has changed
    // since the last call, so those fields may be changed directly at any time (under the lock).
    const MemoryPages& pages() {
        if (rom.data() != pagesKey_.romData || rom.data() + rom.size() != pagesKey_.romEnd ||
            optionalRamEnabled != pagesKey_.optionalRamEnabled ||
            pagesThroughBus != pagesKey_.throughBus || ioReadPage != pagesKey_.ioReadPage ||
            ioReadPageAddress != pagesKey_.ioReadPageAddress) [[unlikely]] {
            rebuildPages();
        }
        return pages_;
    }

    // True: every page is null, so the interpreter takes every access through read and write.
    // The reference its fast paths are tested against, and a way to watch accesses.
    bool pagesThroughBus = false;

    // Stores value where the address is writable; ROM and unmapped addresses drop it.
    void write(uint16_t address, uint8_t value) {
        if (address < 0x0100) {
            ram[address] = value;
            return;
        }
        if (optionalRamEnabled) {
            if (address < 0x0200) {
                optionalRam[address - 0x0100] = value;
                return;
            }
        } else if (address < 0x0180) {
            ram[address - 0x0080] = value;
            return;
        }
        writeIo(address, value);
    }

private:
    // The I/O hooks, kept out of line so that the RAM and ROM paths of read and write, which
    // every instruction takes, stay small and need no saved registers.
    [[gnu::noinline]] uint8_t readIo(uint16_t address) const;
    [[gnu::noinline]] void writeIo(uint16_t address, uint8_t value);

    void rebuildPages();

    // What pages_ was built for.
    struct PagesKey {
        const uint8_t* romData = nullptr;
        const uint8_t* romEnd = nullptr;
        bool optionalRamEnabled = false;
        bool throughBus = false;
        const uint8_t* ioReadPage = nullptr;
        uint16_t ioReadPageAddress = 0;
    };
    MemoryPages pages_;
    PagesKey pagesKey_;
};

}  // namespace kobalux
