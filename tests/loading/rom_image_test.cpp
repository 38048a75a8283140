/*
 * Checks how a ROM file becomes the image in a running machine. The path alone decides how the
 * bytes are read: a binary name gives them unchanged, while other names go through text decoding
 * as S-records or, failing that, hex bytes. readRomFile keeps two results apart, whether the file
 * could be read and which image it holds, so an empty image can come with a successful read. The
 * remaining tests cover the messages shown to the user and replaceRom, which swaps the image and
 * resets the processor under the machine's lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "board/machine.h"
#include "loading/file_bytes.h"
#include "loading/rom_image.h"
#include "support/temp_dir.h"

namespace kobalux {
namespace {

using Bytes = std::vector<uint8_t>;

// size bytes counting up from 0, so a shifted or truncated image shows.
std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // The values run 3, 10, 17 and so on, modulo 256: index 36 gives 255 and index 37 wraps to 6.
    // Because 7 is odd, a value returns only after 256 bytes, so a shift by less than that changes
    // every byte.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

Bytes asBytes(std::string_view s) {
    // Where char is signed, a byte such as EF is negative in the string; the conversion to uint8_t
    // is modulo 256 and brings it back as EF.
    return Bytes(s.begin(), s.end());
}

// count tokens "A5" separated by spaces and line ends.
std::string hexTokens(std::size_t count) {
    std::string text;
    // Sixteen tokens go on a line, so the text mixes both separators. Each token is one image
    // byte, which makes count the size of the expected image.
    for (std::size_t i = 0; i < count; ++i) text += (i % 16 == 15) ? "A5\n" : "A5 ";
    return text;
}

TEST(RomPath, BinaryKindByTheLastDotOfTheWholePath) {
    struct Case {
        const char* path;
        bool binary;
    };
    // Letter case does not matter, and only what follows the last dot counts. In "dumps.bin/image"
    // that dot belongs to the folder, leaving "bin/image", which is no binary ending.
    const Case cases[] = {
        {"image.bin", true},
        {"IMAGE.ROM", true},
        {"image.Bin", true},
        {"/roms/a.b/image.rOm", true},
        {".bin", true},
        {"image.rom.txt", false},
        {"image", false},
        {"image.", false},
        {"image.bins", false},
        {"image.s19", false},
        {"dumps.bin/image", false},
        {"dumps.x/image", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isBinaryRomPath(c.path), c.binary) << c.path;
    }
}

using ReadRomImage = testing::TempDirTest;

TEST_F(ReadRomImage, BinaryFilesGiveTheirBytesUpTo4096) {
    struct Case {
        const char* name;
        std::string content;
        bool accepted;
    };
    const Case cases[] = {
        {"image.bin", pattern(1024), true},
        {"max.rom", pattern(MaxRomSize), true},
        {"one.BIN", pattern(1), true},
        {"over.bin", pattern(MaxRomSize + 1), false},
        {"empty.bin", "", false},
        // The name decides: text in a .rom file is taken byte for byte.
        {"text.ROM", "7E FC 00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused file must give an empty image, not its first 4096 bytes: over.bin, at 4097
        // bytes, expects nothing at all.
        const Bytes expected = c.accepted ? asBytes(c.content) : Bytes{};
        EXPECT_EQ(readRomFile(writeFile(c.name, c.content)).image, expected);
    }
    EXPECT_EQ(readRomFile(dir / "missing.bin").read.failure, FileReadFailure::Missing);
    // Too large for the ROM: content that is no image, not a file that cannot be read.
    const RomFile huge = readRomFile(writeSparseFile("huge.bin", 1u << 30));
    // At 1 GiB the file still counts as read, so a caller that wants to know whether an image was
    // loaded has to look at the image as well as at read.ok().
    EXPECT_TRUE(huge.read.ok());
    EXPECT_EQ(huge.image, Bytes{});
}

TEST_F(ReadRomImage, TextFilesGiveSRecordDataElseHexBytes) {
    struct Case {
        const char* name;
        std::string content;
        Bytes expected;
    };
    // The byte-order mark in program.hex arrives as the three bytes EF BB BF and must not hide the
    // first record. In intel.hex the leading colon makes the first token something other than one
    // or two hex digits, which empties the result.
    const Case cases[] = {
        {"vector.txt", "7E FC 00\r\n", {0x7E, 0xFC, 0x00}},
        // Records load in file order, whatever their addresses.
        {"program.s19", "S0030000FC\nS1040100AA50\nS1040000BB40\nS9030000FC\n", {0xAA, 0xBB}},
        {"program.hex", "\xEF\xBB\xBFS00600004844521B\nS1040100AA50\n", {0xAA}},
        // Intel HEX is neither format.
        {"intel.hex", ":0300000002000FF9\n:00000001FF\n", {}},
        {"dumps.bin/image", "01 02", {0x01, 0x02}},
        {"empty.txt", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readRomFile(writeFile(c.name, c.content)).image, c.expected);
    }
    EXPECT_EQ(readRomFile(dir / "missing.s19").read.failure, FileReadFailure::Missing);
    // Text has its own limit of 16 MiB on the file, so 17 MiB is a read failure here, unlike the
    // oversized binary above.
    EXPECT_EQ(readRomFile(writeSparseFile("huge.s19", 17u << 20)).read.failure,
              FileReadFailure::TooLarge);
}

TEST_F(ReadRomImage, TextImagesAreLimitedTo4096Bytes) {
    // The limit applies to the decoded bytes, not the file: 4096 tokens take 12288 characters and
    // are still accepted.
    EXPECT_EQ(readRomFile(writeFile("max.txt", hexTokens(MaxRomSize))).image.size(), MaxRomSize);
    EXPECT_EQ(readRomFile(writeFile("over.txt", hexTokens(MaxRomSize + 1))).image, Bytes{});
}

// The image ends at FFFF, so its first address is 10000 hex minus the size: 1024 is 400 hex and
// gives FC00, and 3 gives FFFD.
TEST(RomMessages, SuccessNamesSizeAndPlacement) {
    EXPECT_EQ(romLoadedMessage(1024),
              u"ROM loaded: 1024 byte(s) at FC00-FFFF; reset. Press the power button to run.");
    EXPECT_EQ(romLoadedMessage(MaxRomSize),
              u"ROM loaded: 4096 byte(s) at F000-FFFF; reset. Press the power button to run.");
    EXPECT_EQ(romLoadedMessage(1),
              u"ROM loaded: 1 byte(s) at FFFF-FFFF; reset. Press the power button to run.");
    EXPECT_EQ(romLoadedMessage(3),
              u"ROM loaded: 3 byte(s) at FFFD-FFFF; reset. Press the power button to run.");
}

TEST(RomMessages, FailureNamesThePathAsGiven) {
    EXPECT_EQ(romLoadFailedMessage(pathText(std::filesystem::path(u8"roms/mon\u00EF.hex"))),
              u"Could not load ROM from roms/mon\u00EF.hex: expected SREC, hex-byte text or a "
              u"1-4096 byte binary image.");
    // A file name that is not UTF-8 still makes a message.
    EXPECT_EQ(pathText(std::filesystem::path("bad\xE9.rom")), u"bad\uFFFD.rom");
}

TEST(ReplaceRom, SwapsTheImageAndResets) {
    Machine machine;
    // Every register starts nonzero, so one that the reset leaves alone shows up in the comparison
    // below.
    machine.cpu =
        CpuRegisters{.a = 0x12, .b = 0x34, .ccr = 0xD5, .x = 0x5678, .pc = 0x0042, .sp = 0x00F0};
    replaceRom(machine, {0x7E, 0xFC, 0x00});

    EXPECT_EQ(machine.rom, (Bytes{0x7E, 0xFC, 0x00}));
    EXPECT_EQ(machine.read(0xFFFD), 0x7E);
    EXPECT_EQ(machine.read(0xFFFC), 0x00);  // below a small ROM nothing answers
    // The program counter comes from the last two bytes of the new image, FC 00 at FFFE and FFFF,
    // so the vector has to be fetched after the swap.
    EXPECT_EQ(machine.cpu,
              (CpuRegisters{.a = 0x12, .b = 0x34, .ccr = 0, .x = 0, .pc = 0xFC00, .sp = 0}));
}

TEST(ReplaceRom, WaitsForTheLock) {
    Machine machine;
    const std::vector<uint8_t> before = machine.rom;
    std::atomic<bool> calling{false};
    std::atomic<bool> returned{false};
    // The lock is taken before the thread starts; otherwise the loader could finish its swap
    // first.
    std::unique_lock<std::mutex> hold(machine.machineLock);
    std::thread loader([&] {
        calling = true;
        replaceRom(machine, {0x7E, 0xFC, 0x00});
        returned = true;
    });
    while (!calling) std::this_thread::yield();
    // While this thread holds the lock the swap must not happen, however long it waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // These checks must not leave the test early: destroying a thread that has not been joined
    // ends the whole program.
    EXPECT_FALSE(returned);
    EXPECT_EQ(machine.rom, before);
    EXPECT_EQ(machine.cpu.pc, 0x0000);
    // Unlocking has to come before join, since the loader cannot finish while the lock is held.
    // After join the machine can be read without the lock.
    hold.unlock();
    loader.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(machine.rom, (Bytes{0x7E, 0xFC, 0x00}));
    EXPECT_EQ(machine.cpu.pc, 0xFC00);
}

// The single byte lies at FFFF, and FFFE below it reads as 00, so the vector is 005A.
TEST(ReplaceRom, OneByteImageHasAZeroVectorHighByte) {
    Machine machine;
    replaceRom(machine, {0x5A});
    EXPECT_EQ(machine.cpu.pc, 0x005A);
    EXPECT_EQ(machine.read(0xFFFF), 0x5A);
}

}  // namespace
}  // namespace kobalux
