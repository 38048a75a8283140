// S-record text for tests: one S1 line for some bytes at an address, as a file or the clipboard
// holds it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kobalux::testing {

// One S1 record line for bytes at address (checksum left as 00: it is never verified).
inline std::string record(uint16_t address, const std::vector<uint8_t>& bytes) {
    char head[12];
    std::snprintf(head, sizeof head, "S1%02X%04X", static_cast<unsigned>(bytes.size() + 3),
                  address);
    std::string line = head;
    for (uint8_t b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
    }
    return line + "00\n";
}

}  // namespace kobalux::testing
