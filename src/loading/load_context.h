// The records the loaders read and change: the run control (with its Machine and effects), the
// two status lines and the pending RAM load. All owned by the program's main; window thread.
#pragma once

namespace kobalux {

struct RunControl;
struct StatusLine;
struct RamLoadPlan;

struct LoadContext {
    RunControl& run;
    StatusLine& romNotice;
    StatusLine& processorStatus;
    RamLoadPlan& pendingRamLoad;
};

}  // namespace kobalux
