/*
 * Turns the CPU's table, which is ordered by opcode, into an index ordered by mnemonic. The first
 * lookup builds the index, and later ones share it unchanged. The three public functions go
 * through rowsOf and then scan the few rows of one mnemonic, so they agree on which names exist.
 */
#include "asm/opcode_lookup.h"

#include <map>
#include <vector>

namespace kobalux {
namespace {

struct Row {
    uint8_t opcode;
    Accumulator accumulator;
    AddressForm form;
};

// The first matching mode bit decides. With none set, the length tells a two-byte branch from an
// inherent instruction.
AddressForm addressFormOf(const OpcodeInfo& info) {
    if (info.mode & ModeImmediate) return AddressForm::Immediate;
    if (info.mode & ModeDirect) return AddressForm::Direct;
    if (info.mode & ModeIndexed) return AddressForm::Indexed;
    if (info.mode & ModeExtended) return AddressForm::Extended;
    return info.length == 2 ? AddressForm::Relative : AddressForm::Inherent;
}

Accumulator accumulatorOf(const OpcodeInfo& info) {
    if (info.mode & ModeAccA) return Accumulator::A;
    if (info.mode & ModeAccB) return Accumulator::B;
    return Accumulator::None;
}

using Index = std::map<std::string_view, std::vector<Row>, std::less<>>;

// Every mnemonic's rows, built once from the table (a static local: safe from any thread).
const Index& opcodeIndex() {
    static const Index index = [] {
        Index rows;
        const auto& table = buildOpcodeTable();
        for (int opcode = 0; opcode < 256; ++opcode) {
            const auto byte = static_cast<uint8_t>(opcode);
            if (!isDefinedOpcode(byte)) continue;
            // The keys are views, so the mnemonics' text has to live as long as the index.
            rows[table[byte].mnemonic].push_back(
                {byte, accumulatorOf(table[byte]), addressFormOf(table[byte])});
        }
        // The aliases copy finished rows, so this must follow the loop; at() throws if the table
        // has no such mnemonic.
        rows["BHS"] = rows.at("BCC");
        rows["BLO"] = rows.at("BCS");
        rows["WAI"] = {{WaiOpcode, Accumulator::None, AddressForm::Inherent}};
        return rows;
    }();
    return index;
}

// The pointer stays valid after the call because the index is static and constant; null means an
// unknown mnemonic.
const std::vector<Row>* rowsOf(std::string_view mnemonic) {
    const auto found = opcodeIndex().find(mnemonic);
    return found == opcodeIndex().end() ? nullptr : &found->second;
}

}  // namespace

std::optional<uint8_t> findOpcode(std::string_view mnemonic, Accumulator accumulator,
                                  AddressForm form) {
    if (const auto* rows = rowsOf(mnemonic)) {
        for (const Row& row : *rows) {
            // Both properties must match exactly: asking with None does not find a row that
            // belongs to A or B.
            if (row.accumulator == accumulator && row.form == form) return row.opcode;
        }
    }
    return std::nullopt;
}

bool isKnownMnemonic(std::string_view mnemonic) {
    return rowsOf(mnemonic) != nullptr;
}

bool hasAccumulatorForm(std::string_view mnemonic, Accumulator accumulator) {
    if (const auto* rows = rowsOf(mnemonic)) {
        for (const Row& row : *rows) {
            if (row.accumulator == accumulator) return true;
        }
    }
    return false;
}

}  // namespace kobalux
