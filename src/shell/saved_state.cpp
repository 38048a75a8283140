/*
 * Packs the ROM, both RAMs and the optional-RAM switch into one flat run of bytes and unpacks it
 * again. Writer and reader share the constants below and must agree on the order of the parts.
 * Reading checks the header and the exact length before it touches the trainer, so a refused input
 * leaves everything as it was.
 */
#include "shell/saved_state.h"

#include <algorithm>
#include <mutex>

#include "loading/rom_image.h"
#include "monitor/monitor_rom.h"
#include "shell/trainer.h"

namespace kobalux {
namespace {

constexpr uint8_t Magic[4] = {'K', 'B', 'X', 'S'};
constexpr uint8_t Version = 1;
constexpr uint8_t FlagOptionalRam = 0x01;
constexpr std::size_t HeaderSize = 8;  // magic, version, flags, ROM size
constexpr std::size_t RamBytes = 512;  // standard and optional RAM

}  // namespace

std::vector<uint8_t> savedState(Trainer& t) {
    Machine& machine = t.machine;
    std::vector<uint8_t> out(std::begin(Magic), std::end(Magic));
    // Held until the return, so that ROM, RAM and switch all come from the same moment.
    std::lock_guard<std::mutex> hold(machine.machineLock);
    // A loaded ROM that equals the monitor byte for byte is also stored as size 0, without its
    // bytes.
    const bool monitor =
        std::equal(machine.rom.begin(), machine.rom.end(), MonitorRom.begin(), MonitorRom.end());
    const std::size_t romSize = monitor ? 0 : machine.rom.size();
    out.push_back(Version);
    out.push_back(machine.optionalRamEnabled ? FlagOptionalRam : 0);
    out.push_back(static_cast<uint8_t>(romSize & 0xFF));
    out.push_back(static_cast<uint8_t>(romSize >> 8));
    if (!monitor) out.insert(out.end(), machine.rom.begin(), machine.rom.end());
    out.insert(out.end(), machine.ram.begin(), machine.ram.end());
    out.insert(out.end(), machine.optionalRam.begin(), machine.optionalRam.end());
    return out;
}

bool restoreState(Trainer& t, std::span<const uint8_t> bytes) {
    // The length test comes first: it keeps the reads of bytes 0 to 7 in range.
    if (bytes.size() < HeaderSize || !std::equal(std::begin(Magic), std::end(Magic), bytes.begin()))
        return false;
    const uint8_t flags = bytes[5];
    // Low byte first: 00 04 gives 0x00 | 0x04 << 8 = 1024.
    const std::size_t romSize = bytes[6] | std::size_t{bytes[7]} << 8;
    // The length must match exactly; without a ROM that is 8 + 0 + 512 = 520 bytes.
    if (bytes[4] != Version || (flags & ~FlagOptionalRam) != 0 || romSize > MaxRomSize ||
        bytes.size() != HeaderSize + romSize + RamBytes) {
        return false;
    }
    const auto rom = bytes.subspan(HeaderSize, romSize);
    const auto ram = bytes.subspan(HeaderSize + romSize, 256);
    const auto optionalRam = bytes.subspan(HeaderSize + romSize + 256, 256);

    RunControl& run = t.run;
    stopEmulation(run);
    run.powerOn = false;
    run.steppedWhileOff = false;
    if (romSize == 0) {
        replaceRom(t.machine, {MonitorRom.begin(), MonitorRom.end()});
    } else {
        replaceRom(t.machine, {rom.begin(), rom.end()});
    }
    {
        // Covers the two copies alone; a std::mutex must not be locked again by the thread that
        // holds it, so check the neighbouring calls before widening this scope.
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        std::copy(ram.begin(), ram.end(), t.machine.ram.begin());
        std::copy(optionalRam.begin(), optionalRam.end(), t.machine.optionalRam.begin());
    }
    setOptionalRam(run, (flags & FlagOptionalRam) != 0);
    return true;
}

}  // namespace kobalux
