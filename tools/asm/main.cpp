// kobalux-asm: the assembler on its own, for the build (it assembles the monitor ROM) and for
// users: kobalux-asm SOURCE [-o OUT.s19 | --bin OUT --range HHHH-HHHH] [--listing FILE]
#include <iostream>
#include <string>
#include <vector>

#include "asm/asm_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kobalux::runAsmCommand(args, std::cout, std::cerr);
}
