// Reading a whole file into memory with an upper bound on its size, checked before any byte
// is read. Shared by the text reader and the binary ROM reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kobalux {

// The bytes the read delivers; empty when the file cannot be opened, its size cannot be taken
// (a folder, for instance), it is empty or larger than maxSize, or the read delivers nothing.
std::vector<uint8_t> readFileBytes(const std::filesystem::path& path, std::uintmax_t maxSize);

}  // namespace kobalux
