/*
 * Both listings decode the image with the same linear walk, forEachInstruction, which hands each
 * instruction to a callback along with whatever bytes of it are present. listInstructions prints
 * during a single walk. listSource walks twice: the first pass records where instructions start
 * and where jumps lead, and the second prints, because a forward branch needs to know whether its
 * target will carry a label. Each source line is built as a SourceLine, given its label, and laid
 * out in columns by print.
 */
#include "source_listing.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "cpu/disassembler.h"
#include "cpu/opcode_table.h"

namespace kobalux::cli {
namespace {

// An opcode with none of these modes has either no operand or a branch displacement; isRelative
// tells them apart by length.
constexpr uint8_t OperandModes = ModeImmediate | ModeDirect | ModeIndexed | ModeExtended;

// One instruction of the image: at address, `have` of its `length` bytes present.
struct Instruction {
    std::size_t address;
    // At least 1, since the opcode itself is present; operand bytes that are missing stay 0 in op1
    // and op2.
    unsigned have;
    uint8_t opcode;
    uint8_t op1;
    uint8_t op2;
    bool runStart;  // the first instruction of a run of present bytes

    const OpcodeInfo& info() const { return OpcodeTable[opcode]; }
    bool complete() const { return have == info().length; }
};

// Calls visit(instruction) for each instruction of every run of present bytes, in address order.
template <typename Visit>
void forEachInstruction(const Image& image, Visit visit) {
    std::size_t address = 0;
    bool inRun = false;
    while (address < AddressSpace) {
        if (!image.present[address]) {
            ++address;
            inRun = false;
            continue;
        }
        Instruction instruction{address, 1, image.bytes[address], 0, 0, !inRun};
        const unsigned length = instruction.info().length;
        for (; instruction.have < length; ++instruction.have) {
            const std::size_t at = address + instruction.have;
            // The bound is tested before the array is read. An 8E followed by one present byte and
            // a gap stops here with have at 2 and op2 at 0.
            if (at >= AddressSpace || !image.present[at]) break;
            (instruction.have == 1 ? instruction.op1 : instruction.op2) = image.bytes[at];
        }
        visit(instruction);
        // A gap right behind the instruction makes the next one found a run start, which becomes
        // an ORG line in the source. After FFFF the bound keeps the lookup inside the array.
        inRun =
            address + instruction.have < AddressSpace && image.present[address + instruction.have];
        address += instruction.have;
    }
}

// The instruction's bytes as "8E 00 D7".
std::string byteText(const Instruction& instruction) {
    const uint8_t bytes[3] = {instruction.opcode, instruction.op1, instruction.op2};
    std::string text;
    for (unsigned i = 0; i < instruction.have; ++i) {
        // Room for a space, two digits and the terminating null.
        char hex[4];
        std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += hex;
    }
    return text;
}

// Meaningful for defined opcodes only; both callers rule out undefined ones first.
bool isRelative(const OpcodeInfo& info) {
    return info.length == 2 && (info.mode & OperandModes) == 0;
}

// The address a branch, JMP or JSR with an extended operand goes to, or -1.
long targetOf(const Instruction& instruction) {
    const OpcodeInfo& info = instruction.info();
    // Without this, the zeros standing for missing operand bytes would be taken as a target.
    if (!instruction.complete() || !isDefinedOpcode(instruction.opcode)) return -1;
    if (isRelative(info)) {
        // The displacement is signed and counts from the byte after the two-byte branch: at 0010,
        // FE gives 0012 - 2 = 0010, a branch to itself. The mask wraps targets round the 64 KiB
        // space, so FD at 0000 leads to FFFF.
        return static_cast<long>((instruction.address + 2 + static_cast<int8_t>(instruction.op1)) &
                                 0xFFFF);
    }
    if ((info.mode & ModeExtended) && (info.mnemonic == "JMP" || info.mnemonic == "JSR")) {
        return instruction.op1 << 8 | instruction.op2;
    }
    return -1;
}

// True when the mnemonic and accumulator of an extended opcode also have a direct form, so that
// an address below $100 must be forced to stay extended.
bool hasDirectForm(uint8_t extendedOpcode) {
    // On the 6800 a direct opcode lies $20 below its extended one: B6 and 96 are both LDAA. The
    // subtraction can also land on something else, as 70 (NEG) does on 50 (NEGB), hence the tests
    // of mode, mnemonic and accumulator below.
    if (extendedOpcode < 0x20) return false;
    const OpcodeInfo& extended = OpcodeTable[extendedOpcode];
    const auto directOpcode = static_cast<uint8_t>(extendedOpcode - 0x20);
    const OpcodeInfo& direct = OpcodeTable[directOpcode];
    return isDefinedOpcode(directOpcode) && (direct.mode & ModeDirect) &&
           direct.mnemonic == extended.mnemonic &&
           (direct.mode & (ModeAccA | ModeAccB)) == (extended.mode & (ModeAccA | ModeAccB));
}

// digits is a minimum width, so a larger value would print longer; the buffer suits up to four
// digits.
std::string hexValue(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "$%0*X", digits, value);
    return text;
}

// Used for both the definition and the references of a label, so the two always match.
std::string labelName(std::size_t address) {
    char text[24];
    std::snprintf(text, sizeof text, "L%04zX", address);
    return text;
}

struct SourceLine {
    std::string label;
    std::string operation;
    std::string operand;
};

SourceLine bytesLine(const Instruction& instruction) {
    const uint8_t bytes[3] = {instruction.opcode, instruction.op1, instruction.op2};
    SourceLine line{"", "FCB", ""};
    for (unsigned i = 0; i < instruction.have; ++i) {
        if (i > 0) line.operand += ',';
        line.operand += hexValue(bytes[i], 2);
    }
    return line;
}

SourceLine instructionLine(const Instruction& instruction, const std::vector<bool>& labelled) {
    if (!instruction.complete() || !isDefinedOpcode(instruction.opcode)) {
        return bytesLine(instruction);
    }
    const OpcodeInfo& info = instruction.info();
    SourceLine line{"", std::string(info.mnemonic), ""};
    if (info.mode & ModeAccA) line.operation += 'A';
    if (info.mode & ModeAccB) line.operation += 'B';
    const unsigned word = instruction.op1 << 8 | instruction.op2;
    const long target = targetOf(instruction);
    std::string address;  // of the target: its label, or its value
    if (target >= 0) {
        const auto at = static_cast<std::size_t>(target);
        // A target inside another instruction or in a gap has no line that could define a label,
        // so its address is written instead.
        address = labelled[at] ? labelName(at) : hexValue(static_cast<unsigned>(at), 4);
    }
    if (isRelative(info)) {
        line.operand = address;
    } else if (info.mode & ModeImmediate) {
        line.operand = '#';
        // Three-byte immediates load a 16-bit register, as 8E 00 D7 does with LDS #$00D7; the
        // others take one byte.
        line.operand += info.length == 3 ? hexValue(word, 4) : hexValue(instruction.op1, 2);
    } else if (info.mode & ModeDirect) {
        line.operand = hexValue(instruction.op1, 2);
    } else if (info.mode & ModeIndexed) {
        line.operand = hexValue(instruction.op1, 2) + ",X";
    } else if (info.mode & ModeExtended) {
        if (target >= 0) {
            line.operand = address;
        } else {
            // B6 00 40 becomes LDAA >$0040. Without '>' an assembler may pick the two-byte direct
            // form, which would change the bytes and shift everything after them.
            if (word < 0x100 && hasDirectForm(instruction.opcode)) line.operand = '>';
            line.operand += hexValue(word, 4);
        }
    }
    return line;
}

void print(std::ostream& out, const SourceLine& line, const std::string& comment = "") {
    char text[96];
    if (comment.empty()) {
        std::snprintf(text, sizeof text, "%-8s%-8s%s\n", line.label.c_str(), line.operation.c_str(),
                      line.operand.c_str());
    } else {
        std::snprintf(text, sizeof text, "%-8s%-8s%-16s; %s\n", line.label.c_str(),
                      line.operation.c_str(), line.operand.c_str(), comment.c_str());
    }
    out << text;
}

// The title as a comment can hold it: printable ASCII, anything else as '?'.
std::string printable(const std::string& text) {
    std::string result;
    // A line break in the title would end the comment and leave the rest to be assembled. Bytes
    // from 80 up fail the test whether char is signed or not, so a multi-byte character gives
    // several '?'.
    for (const char c : text) result += c >= 0x20 && c < 0x7F ? c : '?';
    return result;
}

}  // namespace

