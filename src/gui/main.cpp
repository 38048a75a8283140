// The kobalux program: the trainer in a window.
#include "gui/program.h"

int main(int argc, char** argv) {
    return kobalux::runProgram(argc, argv);
}
