// Reading a whole file into memory with an upper bound on its size, checked before any byte
// is read, and naming a path in a message. Shared by every reader of files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kobalux {

// The bytes the read delivers; empty when the path is not a regular file (a folder, a FIFO or a
// device is refused before it is opened, so nothing can block or stream for ever), the file
// cannot be opened, it is empty or larger than maxSize, or the read delivers nothing.
std::vector<uint8_t> readFileBytes(const std::filesystem::path& path, std::uintmax_t maxSize);

// The path as the user gave it, as text for a message; bytes that are not UTF-8 become U+FFFD.
std::u16string pathText(const std::filesystem::path& path);

}  // namespace kobalux
