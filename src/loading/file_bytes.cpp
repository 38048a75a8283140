#include "loading/file_bytes.h"

#include <fstream>
#include <system_error>

#include "loading/record_formats.h"

namespace kobalux {

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path, std::uintmax_t maxSize) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > maxSize) return {};

    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank since its size was taken delivers fewer bytes; those are what count.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::u16string pathText(const std::filesystem::path& path) {
#ifdef _WIN32
    return path.u16string();  // native paths are UTF-16 already
#else
    return decodeUtf8Lenient(path.native());
#endif
}

}  // namespace kobalux
