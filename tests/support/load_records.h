// The records a loader works on, built fresh for a test: a machine and its run control with a
// fake outside world, the two status lines, the pending RAM load and the context joining them.
#pragma once

#include "board/machine.h"
#include "board/status_line.h"
#include "loading/load_context.h"
#include "loading/program_symbols.h"
#include "loading/ram_load_plan.h"
#include "run/run_control.h"
#include "support/fake_effects.h"

namespace kobalux::testing {

struct LoadRecords {
    FakeEffects effects;
    Machine machine;
    RunControl run{machine, effects};
    StatusLine romNotice;
    StatusLine processorStatus;
    RamLoadPlan plan;
    ProgramSymbols symbols;
    LoadContext loads{run, romNotice, processorStatus, plan, symbols};
};

}  // namespace kobalux::testing
