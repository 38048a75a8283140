#include "disasm_command.h"

#include <memory>
#include <optional>
#include <ostream>

#include "arguments.h"
#include "disasm_options.h"
#include "loading/file_bytes.h"
#include "loading/record_formats.h"
#include "loading/rom_image.h"
#include "source_listing.h"

namespace kobalux::cli {
namespace {

constexpr const char* Usage = "usage: kobalux-cli disasm FILE [--org HHHH] [--source]";

constexpr const char* Help =
    "\n"
    "Lists a program one instruction a line, as ADDR  BYTES  TEXT. FILE is read as the loaders\n"
    "read it: a .bin or .rom file is a binary image, any other file S-records (each byte at its\n"
    "address), else hex-byte text, else a binary image; the last two start at --org (default\n"
    "0000). An opcode the 6800 does not define is listed as \"undefined (acts as SWI)\".\n"
    "--source prints assembler source instead, which kobalux-cli asm turns back into the same\n"
    "bytes.\n";

// Puts count bytes from data at org on; false when they do not fit below 10000.
bool place(Image& image, const uint8_t* data, std::size_t count, uint32_t org) {
    if (org + count > AddressSpace) return false;
    for (std::size_t i = 0; i < count; ++i) {
        image.bytes[org + i] = data[i];
        image.present[org + i] = true;
    }
    return true;
}

}  // namespace

int disasmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DisasmOptions options;
    if (const std::string problem = parseDisasmOptions(args, options); !problem.empty()) {
        err << "kobalux-cli disasm: " << problem << "\n" << Usage << "\n";
        return 2;
    }
    if (options.help) {
        out << Usage << "\n" << Help;
        return 0;
    }
    const std::string& path = options.path;

    // Read up to the text limit: S-record files of a full address space are larger than
    // 64 KiB. A binary that does not fit below FFFF is refused further down.
    const FileRead read = readFile(path, MaxTextFileSize);
    if (!read.ok()) {
        err << "kobalux-cli disasm: cannot read " << cli::quoted(path) << ": " << read.reason << "\n";
        return 2;
    }
    if (read.bytes.empty()) {
        err << "kobalux-cli disasm: " << cli::quoted(path) << " is empty\n";
        return 2;
    }
    const std::vector<uint8_t>& raw = read.bytes;

    // As the loaders read files: a .bin or .rom is a binary image; any other file is S-records
    // (each byte at its address), else hex-byte text (from --org on), else a binary image.
    auto image = std::make_unique<Image>();
    const bool binary = isBinaryRomPath(path);
    const std::u16string text = binary
                                    ? std::u16string()
                                    : decodeTextBytes(std::string_view(
                                          reinterpret_cast<const char*>(raw.data()), raw.size()));
    const LoadedImage blocks = parseSRecordBlocks(text);
    const std::vector<uint8_t> hexBytes =
        blocks.empty() ? parseHexByteText(text) : std::vector<uint8_t>{};
    if (!blocks.empty()) {
        std::size_t beyond = 0;
        for (const LoadedBlock& block : blocks) {
            for (std::size_t i = 0; i < block.bytes.size(); ++i) {
                const std::size_t address = block.address + i;
                if (address >= AddressSpace) {
                    ++beyond;
                } else {
                    place(*image, &block.bytes[i], 1, static_cast<uint32_t>(address));
                }
            }
        }
        if (beyond > 0) {
            err << "kobalux-cli disasm: " << beyond << " byte(s) above FFFF not listed\n";
        }
    } else {
        const std::vector<uint8_t>& bytes = hexBytes.empty() ? raw : hexBytes;
        if (!binary && hexBytes.empty()) {
            err << "kobalux-cli disasm: " << path
                << " holds neither S-records nor hex-byte text; listing its bytes as a binary "
                   "image\n";
        }
        if (!place(*image, bytes.data(), bytes.size(), options.org)) {
            err << "kobalux-cli disasm: " << bytes.size() << " bytes do not fit below FFFF at "
                << std::hex << std::uppercase << options.org << "\n";
            return 2;
        }
    }
    if (options.source) {
        listSource(*image, path, out);
    } else {
        listInstructions(*image, out);
    }
    return 0;
}

}  // namespace kobalux::cli
