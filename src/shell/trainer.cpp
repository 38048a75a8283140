#include "shell/trainer.h"

#include "cpu/cpu.h"
#include "monitor/monitor_rom.h"

namespace kobalux {

Trainer::Trainer(Effects& effects) : effects(effects) {
    installIoHooks(machine, io);
    // No second thread exists yet, so the copy and the first reset need no lock.
    installMonitorRom(machine);
    resetCpu(machine);
}

}  // namespace kobalux
