#include "disasm_command.h"

#include <array>
#include <cstdio>
#include <optional>
#include <ostream>

#include "arguments.h"
#include "cpu/disassembler.h"
#include "cpu/opcode_table.h"
#include "loading/file_bytes.h"
#include "loading/record_formats.h"
#include "loading/rom_image.h"

namespace kobalux::cli {
namespace {

constexpr std::size_t AddressSpace = 0x10000;

// A sparse 64 KiB image: which addresses the file gave a byte for, and that byte.
struct Image {
    std::array<uint8_t, AddressSpace> bytes{};
    std::array<bool, AddressSpace> present{};
};

// Prints "ADDR  BYTES  TEXT" for each instruction of every run of present bytes, in address
// order. An instruction cut off by the end of its run shows the bytes it has; its text takes
// the missing operand bytes as 0.
void list(const Image& image, std::ostream& out) {
    const auto& table = buildOpcodeTable();
    std::size_t address = 0;
    while (address < AddressSpace) {
        if (!image.present[address]) {
            ++address;
            continue;
        }
        const uint8_t opcode = image.bytes[address];
        const unsigned length = table[opcode].length;
        uint8_t operands[2] = {0, 0};
        char bytes[9] = "";
        std::snprintf(bytes, sizeof bytes, "%02X", opcode);
        unsigned have = 1;
        for (; have < length; ++have) {
            const std::size_t at = address + have;
            if (at >= AddressSpace || !image.present[at]) break;
            operands[have - 1] = image.bytes[at];
            std::snprintf(bytes + 3 * have - 1, sizeof bytes - (3 * have - 1), " %02X",
                          image.bytes[at]);
        }
        char line[64];
        std::snprintf(line, sizeof line, "%04zX  %-8s  %s\n", address, bytes,
                      disassembleBytes(opcode, operands[0], operands[1]).c_str());
        out << line;
        address += have;
    }
}

}  // namespace

int disasmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> path;
    uint32_t org = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--org") {
            const auto value = i + 1 < args.size() ? parseHex(args[i + 1], 4) : std::nullopt;
            if (!value) {
                err << "kobalux-cli disasm: --org needs an address of 1-4 hex digits\n";
                return 2;
            }
            org = *value;
            ++i;
        } else if (!path && args[i].rfind("--", 0) != 0) {
            path = args[i];
        } else {
            err << "kobalux-cli disasm: unexpected argument " << args[i] << "\n";
            return 2;
        }
    }
    if (!path) {
        err << "kobalux-cli disasm: no file given\n";
        return 2;
    }

    // Read up to the text limit: S-record files of a full address space are larger than
    // 64 KiB. A binary that does not fit below FFFF is refused further down.
    const std::vector<uint8_t> raw = readFileBytes(*path, MaxTextFileSize);
    if (raw.empty()) {
        err << "kobalux-cli disasm: cannot read " << *path
            << " (missing, empty or larger than 16 MiB)\n";
        return 2;
    }

    auto image = std::make_unique<Image>();
    const LoadedImage blocks = isBinaryRomPath(*path)
                                   ? LoadedImage{}
                                   : parseSRecordBlocks(decodeUtf8Lenient(std::string_view(
                                         reinterpret_cast<const char*>(raw.data()), raw.size())));
    if (!blocks.empty()) {
        std::size_t beyond = 0;
        for (const LoadedBlock& block : blocks) {
            for (std::size_t i = 0; i < block.bytes.size(); ++i) {
                const std::size_t address = block.address + i;
                if (address >= AddressSpace) {
                    ++beyond;
                    continue;
                }
                image->bytes[address] = block.bytes[i];
                image->present[address] = true;
            }
        }
        if (beyond > 0) {
            err << "kobalux-cli disasm: " << beyond << " byte(s) above FFFF not listed\n";
        }
    } else {
        if (org + raw.size() > AddressSpace) {
            err << "kobalux-cli disasm: " << raw.size() << " bytes do not fit below FFFF at "
                << std::hex << std::uppercase << org << "\n";
            return 2;
        }
        for (std::size_t i = 0; i < raw.size(); ++i) {
            image->bytes[org + i] = raw[i];
            image->present[org + i] = true;
        }
    }
    list(*image, out);
    return 0;
}

}  // namespace kobalux::cli
