// The file side of replacing the ROM: which paths are binary images, reading an image from a
// binary or text file, the two status messages, and the swap itself under the machine lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "board/machine.h"

namespace kobalux {

// True when the text after the last '.' of the whole path, lower-cased, is "bin" or "rom".
// The whole path counts, so a dot in a folder name does when the file name has none.
bool isBinaryRomPath(const std::filesystem::path& path);

// The ROM image the file holds: a binary file's bytes, or a text file's S-record data (in
// record order, addresses ignored), else its hex-byte text. Empty when nothing usable was
// found or the image would be larger than MaxRomSize; a binary file larger than that is
// refused before it is read.
std::vector<uint8_t> readRomImage(const std::filesystem::path& path);

// "Could not load ROM from <path>: ..." with the path as given, in UTF-8.
std::string romLoadFailedMessage(const std::filesystem::path& path);

// "ROM loaded: <size> byte(s) at <first>-FFFF; ..." for an image of 1 to MaxRomSize bytes.
std::string romLoadedMessage(std::size_t size);

// Takes machineLock, puts image in place of the ROM and applies the processor reset (accumulators
// kept), so nobody sees the new ROM with the old registers. image holds 1 to MaxRomSize bytes.
void replaceRom(Machine& machine, std::vector<uint8_t> image);

}  // namespace kobalux
