#include "loading/file_bytes.h"

#include <fstream>
#include <system_error>

namespace kobalux {

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path, std::uintmax_t maxSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > maxSize) return {};

    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank since its size was taken delivers fewer bytes; those are what count.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace kobalux
