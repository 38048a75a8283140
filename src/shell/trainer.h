// The process-wide records of the trainer, gathered in one place: the program's main (or a
// test) owns one Trainer and hands it to every operation. Built as at start-up: the monitor in
// ROM, the registers reset, the trainer Off and the information screen open.
// Thread affinity: machine and io are guarded by machine.machineLock as their headers say; run's
// atomics are shared with the emulation thread; everything else belongs to the window thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "board/board_io.h"
#include "board/effects.h"
#include "board/machine.h"
#include "board/status_line.h"
#include "loading/load_context.h"
#include "loading/program_symbols.h"
#include "loading/ram_load_plan.h"
#include "presentation/frame_record.h"
#include "run/run_control.h"
#include "shell/view_state.h"

namespace kobalux {

// What File > Reload loads again: the last RAM file by its path (read again from there), or one
// whose bytes a front end handed over (a web page's picked or dropped file), by its name with a
// copy of those bytes; such a front end may be able to read the file again itself, and then
// names it by a number of its own.
struct LastRamFile {
    std::filesystem::path path;
    std::optional<std::string> keptBytes;  // set for a file handed over as bytes
    uint32_t frontEndFile = 0;             // not 0: the front end reads this file again
    bool freshBytesAwaited = false;        // it was asked and has not answered yet
};

struct Trainer {
    explicit Trainer(Effects& effects);
    Trainer(const Trainer&) = delete;
    Trainer& operator=(const Trainer&) = delete;

    Effects& effects;
    Machine machine;
    BoardIo io;
    RunControl run{machine, effects};  // after machine: the thread stops before it goes
    ViewState view;
    StatusLine romNotice;
    StatusLine processorStatus;
    RamLoadPlan pendingRamLoad;
    ProgramSymbols programSymbols;  // of the last assembler source loaded into RAM
    std::optional<LastRamFile> lastRamFile;
    FrameRecord frame;

    LoadContext loads() {
        return {run, romNotice, processorStatus, pendingRamLoad, programSymbols};
    }
};

}  // namespace kobalux
