#include "loading/rom_image.h"

#include <cassert>
#include <cstdio>
#include <mutex>
#include <utility>

#include "cpu/cpu.h"
#include "loading/file_bytes.h"
#include "loading/record_formats.h"

namespace kobalux {

bool isBinaryRomPath(const std::filesystem::path& path) {
    const std::u8string whole = path.u8string();
    const std::size_t dot = whole.rfind(u8'.');
    if (dot == std::u8string::npos) return false;
    std::u8string extension = whole.substr(dot + 1);
    for (char8_t& c : extension) {
        if (c >= u8'A' && c <= u8'Z') c = static_cast<char8_t>(c - u8'A' + u8'a');
    }
    return extension == u8"bin" || extension == u8"rom";
}

std::vector<uint8_t> readRomImage(const std::filesystem::path& path) {
    if (isBinaryRomPath(path)) return readFileBytes(path, MaxRomSize);

    const std::u16string text = readTextFile(path);
    std::vector<uint8_t> image = parseSRecordData(text);
    if (image.empty()) image = parseHexByteText(text);
    if (image.size() > MaxRomSize) return {};
    return image;
}

std::string romLoadFailedMessage(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return "Could not load ROM from " + std::string(name.begin(), name.end()) +
           ": expected SREC, hex-byte text or a 1-4096 byte binary image.";
}

std::string romLoadedMessage(std::size_t size) {
    assert(size >= 1 && size <= MaxRomSize);
    char message[96];
    std::snprintf(message, sizeof message,
                  "ROM loaded: %zu byte(s) at %04X-%04X; reset. Press the power button to run.",
                  size, static_cast<unsigned>(0x10000 - size), 0xFFFFu);
    return message;
}

void replaceRom(Machine& machine, std::vector<uint8_t> image) {
    assert(!image.empty() && image.size() <= MaxRomSize);
    std::lock_guard<std::mutex> hold(machine.machineLock);
    machine.rom = std::move(image);
    resetCpu(machine);
}

}  // namespace kobalux
