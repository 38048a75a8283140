// RAM files as the window loads them (File > Load RAM, a dropped file, File > Reload): an
// assembler source, known by its name, is assembled in memory and its bytes go through the RAM
// load plan like S-records, its symbols kept for the debugger; every other file is read as the
// loading layer reads it. Also the paste with its failures shown where the user looks.
// Thread affinity: the window thread alone.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "loading/ram_load_plan.h"

namespace kobalux {

struct Trainer;

// The warning box lists this many assembler errors, then says how many more there are.
inline constexpr std::size_t ShownAssemblyErrors = 10;

// True when the file name ends in .asm, .s, .a68 or .src, in any case.
bool isAssemblerSourcePath(const std::filesystem::path& path);

// Assembles a source's bytes (already read) and plans its bytes as S-records are planned, the
// plan carrying the symbols; path names the plan. With errors nothing else happens but the
// warning box: "NAME:LINE: message" for the first ShownAssemblyErrors, then "... and N more".
RamTextOutcome loadAssemblerSource(Trainer& trainer, const std::filesystem::path& path,
                                   std::string_view bytes, std::u16string_view errorName);

// Loads the RAM file at path (a source as above, its errors named by the file's name) and keeps
// the path for File > Reload, whatever becomes of the load. A failure that only the processor
// screen's status line would tell (too many hex bytes, a source without bytes) is shown on the
// board's notice line too while that screen is hidden.
RamTextOutcome loadRamFileAt(Trainer& trainer, const std::filesystem::path& path);

// File > Load RAM: asks for a path (RAM data, all files, assembler sources), then loadRamFileAt.
void openRamFile(Trainer& trainer);

// File > Reload and Ctrl+R: loads the last RAM file again (re-assembling a source) and, since it
// was chosen before, writes its plan at once unless the plan can only be cancelled or offers to
// load from 0000 instead; the outcome shows on the board's notice line as well. A file read
// from a path is read there again. One handed over as bytes is read again by the front end
// where it can (Effects::readRamFileAgain, whose answer comes to reloadRamBytes or
// reloadUnreadable); otherwise the copy kept from its load is loaded, and the notice says so.
void reloadRamFile(Trainer& trainer);

// loadRamFileAt for a file whose bytes the front end already holds (a browser's drop or
// upload), named name (its extension tells a source). The bytes are kept for File > Reload;
// a frontEndFile other than 0 is the front end's number for a file it can read again itself.
RamTextOutcome loadDroppedRamBytes(Trainer& trainer, std::u16string_view name,
                                   std::string_view bytes, uint32_t frontEndFile = 0);

// The front end's answer to Effects::readRamFileAgain for its file frontEndFile: the file's
// fresh bytes, reloaded as reloadRamFile reloads, or why it could not read them (in the
// system's words, "Permission denied"), which the warning box says with nothing else changed.
// An answer nobody waits for (not asked, or for a file that is no longer the last one) is
// dropped.
void reloadRamBytes(Trainer& trainer, uint32_t frontEndFile, std::string_view bytes);
void reloadUnreadable(Trainer& trainer, uint32_t frontEndFile, std::string_view reason);

// Ctrl+V, menu 404 and the processor screen's button: the clipboard into RAM, and a failure on
// the board's notice line while the processor screen is hidden. A front end whose clipboard
// text arrives later hands it to pasteTextIntoRam.
void pasteIntoRam(Trainer& trainer);
void pasteTextIntoRam(Trainer& trainer, std::u16string_view text);

}  // namespace kobalux
