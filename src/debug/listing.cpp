/*
 * Turns memory into the debugger's listing lines and instruction text. lineAt builds one line:
 * lengthAt decides whether the address holds data or an instruction and how many bytes it takes,
 * and instructionText disassembles code, swapping the operand for a label or a branch target from
 * jumpTarget. listingFrom walks forward by those lengths. Walking backward is not possible with
 * instructions of varying length, so listingAround tries starts before pc and keeps one whose
 * forward decoding lands on pc.
 */
#include "debug/listing.h"

#include <algorithm>
#include <cstdio>

#include "cpu/disassembler.h"
#include "cpu/opcode_table.h"
#include "monitor/monitor_rom.h"

namespace kobalux::debug {
namespace {

// Opcodes whose second byte is a signed offset from the next instruction: the branches 20 to 2F,
// and 8D (BSR), which lies outside that block.
bool isRelativeBranch(uint8_t opcode) {
    return (opcode >= 0x20 && opcode <= 0x2F) || opcode == 0x8D;
}

std::string hex4(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Reads three bytes whatever the instruction's length, so callers can decode without knowing it;
// past FFFF the addresses go on at 0000.
std::array<uint8_t, 3> bytesAt(const Machine& machine, uint16_t address) {
    return {machine.read(address), machine.read(static_cast<uint16_t>(address + 1)),
            machine.read(static_cast<uint16_t>(address + 2))};
}

// How many bytes the listing's line at address takes: an instruction's length, or up to three
// bytes of data.
uint8_t lengthAt(const Machine& machine, uint16_t address, const SymbolIndex& symbols) {
    if (const std::optional<uint32_t> end = symbols.dataEndAt(address)) {
        // The end is beyond address, so this is at least 1 and the walk always advances. Data at
        // 0040 to 0044 ends at 0045: the line at 0040 takes 3 bytes and the one at 0043 takes 2.
        return static_cast<uint8_t>(std::min<uint32_t>(3, *end - address));
    }
    return OpcodeTable[machine.read(address)].length;
}

ListingLine lineAt(const Machine& machine, uint16_t address, const SymbolIndex& symbols) {
    ListingLine line;
    line.address = address;
    line.bytes = bytesAt(machine, address);
    line.length = lengthAt(machine, address, symbols);
    if (symbols.dataEndAt(address)) {
        line.text = "FCB ";
        for (uint8_t i = 0; i < line.length; ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : ",%02X", line.bytes[i]);
            line.text += byte;
        }
    } else {
        line.text = instructionText(address, line.bytes, &symbols);
    }
    if (const std::string* label = symbols.labelAt(address)) line.label = *label;
    if (const SourceLineRef* source = symbols.lineAt(address)) line.source = *source;
    return line;
}

// The instruction starts from start onwards up to and including pc, if decoding lands on pc.
std::optional<std::vector<uint16_t>> startsLandingOn(const Machine& machine, uint16_t start,
                                                     uint16_t pc, const SymbolIndex& symbols) {
    std::vector<uint16_t> starts;
    uint16_t address = start;
    for (int guard = 0; guard < 256; ++guard) {
        starts.push_back(address);
        if (address == pc) return starts;
        // Must use the same lengths as lineAt, or the starts found here would not match the lines
        // shown. From 0010 towards 0012, a three-byte instruction gives 0013; its distance 3
        // exceeds 2, so this start is given up.
        const auto next = static_cast<uint16_t>(address + lengthAt(machine, address, symbols));
        // Past pc without meeting it (the distance from start, which wraps, has overshot).
        if (static_cast<uint16_t>(next - start) > static_cast<uint16_t>(pc - start)) break;
        address = next;
    }
    return std::nullopt;
}

}  // namespace

bool isBuiltInMonitorLocked(const Machine& machine) {
    // The four-iterator form compares the sizes too, so an image of another length is simply
    // unequal.
    return std::equal(machine.rom.begin(), machine.rom.end(), MonitorRom.begin(), MonitorRom.end());
}

std::optional<uint16_t> jumpTarget(uint16_t pc, const std::array<uint8_t, 3>& bytes) {
    const uint8_t opcode = bytes[0];
    if (isRelativeBranch(opcode)) {
        // The offset counts from the instruction after the two-byte branch: at 0010 with F3 (-13)
        // the target is 0012 - 13 = 0005.
        return static_cast<uint16_t>(pc + 2 + static_cast<int8_t>(bytes[1]));
    }
    // JMP and JSR extended hold the target high byte first: 7E FE 52 goes to FE52.
    if (opcode == 0x7E || opcode == 0xBD) return static_cast<uint16_t>(bytes[1] << 8 | bytes[2]);
    return std::nullopt;
}

std::string instructionText(uint16_t pc, const std::array<uint8_t, 3>& bytes,
                            const SymbolIndex* symbols) {
    if (!isDefinedOpcode(bytes[0])) return UndefinedOpcodeText;
    const OpcodeInfo& info = OpcodeTable[bytes[0]];
    const auto named = [&](uint16_t address) -> const std::string* {
        return symbols != nullptr ? symbols->labelAt(address) : nullptr;
    };
    std::string text = disassembleBytes(bytes[0], bytes[1], bytes[2]);
    if (info.length < 2) return text;
    // The operand is what follows the last space, so head keeps the rest, "LDA A " as well as "BNE
    // ".
    const std::size_t operand = text.rfind(' ');
    std::string head = text.substr(0, operand + 1);
    if (const std::optional<uint16_t> target = jumpTarget(pc, bytes)) {
        const std::string* label = named(*target);
        return head + (label != nullptr ? *label : hex4(*target));
    }
    // A memory operand at a labelled place: "STA A COUNT", "LDA B 40" otherwise.
    if (info.mode & (ModeDirect | ModeExtended)) {
        // A direct operand is a single byte and so addresses 0000 to 00FF. Immediate operands
        // never get here, so a constant is not mistaken for a labelled place.
        const uint16_t address =
            (info.mode & ModeExtended) ? static_cast<uint16_t>(bytes[1] << 8 | bytes[2]) : bytes[1];
        if (const std::string* label = named(address)) return head + *label;
    }
    return text;
}

std::vector<ListingLine> listingFrom(const Machine& machine, uint16_t address, int count,
                                     const SymbolIndex& symbols) {
    std::vector<ListingLine> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(lineAt(machine, address, symbols));
        address = static_cast<uint16_t>(address + lines.back().length);
    }
    return lines;
}

