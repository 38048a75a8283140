// What the window shows: which screen is open, the view toggles and the RAM entry selection.
// Thread affinity: the window thread alone reads and writes it; no lock guards it.
#pragma once

#include <cstdint>

namespace kobalux {

struct ViewState {
    bool infoScreenShown = true;  // the program starts with the information screen open
    bool processorScreenShown = false;
    bool ramDumpShown = false;
    bool ramAddressFourDigits = true;
    int32_t ramEntryAddress = -1;     // the byte selected for direct entry; -1 = none
    int32_t ramEntryHighNibble = -1;  // the first digit typed for it; -1 = none (always while
                                      // nothing is selected)
    bool fullScreen = false;
};

}  // namespace kobalux
