#include "debug/symbol_index.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace kobalux::debug {
namespace {

// The built-in monitor's entry points for programs (docs/monitor.md).
constexpr std::pair<uint16_t, const char*> MonitorEntries[] = {
    {0xFCBC, "REDIS"}, {0xFD7B, "DSPLAY"}, {0xFD8D, "OUTSTO"}, {0xFDBB, "ENCODE"},
    {0xFDF4, "INCH"},  {0xFE09, "IHB"},    {0xFE20, "OUTBYT"}, {0xFE28, "OUTHEX"},
    {0xFE3A, "OUTCH"}, {0xFE52, "OUTSTR"},
};

// True when text starts with label as a whole word: "LOOP" in "LOOP  DECB", not in "LOOPS".
bool writtenAsLabel(const std::string& text, const std::string& label) {
    if (text.compare(0, label.size(), label) != 0) return false;
    if (text.size() == label.size()) return true;
    const char next = text[label.size()];
    return next == ' ' || next == '\t' || next == ':';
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

}  // namespace kobalux::debug