void listInstructions(const Image& image, std::ostream& out) {
    forEachInstruction(image, [&out](const Instruction& instruction) {
        char line[64];
        // The temporary strings behind the c_str() calls live until this whole call ends, so the
        // pointers stay valid while it formats.
        std::snprintf(
            line, sizeof line, "%04zX  %-8s  %s\n", instruction.address,
            byteText(instruction).c_str(),
            isDefinedOpcode(instruction.opcode)
                ? disassembleBytes(instruction.opcode, instruction.op1, instruction.op2).c_str()
                : UndefinedOpcodeText);
        out << line;
    });
}

void listSource(const Image& image, const std::string& title, std::ostream& out) {
    std::vector<bool> starts(AddressSpace);
    std::vector<bool> targeted(AddressSpace);
    forEachInstruction(image, [&](const Instruction& instruction) {
        starts[instruction.address] = true;
        const long target = targetOf(instruction);
        if (target >= 0) targeted[static_cast<std::size_t>(target)] = true;
    });
    std::vector<bool> labelled(AddressSpace);
    // Both conditions are needed: a label nobody refers to is clutter, and one with no instruction
    // starting there could not be defined.
    for (std::size_t a = 0; a < AddressSpace; ++a) labelled[a] = starts[a] && targeted[a];

    out << "* " << printable(title) << ", disassembled by kobalux-cli\n";
    forEachInstruction(image, [&](const Instruction& instruction) {
        if (instruction.runStart) {
            print(out, {"", "ORG", hexValue(static_cast<unsigned>(instruction.address), 4)});
        }
        SourceLine line = instructionLine(instruction, labelled);
        // This applies to FCB lines as well, so a branch to an undefined opcode still finds its
        // label.
        if (labelled[instruction.address]) line.label = labelName(instruction.address);
        char address[24];
        std::snprintf(address, sizeof address, "%04zX", instruction.address);
        print(out, line, std::string(address) + "  " + byteText(instruction));
    });
    out << "        END\n";
}

}  // namespace kobalux::cli
