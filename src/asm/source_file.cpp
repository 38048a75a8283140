/*
 * Checks a path's type and size before reading it whole, so that each kind of failure gets its own
 * message.
 */
#include "asm/source_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "loading/file_bytes.h"
#include "loading/record_formats.h"

namespace kobalux {

namespace fs = std::filesystem;

std::string readSourceFile(const fs::path& path, std::string& text) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing path shows in the status type, so it is tested ahead of the error code.
    if (status.type() == fs::file_type::not_found) {
        return std::make_error_code(std::errc::no_such_file_or_directory).message();
    }
    if (error) return error.message();
    if (fs::is_directory(status)) return "is a directory";
    if (!fs::is_regular_file(status)) return "is not a regular file";
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return error.message();
    if (size > MaxTextFileSize) {
        return "is larger than " + std::to_string(MaxTextFileSize >> 20) + " MiB";
    }
    text.clear();
    // An empty file must return here, because below an empty result means a failed read.
    if (size == 0) return "";
    // Cleared so that an older failure's code is not reported for this read.
    errno = 0;
    const std::vector<uint8_t> bytes = readFileBytes(path, MaxTextFileSize);
    if (bytes.empty()) return errno != 0 ? std::strerror(errno) : "cannot be read";
    text.assign(bytes.begin(), bytes.end());
    return "";
}

}  // namespace kobalux
