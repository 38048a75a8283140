/*
 * Reads a ROM image from a binary or text file and swaps it into the machine. loadRom reads the
 * file through readRomFile and hands the image to loadRomImage, which checks its size, stops the
 * emulation, replaces the ROM, clears the power flags and reports. An empty image stands for
 * unusable content throughout, while a file that could not be read is told apart by its FileRead.
 * Both kinds of failure end in refuseRom before the machine is touched.
 */
#include "loading/rom_image.h"

#include <cassert>
#include <mutex>
#include <utility>

#include "board/effects.h"
#include "board/status_line.h"
#include "board/text_format.h"
#include "cpu/cpu.h"
#include "loading/file_bytes.h"
#include "loading/record_formats.h"
#include "run/run_control.h"

namespace kobalux {

bool isBinaryRomPath(const std::filesystem::path& path) {
    const std::u8string whole = path.u8string();
    const std::size_t dot = whole.rfind(u8'.');
    if (dot == std::u8string::npos) return false;
    // "A.BIN" gives "bin". With "x.rom/readme" the rest is "rom/readme", which matches neither, so
    // a dot in a folder name does not make the file binary.
    std::u8string extension = whole.substr(dot + 1);
    for (char8_t& c : extension) {
        if (c >= u8'A' && c <= u8'Z') c = static_cast<char8_t>(c - u8'A' + u8'a');
    }
    return extension == u8"bin" || extension == u8"rom";
}

namespace {

std::vector<uint8_t> romImageFromText(std::u16string_view text) {
    std::vector<uint8_t> image = parseSRecordData(text);
    // Hex-byte text is tried only when the S-records gave no data byte at all.
    if (image.empty()) image = parseHexByteText(text);
    if (image.size() > MaxRomSize) return {};
    return image;
}

}  // namespace

RomFile readRomFile(const std::filesystem::path& path) {
    const bool binary = isBinaryRomPath(path);
    RomFile file;
    file.read = readFile(path, binary ? MaxRomSize : MaxTextFileSize);
    // A binary image too large for the ROM is what the content message describes.
    if (binary && file.read.failure == FileReadFailure::TooLarge) file.read = FileRead{};
    if (file.read.ok()) {
        file.image = binary ? std::move(file.read.bytes)
                            : romImageFromText(decodeTextBytes(byteView(file.read.bytes)));
        file.read.bytes = {};
    }
    return file;
}

std::vector<uint8_t> romImageFromBytes(std::string_view bytes, bool binary) {
    if (binary) {
        if (bytes.size() > MaxRomSize) return {};
        return {bytes.begin(), bytes.end()};
    }
    if (bytes.size() > MaxTextFileSize) return {};
    return romImageFromText(decodeTextBytes(bytes));
}

std::u16string romLoadFailedMessage(std::u16string_view name) {
    return u"Could not load ROM from " + std::u16string(name) +
           u": expected SREC, hex-byte text or a 1-4096 byte binary image.";
}

// The image is aligned to the top of the address space: 2048 bytes give 10000 - 0800 = F800, shown
// as F800-FFFF.
std::u16string romLoadedMessage(std::size_t size) {
    assert(size >= 1 && size <= MaxRomSize);
    return u"ROM loaded: " + decimalText(size) + u" byte(s) at " +
           hexText(static_cast<uint32_t>(0x10000 - size), 4) +
           u"-FFFF; reset. Press the power button to run.";
}

void replaceRom(Machine& machine, std::vector<uint8_t> image) {
    // Asserts disappear in builds with NDEBUG, so callers must check the size first, as
    // loadRomImage does.
    assert(!image.empty() && image.size() <= MaxRomSize);
    std::lock_guard<std::mutex> hold(machine.machineLock);
    machine.rom = std::move(image);
    resetCpu(machine);
}

namespace {

// Returns false so that callers can report and fail in one statement; processorStatus keeps its
// text.
bool refuseRom(LoadContext& context, std::u16string message) {
    RunControl& run = context.run;
    setStatus(context.romNotice, run.effects, std::move(message), ErrorText);
    run.effects.requestRepaint();
    return false;
}

}  // namespace

bool refuseRomRead(LoadContext& context, std::u16string_view name, const FileRead& read) {
    return refuseRom(context, fileReadFailedMessage(name, read));
}

bool loadRom(LoadContext& context, const std::filesystem::path& path) {
    RomFile file = readRomFile(path);
    // Catches read failures only. Unusable content passes on as an empty image and is refused by
    // loadRomImage.
    if (!file.read.ok()) return refuseRomRead(context, pathText(path), file.read);
    return loadRomImage(context, std::move(file.image), pathText(path));
}

bool loadRomImage(LoadContext& context, std::vector<uint8_t> image, std::u16string_view name) {
    if (image.empty() || image.size() > MaxRomSize) {
        return refuseRom(context, romLoadFailedMessage(name));
    }
    RunControl& run = context.run;
    // Taken now because the image is moved away before the message is built.
    const std::size_t size = image.size();
    stopEmulation(run);
    replaceRom(run.machine, std::move(image));
    run.powerOn = false;
    run.steppedWhileOff = false;
    const std::u16string message = romLoadedMessage(size);
    setStatus(context.processorStatus, run.effects, message);
    setStatus(context.romNotice, run.effects, message, LightText);
    run.effects.requestRepaint();
    return true;
}

}  // namespace kobalux
