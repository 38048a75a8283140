// Helpers for the assembler tests: assemble a snippet and look at its bytes and errors, and
// find an opcode in the CPU's table by mnemonic and mode bits.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asm/assembler.h"
#include "cpu/opcode_table.h"

namespace kobalux::testing {

// The assembled bytes in address order (gaps closed up).
inline std::vector<uint8_t> bytesOf(const AsmResult& result) {
    std::vector<uint8_t> bytes;
    for (const auto& [address, byte] : result.bytes) bytes.push_back(byte.value);
    return bytes;
}

// "LINE: message" for each error.
inline std::vector<std::string> errorsOf(const AsmResult& result) {
    std::vector<std::string> errors;
    for (const AsmError& error : result.errors) {
        errors.push_back(std::to_string(error.line) + ": " + error.message);
    }
    return errors;
}

// Assembles source that must have no errors and returns its bytes.
inline std::vector<uint8_t> assembleBytes(std::string_view source) {
    const AsmResult result = assemble(source);
    EXPECT_TRUE(result.ok()) << "source:\n"
                             << source << "\nfirst error: "
                             << (result.errors.empty() ? "" : errorsOf(result)[0]);
    return bytesOf(result);
}

// The defined opcode whose row has this mnemonic and exactly these mode bits (and, when given,
// this length: it tells the branches from the inherent rows).
inline std::optional<uint8_t> tableOpcode(std::string_view mnemonic, uint8_t mode,
                                          std::optional<uint8_t> length = std::nullopt) {
    for (int opcode = 0; opcode < 256; ++opcode) {
        const OpcodeInfo& info = OpcodeTable[opcode];
        if (isDefinedOpcode(static_cast<uint8_t>(opcode)) && info.mnemonic == mnemonic &&
            info.mode == mode && (!length || info.length == *length)) {
            return static_cast<uint8_t>(opcode);
        }
    }
    return std::nullopt;
}

}  // namespace kobalux::testing
