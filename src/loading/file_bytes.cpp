/*
 * Reads a regular file in one piece, after its kind and size have been checked, and reports a
 * refusal as a cause with a reason text. readFile asks for the status, then the size, and only
 * then opens and reads; each step can end the call through failed. The remaining functions word
 * the results for messages, decoding system text and path bytes leniently so that odd bytes cannot
 * stop a message.
 */
#include "loading/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "loading/record_formats.h"

namespace kobalux {
namespace {

namespace fs = std::filesystem;

// bytes stays empty here, which is what lets readFileBytes return nothing on failure.
FileRead failed(FileReadFailure failure, std::string reason) {
    FileRead result;
    result.failure = failure;
    result.reason = std::move(reason);
    return result;
}

// The values of std::errc are the errno numbers, so the cast is enough to look up the text.
std::string systemReason(int error) {
    return std::make_error_code(static_cast<std::errc>(error)).message();
}

struct FileCloser {
    // unique_ptr does not call its deleter for null, so a failed open never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openForReading(const fs::path& path) {
#ifdef _WIN32
    // Binary mode prevents newline translation, which would make the byte count differ from the
    // file's size.
    return File(_wfopen(path.c_str(), L"rb"));
#else
    return File(std::fopen(path.c_str(), "rb"));
#endif
}

}  // namespace

FileRead readFile(const fs::path& path, std::uintmax_t maxSize) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before error, because status may set error for a missing file too and the cause would
    // become Unreadable.
    if (status.type() == fs::file_type::not_found) {
        return failed(FileReadFailure::Missing, systemReason(ENOENT));
    }
    // A folder on the way that cannot be searched, a loop of links, a name too long.
    if (error) return failed(FileReadFailure::Unreadable, error.message());
    if (fs::is_directory(status)) return failed(FileReadFailure::NotRegular, systemReason(EISDIR));
    if (!fs::is_regular_file(status))
        return failed(FileReadFailure::NotRegular, "Not a regular file");
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return failed(FileReadFailure::Unreadable, error.message());
    // The limit itself is allowed: with maxSize 4096, a file of 4096 bytes is read and one of 4097
    // is refused.
    if (size > maxSize)
        return failed(FileReadFailure::TooLarge, "Larger than " + sizeLimitText(maxSize));

    // C does not require fopen to set errno, so an older value must not be reported as the reason;
    // 0 selects the fallback.
    errno = 0;
    const File file = openForReading(path);
    if (!file)
        return failed(FileReadFailure::Unreadable, systemReason(errno != 0 ? errno : EACCES));
    FileRead result;
    // The buffer keeps the size just checked, so a file that grows meanwhile is read only up to
    // that size.
    result.bytes.resize(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(result.bytes.data(), 1, result.bytes.size(), file.get());
    // A short read alone is no failure: 60 of 100 bytes without a stream error is a shorter file.
    if (got < result.bytes.size() && std::ferror(file.get()) != 0) {
        return failed(FileReadFailure::Unreadable, systemReason(errno != 0 ? errno : EIO));
    }
    // A file that shrank since its size was taken delivers fewer bytes; those are what count.
    result.bytes.resize(got);
    return result;
}

std::vector<uint8_t> readFileBytes(const fs::path& path, std::uintmax_t maxSize) {
    return readFile(path, maxSize).bytes;
}

std::string sizeLimitText(std::uintmax_t bytes) {
    constexpr std::uintmax_t MiB = 1024 * 1024;
    // 16777216 gives "16 MiB", while 1572864 is not a whole number of MiB and stays in bytes. The
    // first test keeps 0 from becoming "0 MiB".
    if (bytes >= MiB && bytes % MiB == 0) return std::to_string(bytes / MiB) + " MiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// Meant for a failed read: after a successful one the reason is empty.
std::u16string fileReadFailedMessage(std::u16string_view name, const FileRead& read) {
    return u"Could not read " + std::u16string(name) + u": " + decodeUtf8Lenient(read.reason) +
           u".";
}

std::u16string pathText(const fs::path& path) {
#ifdef _WIN32
    return path.u16string();  // native paths are UTF-16 already
#else
    return decodeUtf8Lenient(path.native());
#endif
}

}  // namespace kobalux
