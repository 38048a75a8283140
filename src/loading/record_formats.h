// Reading text files into UTF-16 and turning text into bytes: Motorola S-records (with and
// without their addresses) and whitespace-separated hex-byte text. Pure functions, no state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kobalux {

// One decoded S-record data record: bytes[i] belongs at address + i (consumers add without
// wrapping, so a block near FFFF may reach past it). Never empty.
struct LoadedBlock {
    uint16_t address = 0;
    std::vector<uint8_t> bytes;

    friend bool operator==(const LoadedBlock&, const LoadedBlock&) = default;
};

// The data records of one text, one block each, in text order; not merged or sorted.
using LoadedImage = std::vector<LoadedBlock>;

// Largest file readTextFile accepts. Anything bigger reads as empty text, so that a huge file
// picked by mistake cannot exhaust memory; every real program or ROM text is far smaller.
inline constexpr std::uintmax_t MaxTextFileSize = 16 * 1024 * 1024;

// U+FEFF, the byte-order mark some editors put at the start of a text file.
inline constexpr char16_t ByteOrderMark = 0xFEFF;

// The file's text, decoded by decodeTextBytes. Empty when the file cannot be opened or read, is
// empty, or is larger than MaxTextFileSize.
std::u16string readTextFile(const std::filesystem::path& path);

// A text file's bytes as text: UTF-16 when they start with its byte-order mark (FF FE
// little-endian, FE FF big-endian) and hold an ASCII character in that encoding, else lenient
// UTF-8 (Latin-1 only if that yields nothing). A byte-order mark stays in the text as U+FEFF,
// the line ends stay as they are; the parsers below skip a leading mark.
std::u16string decodeTextBytes(std::string_view bytes);

// UTF-8 to UTF-16 that never fails: each maximal invalid subpart of a sequence (bad lead byte,
// truncated sequence, overlong form, encoded surrogate, value above U+10FFFF) becomes one
// U+FFFD; code points above U+FFFF become surrogate pairs.
std::u16string decodeUtf8Lenient(std::string_view bytes);

// UTF-16 to UTF-8, for terminals and files; a lone surrogate becomes U+FFFD.
std::string encodeUtf8(std::u16string_view text);

// Each byte becomes the code unit of the same value.
std::u16string decodeLatin1(std::string_view bytes);

// The three parsers skip one byte-order mark at the start of the text. The S-record parsers
// read lines ended by LF, CR LF or CR alone.

// The S1/S2/S3 records of the text that carry at least one data byte, as blocks.
LoadedImage parseSRecordBlocks(std::u16string_view text);

// The data bytes of all S1/S2/S3 records, concatenated in text order; addresses are ignored.
std::vector<uint8_t> parseSRecordData(std::u16string_view text);

// Whitespace-separated tokens of one or two hex digits, as bytes. Empty when the text holds no
// token or any token is not one or two hex digits.
std::vector<uint8_t> parseHexByteText(std::u16string_view text);

}  // namespace kobalux
