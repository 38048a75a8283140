// Loading a program into RAM: addressed data (S-records) becomes a plan that the confirmation
// overlay shows and only Enter writes; data without addresses (hex-byte text) is written at 0000
// at once. The same machinery serves RAM files, dropped files, the clipboard and the CLI.
// Thread affinity: the window thread alone; the writes take machineLock after the emulation
// thread has been stopped.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/file_bytes.h"
#include "loading/load_context.h"
#include "loading/program_symbols.h"
#include "loading/record_formats.h"

namespace kobalux {

inline constexpr uint16_t RamAreaSize = 0x0200;      // 0000-01FF, with the optional RAM
inline constexpr std::size_t SequentialLimit = 256;  // bytes loadable from 0000 on in turn
inline constexpr uint16_t MonitorWorkArea = 0x00C0;  // the top of the first RAM chip
inline constexpr uint16_t FirstOptionalRamAddress = 0x0100;

// One stretch of consecutive RAM addresses the data touches.
struct RamRun {
    uint16_t first = 0;
    uint16_t last = 0;
    uint64_t byteCount = 0;      // the addresses in it: one written twice is one byte
    bool inOptionalRam = false;  // first is 0100 or above

    friend bool operator==(const RamRun&, const RamRun&) = default;
};

// The pending RAM load. Inactive: every flag false, every number 0, every list empty.
struct RamLoadPlan {
    bool active = false;      // the confirmation overlay is shown
    bool tooLarge = false;    // all data outside RAM and more than 256 bytes: only Cancel
    bool sequential = false;  // all data outside RAM, at most 256 bytes: offered from 0000 on
    std::u16string sourceName;
    std::vector<RamRun> runs;   // ascending by address
    uint64_t outsideCount = 0;  // addresses from 0200 up that the data holds bytes for
    bool optionalRamWasOn = false;
    bool enableOptionalRam = false;  // the load switches the optional RAM on first
    bool osAreaWarning = false;      // the load overwrites the monitor's work area
    uint64_t totalBytes = 0;         // the bytes the load writes (in turn from 0000: all of them)
    LoadedImage blocks;
    std::array<bool, RamAreaSize> previewMap{};  // the addresses the load overwrites
    ProgramSymbols symbols;  // of an assembler source: kept once the load is written
};

// True when the run reaches into the optional RAM (0100-01FF). A run that starts below 0100
// counts too: without IC16/IC17 its bytes from 0100 on would land on 0080-00FF instead.
inline bool reachesOptionalRam(const RamRun& run) {
    return run.last >= FirstOptionalRamAddress;
}

// Builds the plan for image from source and shows it, or reports "No data in <source>" when
// the image holds no byte at all.
void planRamLoad(LoadContext& context, const LoadedImage& image, std::u16string sourceName);

// Writes the pending plan (unless there is none): fits the optional RAM when the plan needs it,
// stops a running processor (it stays paused), writes, reports, and drops the plan. The symbols
// of a plan made from an assembler source replace the program's symbols; other loads leave them.
void executeRamLoad(LoadContext& context);

// Drops the pending plan with "RAM load cancelled" (unless there is none).
void cancelRamLoad(LoadContext& context);

// Writes at most 256 bytes at 0000 at once (a running processor is paused) and reports.
// Returns whether it wrote them: nothing is written when there are none or more than 256.
bool writeBytesFromZero(LoadContext& context, const std::vector<uint8_t>& bytes);

// What became of a RAM text.
enum class RamTextOutcome : uint8_t {
    Unreadable,    // the file could not be read (missing, not a regular file, ...): nothing done
    NotParsed,     // neither S-records nor hex-byte text: nothing done
    NotAssembled,  // an assembler source with errors: nothing done
    NoData,        // an assembler source that makes no byte: "No data in ...", nothing done
    Planned,       // S-records or an assembled source: the plan is pending
    Written,       // hex-byte text written at 0000
    Refused,       // hex-byte text of more than 256 bytes: nothing written
};

// The caption of the RAM loader's warning box.
inline constexpr std::u16string_view LoadRamCaption = u"Kobalux - Load RAM";

// What a RAM file or a paste does with its text: S-records are planned, else hex-byte text is
// written at 0000.
RamTextOutcome loadRamText(LoadContext& context, std::u16string_view text,
                           std::u16string sourceName);

// A RAM file: read, then loadRamText. A file that cannot be read gets the warning box
// "Could not read <name>: <reason>."; one that holds neither format gets "Could not parse the
// file as SREC or hex-byte text.". Either way nothing else changes.
RamTextOutcome loadRamPath(LoadContext& context, const std::filesystem::path& path);

// The same for a RAM file's bytes already in memory (a dropped file, a browser's upload), named
// name in the messages.
RamTextOutcome loadRamBytes(LoadContext& context, std::string_view bytes, std::u16string_view name);

// A RAM file that could not be read, as loadRamPath says it: the warning box "Could not read
// <name>: <reason>.", nothing else changed.
RamTextOutcome refuseRamRead(LoadContext& context, std::u16string_view name, const FileRead& read);

// Ctrl+V: the clipboard's text through pasteText, unless the front end reads it later and
// calls pasteText itself (Effects::clipboardArrivesLater): then nothing.
std::optional<RamTextOutcome> pasteClipboard(LoadContext& context);

// The text of the clipboard through loadRamText, named "the clipboard"; text that holds
// neither format reports "Clipboard does not contain parsable SREC/HEX data" (NotParsed).
RamTextOutcome pasteText(LoadContext& context, std::u16string_view text);

}  // namespace kobalux
