// `kobalux-cli disasm`: lists a binary image (at --org) or an S-record file (each byte at its
// address), one instruction per line, with the CPU's own disassembler.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kobalux::cli {

// args are the words after "disasm". Exit code 0, or 2 for a bad argument or file.
int disasmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kobalux::cli
