// The process-wide records of the trainer, gathered in one place: the program's main (or a
// test) owns one Trainer and hands it to every operation. Built as at start-up: the monitor in
// ROM, the registers reset, the trainer Off and the information screen open.
// Thread affinity: machine and io are guarded by machine.machineLock as their headers say; run's
// atomics are shared with the emulation thread; everything else belongs to the window thread.
#pragma once

#include <filesystem>
#include <optional>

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
    std::optional<std::filesystem::path> lastRamFile;  // what File > Reload loads again
    FrameRecord frame;

    LoadContext loads() {
        return {run, romNotice, processorStatus, pendingRamLoad, programSymbols};
    }
};

}  // namespace kobalux
