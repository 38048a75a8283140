// Replacing the ROM: which paths are binary images, reading an image from a binary or text
// file, the two status messages, the swap under the machine lock, and loadRom, which does it all
// the way the File menu and the command line do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "board/machine.h"
#include "loading/file_bytes.h"
#include "loading/load_context.h"

namespace kobalux {

// True when the text after the last '.' of the whole path, lower-cased, is "bin" or "rom".
// The whole path counts, so a dot in a folder name does when the file name has none.
bool isBinaryRomPath(const std::filesystem::path& path);

// What a ROM file gave: its image, or why the file itself could not be read.
struct RomFile {
    std::vector<uint8_t> image;  // empty when unread or when nothing usable was found
    FileRead read;               // the file's read, its bytes dropped; ok() for content failures
};

// The ROM image the file holds: a binary file's bytes, or a text file's S-record data (in
// record order, addresses ignored), else its hex-byte text. The image is empty when nothing
// usable was found or it would be larger than MaxRomSize; a binary file larger than that counts
// as such content. A text file larger than the text limit and anything but a regular file are
// refused before reading, with read saying why, as for a missing or unreadable file.
RomFile readRomFile(const std::filesystem::path& path);

// The same for a file's contents already in memory (a dropped file, a browser's upload).
std::vector<uint8_t> romImageFromBytes(std::string_view bytes, bool binary);

// "Could not load ROM from <name>: ..." and "ROM loaded: <size> byte(s) at <first>-FFFF; ...".
std::u16string romLoadFailedMessage(std::u16string_view name);
std::u16string romLoadedMessage(std::size_t size);

// Takes machineLock, puts image in place of the ROM and applies the processor reset (accumulators
// kept), so nobody sees the new ROM with the old registers. image holds 1 to MaxRomSize bytes.
void replaceRom(Machine& machine, std::vector<uint8_t> image);

// Loads the ROM file at path: on success the emulation thread is stopped, the image replaces
// the ROM, the processor is reset, the trainer is left Off and both status lines say so; on
// failure only the red ROM notice says so and nothing else changes. Returns whether it loaded.
bool loadRom(LoadContext& context, const std::filesystem::path& path);

// The same with the image already read; name is what the messages call it.
bool loadRomImage(LoadContext& context, std::vector<uint8_t> image, std::u16string_view name);

// A ROM file that could not be read, as loadRom says it: "Could not read <name>: <reason>." on
// the red ROM notice, nothing else changed. Returns false.
bool refuseRomRead(LoadContext& context, std::u16string_view name, const FileRead& read);

}  // namespace kobalux