// The result holds pc's line once, preceded by fewer than `before` lines when no start lands on pc
// or too little memory lies below it.
std::vector<ListingLine> listingAround(const Machine& machine, uint16_t pc, int before, int after,
                                       const SymbolIndex& symbols) {
    std::vector<uint16_t> starts{pc};
    // Not round past 0000 from the top of memory: the ROM's vectors are no code before RAM.
    const int reach = std::min(std::max(0, before) * 3, static_cast<int>(pc));
    // A source line's address before pc, the nearest that still leaves `before` lines.
    for (int back = reach; back >= 1; --back) {
        // The scan runs from the furthest address towards pc, and the first source line that lands
        // wins. An instruction takes at most three bytes, hence a reach of three for each line
        // wanted.
        const auto start = static_cast<uint16_t>(pc - back);
        if (symbols.lineAt(start) == nullptr) continue;
        if (auto landed = startsLandingOn(machine, start, pc, symbols)) {
            starts = std::move(*landed);
            break;
        }
    }
    // A start that landed lies at least one byte before pc, so it brings two or more entries. One
    // entry means no source line served, and then any address may be tried.
    if (starts.size() == 1) {
        for (int back = reach; back >= 1; --back) {
            if (auto landed =
                    startsLandingOn(machine, static_cast<uint16_t>(pc - back), pc, symbols)) {
                starts = std::move(*landed);
                break;
            }
        }
    }
    // Short instructions can give more starts than asked for. With before = 2, the starts 0010,
    // 0012, 0013, 0016 lose 0010, leaving two lines and pc.
    if (static_cast<int>(starts.size()) > before + 1) {
        starts.erase(starts.begin(), starts.end() - (before + 1));
    }
    std::vector<ListingLine> lines;
    for (uint16_t start : starts) lines.push_back(lineAt(machine, start, symbols));
    std::vector<ListingLine> rest = listingFrom(machine, pc, after + 1, symbols);
    // rest begins with pc's own line, which starts has already supplied, so it is skipped; after
    // must be 0 or more for that line to exist.
    lines.insert(lines.end(), rest.begin() + 1, rest.end());
    return lines;
}

}  // namespace kobalux::debug
