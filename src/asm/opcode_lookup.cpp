#include "asm/opcode_lookup.h"

namespace kobalux {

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

namespace {

// Calls visit for every defined opcode with this mnemonic until it returns true.
template <typename Visit>
bool anyDefinedRow(std::string_view mnemonic, Visit visit) {
    const auto& table = buildOpcodeTable();
    for (int opcode = 0; opcode < 256; ++opcode) {
        const auto byte = static_cast<uint8_t>(opcode);
        if (isDefinedOpcode(byte) && table[byte].mnemonic == mnemonic && visit(byte, table[byte])) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<uint8_t> findOpcode(std::string_view mnemonic, Accumulator accumulator,
                                  AddressForm form) {
    std::optional<uint8_t> found;
    anyDefinedRow(mnemonic, [&](uint8_t opcode, const OpcodeInfo& info) {
        if (accumulatorOf(info) != accumulator || addressFormOf(info) != form) return false;
        found = opcode;
        return true;
    });
    return found;
}

bool isKnownMnemonic(std::string_view mnemonic) {
    return anyDefinedRow(mnemonic, [](uint8_t, const OpcodeInfo&) { return true; });
}

bool hasAccumulatorForm(std::string_view mnemonic, Accumulator accumulator) {
    return anyDefinedRow(mnemonic, [&](uint8_t, const OpcodeInfo& info) {
        return accumulatorOf(info) == accumulator;
    });
}

bool hasForm(std::string_view mnemonic, AddressForm form) {
    return anyDefinedRow(
        mnemonic, [&](uint8_t, const OpcodeInfo& info) { return addressFormOf(info) == form; });
}

}  // namespace kobalux
