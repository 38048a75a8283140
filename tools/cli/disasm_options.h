// The arguments of `kobalux-cli disasm`: one file, --org HHHH and --source. Pure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kobalux::cli {

struct DisasmOptions {
    std::string path;
    uint32_t org = 0;     // where a binary image or hex-byte text starts
    bool source = false;  // list as assembler source
    bool help = false;    // --help or -h: print the usage and do nothing else
};

// Parses the words after "disasm". Returns "" on success, else the one-line reason.
std::string parseDisasmOptions(const std::vector<std::string>& args, DisasmOptions& options);

}  // namespace kobalux::cli
