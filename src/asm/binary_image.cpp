/*
 * Flattens a sparse map of assembled bytes into one contiguous block and collects the bytes that
 * fall outside it, so that a long stray run from one source line yields a single message.
 */
#include "asm/binary_image.h"

#include <cstdio>
#include <map>

namespace kobalux {

std::vector<uint8_t> buildBinaryImage(const std::map<uint16_t, AsmByte>& bytes, uint16_t first,
                                      uint16_t last, std::vector<AsmError>& errors) {
    // The difference is widened before 1 is added, so 0000-FFFF gives 65536 bytes instead of
    // wrapping to 0.
    std::vector<uint8_t> image(static_cast<size_t>(last - first) + 1, 0xFF);
    std::map<int, std::pair<uint16_t, uint16_t>> outside;  // line -> lowest, highest address
    for (const auto& [address, byte] : bytes) {
        if (address >= first && address <= last) {
            image[address - first] = byte.value;
            continue;
        }
        const auto [found, inserted] = outside.try_emplace(byte.line, address, address);
        if (!inserted) found->second.second = address;  // addresses arrive in rising order
    }
    // The map is sorted by line, so the errors are appended in source order, whatever their
    // addresses.
    for (const auto& [line, span] : outside) {
        char message[96];
        if (span.first == span.second) {
            std::snprintf(message, sizeof message, "byte at $%04X lies outside the range %04X-%04X",
                          span.first, first, last);
        } else {
            std::snprintf(message, sizeof message,
                          "bytes at $%04X-$%04X lie outside the range %04X-%04X", span.first,
                          span.second, first, last);
        }
        errors.push_back({line, message});
    }
    return image;
}

}  // namespace kobalux
