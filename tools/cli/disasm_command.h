// `kobalux-cli disasm`: lists a binary image or hex-byte text (from --org on) or an S-record
// file (each byte at its address), one instruction per line, in the processor screen's format or
// (--source) as assembler source that assembles back to the same bytes.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kobalux::cli {

// args are the words after "disasm". Exit code 0, or 2 for a bad argument or file.
int disasmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kobalux::cli
