// The kobalux program: the trainer in a window.
#include "gui/program.h"

#if defined(__SANITIZE_ADDRESS__)
// Debug builds run with the leak checker; fontconfig and Qt keep a few allocations for the
// whole process, which are not ours to report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6Gui\nleak:libQt6Core\nleak:libdbus-1\nleak:libQt6DBus\n";
}
#endif

int main(int argc, char** argv) {
    return kobalux::runProgram(argc, argv);
}
