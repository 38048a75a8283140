#include "debug/listing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "cpu/disassembler.h"
#include "cpu/opcode_table.h"
#include "monitor/monitor_rom.h"

namespace kobalux::debug {
namespace {

// The built-in monitor's entry points for programs (docs/monitor.md).
constexpr std::pair<uint16_t, const char*> MonitorEntries[] = {
    {0xFCBC, "REDIS"}, {0xFD7B, "DSPLAY"}, {0xFD8D, "OUTSTO"}, {0xFDBB, "ENCODE"},
    {0xFDF4, "INCH"},  {0xFE09, "IHB"},    {0xFE20, "OUTBYT"}, {0xFE28, "OUTHEX"},
    {0xFE3A, "OUTCH"}, {0xFE52, "OUTSTR"},
};

bool isRelativeBranch(uint8_t opcode) {
    return (opcode >= 0x20 && opcode <= 0x2F) || opcode == 0x8D;
}

// True when text starts with label as a whole word: "LOOP" in "LOOP  DECB", not in "LOOPS".
bool writtenAsLabel(const std::string& text, const std::string& label) {
    if (text.compare(0, label.size(), label) != 0) return false;
    if (text.size() == label.size()) return true;
    const char next = text[label.size()];
    return next == ' ' || next == '\t' || next == ':';
}

std::string hex4(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

std::array<uint8_t, 3> bytesAt(const Machine& machine, uint16_t address) {
    return {machine.read(address), machine.read(static_cast<uint16_t>(address + 1)),
            machine.read(static_cast<uint16_t>(address + 2))};
}

// The operation of a source line ("FCB" in "TABLE FCB $10,$20"), upper-cased, and where its
// operand starts; an empty operation for none.
std::pair<std::string, std::size_t> operationOf(const std::string& text) {
    std::size_t at = 0;
    const auto blank = [&](std::size_t i) { return text[i] == ' ' || text[i] == '\t'; };
    while (at < text.size() && !blank(at)) ++at;  // the label, if the line has one
    while (at < text.size() && blank(at)) ++at;
    std::string operation;
    for (; at < text.size() && !blank(at); ++at) {
        operation += static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
    }
    while (at < text.size() && blank(at)) ++at;
    return {operation, at};
}

// The bytes an FCB, FDB or FCC line makes, from its operand (0 for other lines): FCB a byte an
// item, FDB two, FCC the characters between its delimiters.
uint32_t dataBytesOf(const std::string& text) {
    const auto [operation, operand] = operationOf(text);
    if (operation == "FCC") {
        if (operand >= text.size()) return 0;
        const std::size_t close = text.find(text[operand], operand + 1);
        return close == std::string::npos ? 0 : static_cast<uint32_t>(close - operand - 1);
    }
    if (operation != "FCB" && operation != "FDB") return 0;
    uint32_t items = 1;
    const auto ends = [&](std::size_t i) {
        return i >= text.size() || text[i] == ' ' || text[i] == '\t';
    };
    for (std::size_t i = operand; !ends(i); ++i) {
        if (text[i] == '\'') {
            // A character constant, 'x or 'x': its character may be a comma or a blank.
            i += 1;
            if (i + 1 < text.size() && text[i + 1] == '\'') ++i;
        } else if (text[i] == ',') {
            ++items;
        }
    }
    return operation == "FDB" ? 2 * items : items;
}

// How many bytes the listing's line at address takes: an instruction's length, or up to three
// bytes of data.
uint8_t lengthAt(const Machine& machine, uint16_t address, const SymbolIndex& symbols) {
    if (const std::optional<uint32_t> end = symbols.dataEndAt(address)) {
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
        const auto next = static_cast<uint16_t>(address + lengthAt(machine, address, symbols));
        // Past pc without meeting it (the distance from start, which wraps, has overshot).
        if (static_cast<uint16_t>(next - start) > static_cast<uint16_t>(pc - start)) break;
        address = next;
    }
    return std::nullopt;
}

}  // namespace

SymbolIndex::SymbolIndex(const ProgramSymbols& program, bool monitorEntries) {
    if (monitorEntries) {
        for (const auto& [address, name] : MonitorEntries) {
            names_[address] = name;
            addresses_[name] = address;
        }
    }
    lines_ = program.lines;
    // EQUs first, then the labels written on lines with bytes, which replace them.
    for (const auto& [name, address] : program.labels) {
        addresses_[name] = address;
        if (!names_.contains(address)) names_[address] = name;
    }
    for (const auto& [name, address] : program.labels) {
        const auto line = lines_.find(address);
        if (line != lines_.end() && writtenAsLabel(line->second.text, name)) names_[address] = name;
    }
    // Data: the bytes of a line that makes them without being an instruction.
    uint32_t programEnd = 0;
    for (const auto& [address, line] : lines_) {
        const uint32_t bytes = dataBytesOf(line.text);
        if (bytes != 0) data_[address] = std::min<uint32_t>(address + bytes, 0x10000);
        programEnd = std::max(programEnd, address + std::max<uint32_t>(bytes, 1));
    }
    // Variables: the program's labels in RAM past its last line, a byte each.
    for (const auto& [name, address] : program.labels) {
        if (address >= programEnd && address < 0x0200 && !lines_.contains(address)) {
            data_.emplace(address, address + 1u);
        }
    }
}

std::optional<uint32_t> SymbolIndex::dataEndAt(uint16_t address) const {
    auto found = data_.upper_bound(address);
    if (found == data_.begin()) return std::nullopt;
    --found;
    if (address >= found->second) return std::nullopt;
    return found->second;
}

const std::string* SymbolIndex::labelAt(uint16_t address) const {
    const auto found = names_.find(address);
    return found != names_.end() ? &found->second : nullptr;
}

const SourceLineRef* SymbolIndex::lineAt(uint16_t address) const {
    const auto found = lines_.find(address);
    return found != lines_.end() ? &found->second : nullptr;
}

std::optional<uint16_t> SymbolIndex::addressOf(const std::string& label) const {
    const auto found = addresses_.find(label);
    if (found == addresses_.end()) return std::nullopt;
    return found->second;
}

std::string SymbolIndex::similarLabel(const std::string& name) const {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (const auto& [label, address] : addresses_) {
        if (std::equal(label.begin(), label.end(), name.begin(), name.end(),
                       [&](char a, char b) { return lower(a) == lower(b); })) {
            return label;
        }
    }
    return "";
}

bool isBuiltInMonitorLocked(const Machine& machine) {
    return std::equal(machine.rom.begin(), machine.rom.end(), MonitorRom.begin(), MonitorRom.end());
}

std::optional<uint16_t> jumpTarget(uint16_t pc, const std::array<uint8_t, 3>& bytes) {
    const uint8_t opcode = bytes[0];
    if (isRelativeBranch(opcode)) {
        return static_cast<uint16_t>(pc + 2 + static_cast<int8_t>(bytes[1]));
    }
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
    const std::size_t operand = text.rfind(' ');
    std::string head = text.substr(0, operand + 1);
    if (const std::optional<uint16_t> target = jumpTarget(pc, bytes)) {
        const std::string* label = named(*target);
        return head + (label != nullptr ? *label : hex4(*target));
    }
    // A memory operand at a labelled place: "STA A COUNT", "LDA B 40" otherwise.
    if (info.mode & (ModeDirect | ModeExtended)) {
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

std::vector<ListingLine> listingAround(const Machine& machine, uint16_t pc, int before, int after,
                                       const SymbolIndex& symbols) {
    std::vector<uint16_t> starts{pc};
    // Not round past 0000 from the top of memory: the ROM's vectors are no code before RAM.
    const int reach = std::min(std::max(0, before) * 3, static_cast<int>(pc));
    // A source line's address before pc, the nearest that still leaves `before` lines.
    for (int back = reach; back >= 1; --back) {
        const auto start = static_cast<uint16_t>(pc - back);
        if (symbols.lineAt(start) == nullptr) continue;
        if (auto landed = startsLandingOn(machine, start, pc, symbols)) {
            starts = std::move(*landed);
            break;
        }
    }
    if (starts.size() == 1) {
        for (int back = reach; back >= 1; --back) {
            if (auto landed =
                    startsLandingOn(machine, static_cast<uint16_t>(pc - back), pc, symbols)) {
                starts = std::move(*landed);
                break;
            }
        }
    }
    if (static_cast<int>(starts.size()) > before + 1) {
        starts.erase(starts.begin(), starts.end() - (before + 1));
    }
    std::vector<ListingLine> lines;
    for (uint16_t start : starts) lines.push_back(lineAt(machine, start, symbols));
    std::vector<ListingLine> rest = listingFrom(machine, pc, after + 1, symbols);
    lines.insert(lines.end(), rest.begin() + 1, rest.end());
    return lines;
}

}  // namespace kobalux::debug
