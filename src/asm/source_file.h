// Reading an assembler source file: a regular file of at most MaxTextFileSize bytes, the limit
// of every text input. The type is checked before the file is opened, so that a FIFO cannot
// block the reader and a device such as /dev/zero cannot flood it.
#pragma once

#include <filesystem>
#include <string>

namespace kobalux {

// Fills text with the file's bytes and returns "", or returns the problem as the rest of a
// sentence that names the file: "No such file or directory", "is a directory", "is not a
// regular file", "is larger than 16 MiB", or the system's reason for a failed read.
std::string readSourceFile(const std::filesystem::path& path, std::string& text);

}  // namespace kobalux
