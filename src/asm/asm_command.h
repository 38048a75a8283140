// The "asm" command shared by kobalux-cli and kobalux-asm:
//   asm SOURCE [-o OUT.s19 | --bin OUT --range HHHH-HHHH] [--listing FILE]
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kobalux {

// args[0] is SOURCE (the word "asm" is already consumed). Without -o or --bin the S-records go
// to out; --help or -h prints the usage there. Returns 0 on success, 1 on any assembly error
// (then no file is written at all, and files of the output names that an earlier run left are
// removed), 2 on bad arguments, an unreadable source or an output that cannot be written.
int runAsmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kobalux
