// What the assembler knew of the program in RAM: its labels and, for each address where a line's
// bytes begin, that source line. Kept beside the machine after an assembler source is loaded, for
// whatever shows addresses by name (the debugger). Plain data, no Qt.
// Thread affinity: the window thread alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace kobalux {

struct SourceLineRef {
    int line = 0;      // 1-based
    std::string text;  // the line as written (UTF-8, or the source's own bytes)

    friend bool operator==(const SourceLineRef&, const SourceLineRef&) = default;
};

// The symbols of one assembled source. They describe the program as it was assembled: bytes
// that change in RAM afterwards (another load, RAM entry, the program itself) are not followed.
struct ProgramSymbols {
    std::filesystem::path source;             // the file; empty when no source was loaded
    std::map<std::string, uint16_t> labels;   // every label and EQU whose value is 0000-FFFF
    std::map<uint16_t, SourceLineRef> lines;  // the address of a line's first byte -> that line

    bool empty() const { return source.empty(); }

    friend bool operator==(const ProgramSymbols&, const ProgramSymbols&) = default;
};

}  // namespace kobalux
