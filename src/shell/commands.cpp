#include "shell/commands.h"

#include "cpu/cpu.h"
#include "shell/ram_entry.h"
#include "shell/trainer.h"

namespace kobalux {

void toggleProcessorScreen(Trainer& t) {
    RunControl& run = t.run;
    if (t.view.processorScreenShown) {
        if (!run.running && (run.powerOn || run.steppedWhileOff)) {
            startEmulation(run);
            run.powerOn = true;
            run.steppedWhileOff = false;
        }
        t.view.processorScreenShown = false;
    } else {
        if (!run.powerOn) reset(t.machine);  // stepping then starts at the reset vector
        t.view.processorScreenShown = true;
    }
    t.view.infoScreenShown = false;
    clearRamEntry(t);
    t.effects.requestRepaint();
}

void toggleOptionalRam(Trainer& t) {
    // The window thread is the only writer of the flag, so reading it here needs no lock.
    const bool fitted = !t.machine.optionalRamEnabled;
    setOptionalRam(t.run, fitted);
    if (!fitted && t.view.ramEntryAddress >= 0x0100) clearRamEntry(t);
}

void toggleRamDump(Trainer& t) {
    t.view.ramDumpShown = !t.view.ramDumpShown;
    if (!t.view.ramDumpShown) clearRamEntry(t);
    t.effects.setMenuCheck(MenuRamDump, t.view.ramDumpShown);
    t.effects.requestRepaint();
}

void toggleRamAddressDigits(Trainer& t) {
    t.view.ramAddressFourDigits = !t.view.ramAddressFourDigits;
    t.effects.setMenuCheck(MenuRamAddressDigits, t.view.ramAddressFourDigits);
    t.effects.requestRepaint();
}

}  // namespace kobalux
