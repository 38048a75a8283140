// The records the loaders read and change: the run control (with its Machine and effects), the
// two status lines, the pending RAM load and the symbols of the program loaded from source. All
// owned by the program's main; window thread.
#pragma once

namespace kobalux {

struct RunControl;
struct StatusLine;
struct RamLoadPlan;
struct ProgramSymbols;

struct LoadContext {
    RunControl& run;
    StatusLine& romNotice;
    StatusLine& processorStatus;
    RamLoadPlan& pendingRamLoad;
    ProgramSymbols& programSymbols;
};

}  // namespace kobalux
