// kobalux-cli: the headless front end (run, disasm). runCli is the whole program minus main,
// so tests can drive it in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kobalux {

// args excludes the program name. Returns the process exit code.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kobalux
