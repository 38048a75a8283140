/*
 * Passes the words after the program name to runCli.
 */
#include <iostream>

#include "cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kobalux::runCli(args, std::cout, std::cerr);
}
