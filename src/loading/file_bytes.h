// Reading a whole file into memory with an upper bound on its size, checked before any byte
// is read, and naming a path in a message. Shared by every reader of files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kobalux {

// Why a file could not be read. Not the content: an empty file reads fine, with no bytes.
enum class FileReadFailure : uint8_t {
    None,
    Missing,     // no file at the path
    Unreadable,  // there, but the system refused to open or read it (permissions, I/O error)
    NotRegular,  // a folder, a FIFO, a device, a socket: refused before it is opened
    TooLarge,    // larger than the limit the caller gave: refused before it is read
};

struct FileRead {
    std::vector<uint8_t> bytes;  // everything the file held when read
    FileReadFailure failure = FileReadFailure::None;
    // Why, for a message after the file's name: the system's text for the error ("No such
    // file or directory", "Permission denied", "Is a directory"), or "Not a regular file" and
    // "Larger than 16 MiB" for the causes the program refuses itself. Empty when read.
    std::string reason;

    bool ok() const { return failure == FileReadFailure::None; }
};

// Reads the whole file at path if it is a regular file of at most maxSize bytes. A folder, a
// FIFO or a device is refused before it is opened, so nothing can block or stream for ever; a
// file that shrinks while it is read gives the bytes it still had.
FileRead readFile(const std::filesystem::path& path, std::uintmax_t maxSize);

// The bytes of readFile; empty on any failure, as for an empty file.
std::vector<uint8_t> readFileBytes(const std::filesystem::path& path, std::uintmax_t maxSize);

// The bytes as the text decoders take them.
inline std::string_view byteView(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// "Could not read <name>: <reason>." for a file that readFile could not read: what the ROM
// notice and the RAM loader's warning box say when the cause is not the file's content.
std::u16string fileReadFailedMessage(std::u16string_view name, const FileRead& read);

// A size limit as a message says it: "16 MiB", "4096 bytes".
std::string sizeLimitText(std::uintmax_t bytes);

// The path as the user gave it, as text for a message; bytes that are not UTF-8 become U+FFFD.
std::u16string pathText(const std::filesystem::path& path);

}  // namespace kobalux
