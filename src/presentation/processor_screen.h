// The processor screen: the next instruction, the registers and flags, optionally the RAM dump
// with the byte selected for entry, the status line and the six buttons, built from a snapshot.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/registers.h"
#include "board/status_line.h"
#include "presentation/panel.h"

namespace kobalux {

struct RunControl;

// The button indexes of the processor screen, as its click regions number them.
enum class ProcessorButton : int {
    RunOrPause = 0,
    Step = 1,
    Reset = 2,
    RamDump = 3,
    Paste = 4,
    Close = 5,
};

// The processor state the screen shows, copied in one hold of machineLock.
struct ProcessorSnapshot {
    CpuRegisters registers;
    std::u16string nextInstruction;  // the disassembly of the instruction at pc
    std::array<uint8_t, 256> ram{};
    bool optionalRamFitted = false;
    std::array<uint8_t, 256> optionalRam{};  // all 0 while not fitted
    bool running = false;
};

// Takes the snapshot from run's machine; takes machineLock itself.
ProcessorSnapshot takeProcessorSnapshot(const RunControl& run);

// The view settings the screen depends on.
struct ProcessorView {
    bool ramDumpShown = false;
    bool ramAddressFourDigits = true;
    int32_t ramEntryAddress = -1;  // the byte selected for entry; -1 = none
};

struct ProcessorScreen {
    PanelRequest panel;
    int ramDumpFirstLine = -1;  // the panel line of the dump row for 0000; -1 = no dump
};

// The screen for snapshot, with the status line shown while it has not expired at now (ms).
ProcessorScreen processorScreen(const ProcessorSnapshot& snapshot, const ProcessorView& view,
                                const StatusLine& processorStatus, uint64_t now);

}  // namespace kobalux
