/*
 * Groups bytes into records in one pass over the address-ordered map. A record is written out when
 * the next byte cannot join it, and the last one after the loop.
 */
#include "asm/srecord_writer.h"

#include <cstdio>
#include <vector>

namespace kobalux {
namespace {

constexpr size_t MaxDataBytes = 32;

// "Sn", the count of the bytes that follow, the bytes, and the ones' complement checksum of
// the count and the bytes.
std::string record(char type, uint16_t address, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> body;
    // The count also covers two address bytes and the checksum: 32 data bytes give 35, written 23.
    body.push_back(static_cast<uint8_t>(data.size() + 3));
    body.push_back(static_cast<uint8_t>(address >> 8));
    body.push_back(static_cast<uint8_t>(address & 0xFF));
    body.insert(body.end(), data.begin(), data.end());
    unsigned sum = 0;
    std::string line = {'S', type};
    char hex[3];
    for (uint8_t byte : body) {
        sum += byte;
        std::snprintf(hex, sizeof hex, "%02X", byte);
        line += hex;
    }
    // For a start address of 0000 the sum is 03, so the checksum is FC and the line S9030000FC.
    std::snprintf(hex, sizeof hex, "%02X", ~sum & 0xFFu);
    line += hex;
    line += '\n';
    return line;
}

}  // namespace

std::string formatSRecords(const std::map<uint16_t, AsmByte>& bytes, uint16_t startAddress) {
    std::string text;
    std::vector<uint8_t> data;
    uint16_t recordAddress = 0;
    for (const auto& [address, byte] : bytes) {
        // Bytes at 0100-0121 give a full record at 0100 and one of two bytes at 0120.
        const bool continues =
            !data.empty() && data.size() < MaxDataBytes && address == recordAddress + data.size();
        if (!data.empty() && !continues) {
            text += record('1', recordAddress, data);
            data.clear();
        }
        if (data.empty()) recordAddress = address;
        data.push_back(byte.value);
    }
    if (!data.empty()) text += record('1', recordAddress, data);
    text += record('9', startAddress, {});
    return text;
}

}  // namespace kobalux
