// The options of `kobalux-cli run`, parsed strictly: every malformed value is refused with a
// message that says what was expected. Pure: no file is opened and nothing is run here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/listing.h"
#include "debug/points.h"

namespace kobalux::cli {

// A key press of --keys: hex key 0-15 or RESET (-1), at a cycle count.
struct KeyEvent {
    uint64_t cycle;
    int key;

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Bytes of --mem: written to RAM from address on once the files are loaded.
struct MemWrite {
    uint16_t address;
    std::vector<uint8_t> bytes;  // never empty; the last lands at 01FF at the most

    friend bool operator==(const MemWrite&, const MemWrite&) = default;
};

inline constexpr int ResetKey = -1;
inline constexpr uint64_t DefaultMaxSteps = 100'000'000;

// True when the options ask for the debugger (--break, --watch, --trace, --trace-file).
struct RunOptions;
bool debugging(const RunOptions& options);

struct RunOptions {
    std::optional<std::string> romPath;
    std::vector<std::string> ramPaths;  // loaded in this order, later bytes over earlier ones
    std::vector<MemWrite> memWrites;     // in this order, after the files
    bool optionalRam = false;
    std::optional<uint8_t> a, b, ccr;
    std::optional<uint16_t> x, sp, pc;
    std::optional<uint16_t> doAddress;  // --do: start through the monitor's DO command
    std::optional<uint64_t> steps, cycles;
    std::optional<uint16_t> untilPc;
    bool untilSwi = false;
    uint64_t maxSteps = DefaultMaxSteps;
    std::vector<KeyEvent> keys;  // in the order of their cycles (stable for equal cycles)
    std::vector<uint16_t> breakpoints;               // --break, in order
    std::vector<debug::Watchpoint> watchpoints;      // --watch, in order
    // Labels, which mean an address only once the program's symbols are known (after the loads):
    // resolveLabels turns them into the breakpoints, watchpoints and untilPc above.
    std::vector<std::string> breakLabels;  // --break LOOP
    struct LabelledWatch {
        std::size_t index;  // its place among the watchpoints, as the options gave them
        std::string text;   // "SUM:w", "TABLE-SUM:r"
        friend bool operator==(const LabelledWatch&, const LabelledWatch&) = default;
    };
    std::vector<LabelledWatch> watchLabels;
    std::optional<std::string> untilPcLabel;  // --until-pc DONE
    std::optional<std::string> symbolsPath;   // --symbols: a file of `kobalux-cli asm --symbols`
    std::optional<std::size_t> trace;                // --trace: the last N instructions
    std::optional<std::string> traceFile;            // --trace-file
    bool json = false;
    bool realtime = false;
    bool help = false;  // --help or -h: print the help and do nothing else

    friend bool operator==(const RunOptions&, const RunOptions&) = default;
};

// Parses the words after "run" into options. Returns "" on success, else the one-line reason
// (without the program's name), e.g. "--pc expects four hex digits, e.g. 0010, not 12345".
// A value may follow its option as the next word or after '=' (--pc=0010); a later option
// replaces an earlier one of the same name, except that --keys lists are joined and every
// --ram, --mem, --break and --watch is kept, in order.
std::string parseRunOptions(const std::vector<std::string>& args, RunOptions& options);

// Turns the labels of the options into addresses by symbols, in the order the options gave
// them. Returns "" on success, else the reason, e.g. "--watch SUMM: unknown label 'SUMM'".
std::string resolveLabels(RunOptions& options, const debug::SymbolIndex& symbols);

// The names of every option parseRunOptions knows ("--rom", ...), --help and -h aside.
std::vector<std::string_view> runOptionNames();

// The text of `kobalux-cli run --help`.
const char* runHelpText();

}  // namespace kobalux::cli
