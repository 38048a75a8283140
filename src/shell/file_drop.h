// A file dropped on the window: loaded the way one of the File menu's commands loads it, with
// no rule of its own beyond choosing which one.
// Thread affinity: the window thread alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "board/effects.h"

namespace kobalux {

struct Trainer;

// Which loader a dropped file goes to: a ROM image for a name ending in .bin or .rom, or any
// file while Shift is held; a RAM file otherwise.
enum class DropTarget : uint8_t { Ram, Rom };
DropTarget dropTarget(const std::filesystem::path& path, bool shiftHeld);

// Loads the file as File > Load ROM... or File > Load RAM... would load it once it was chosen:
// the ROM with its notice, the RAM file through the load plan and its overlay (S-records or an
// assembler source) or at 0000 (hex-byte text), with the warning box for a file of neither kind
// or a source with errors (loadRamFileAt).
void handleFileDrop(Trainer& trainer, const std::filesystem::path& path, bool shiftHeld);

// The same for a file whose bytes the front end already holds (a browser's drop or upload):
// name decides the loader as the path would and names the file in the messages;
// frontEndFile is for File > Reload of a RAM file (see loadDroppedRamBytes).
void handleDroppedBytes(Trainer& trainer, std::u16string_view name, std::string_view bytes,
                        bool shiftHeld, uint32_t frontEndFile = 0);

// A file of kind the front end could not read at all (a browser refusing a dropped folder), for
// reason in the system's words: its loader says so as for a file on disk that cannot be read
// (the ROM notice, the RAM loader's warning box), and nothing else changes.
void refuseUnreadableFile(Trainer& trainer, FileKind kind, std::u16string_view name,
                          std::string_view reason);

}  // namespace kobalux
