/*
 * Turns one instruction into machine code in two steps that must run in order. Planning splits the
 * operation field into mnemonic and accumulator, parses the operand and settles form, opcode and
 * size; encoding evaluates the operand again with the labels of the second pass and appends its
 * bytes. The plan carries the chosen form between them, so a label that gets its value later
 * cannot change the size and shift the addresses after it. Functions that can fail return a
 * message, and an empty string means success.
 */
#include "asm/instruction.h"

#include <cctype>

#include "asm/message_text.h"
#include "asm/source_line.h"

namespace kobalux {
namespace {

constexpr const char* formName(AddressForm form) {
    switch (form) {
        case AddressForm::Immediate:
            return "immediate";
        case AddressForm::Direct:
            return "direct";
        case AddressForm::Indexed:
            return "indexed";
        case AddressForm::Extended:
            return "extended";
        case AddressForm::Relative:
            return "relative";
        case AddressForm::Inherent:
            break;
    }
    return "inherent";
}

// The 0 for no accumulator lets planInstruction use the result directly as a condition.
char accumulatorLetter(Accumulator accumulator) {
    return accumulator == Accumulator::A ? 'A' : accumulator == Accumulator::B ? 'B' : 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// "A" or "B" standing alone at the start of text (followed by a blank, a ';' or nothing): the
// spaced form's accumulator. rest is set to what follows, blanks skipped.
Accumulator leadingAccumulator(std::string_view text, std::string_view& rest) {
    if (text.empty()) return Accumulator::None;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter != 'A' && letter != 'B') return Accumulator::None;
    // The letter has to stand alone: "A #1" names the accumulator, while "A,X" or "A+1" is an
    // expression with a label called A.
    if (text.size() > 1 && !isBlank(text[1]) && text[1] != ';') return Accumulator::None;
    size_t pos = 1;
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    // Set only on success; callers must not use rest when the result is None.
    rest = text.substr(pos);
    return letter == 'A' ? Accumulator::A : Accumulator::B;
}

// Whether the text after an instruction that takes no operand starts with what can only be
// an operand (#..., $hex, %binary, @octal, ...,X) rather than a comment's first word.
bool startsWithOperand(std::string_view rest) {
    const std::string_view field = operandField(rest);
    if (field.empty()) return false;
    if (field[0] == '#') return true;
    // The length is checked before the second character is read. A mark counts only with a digit
    // of its own base behind it, so a comment that starts with a lone '%' is let through.
    if (field.size() > 1) {
        const char next = field[1];
        if (field[0] == '$' && std::isxdigit(static_cast<unsigned char>(next))) return true;
        if (field[0] == '%' && (next == '0' || next == '1')) return true;
        if (field[0] == '@' && next >= '0' && next <= '7') return true;
    }
    // The last comma is used, so an expression before it cannot hide the index register: "0,X" and
    // "0, x" both count as operands.
    const size_t comma = field.rfind(',');
    if (comma == std::string_view::npos) return false;
    std::string_view index = field.substr(comma + 1);
    while (!index.empty() && isBlank(index.front())) index.remove_prefix(1);
    return index == "X" || index == "x";
}

struct Resolved {
    std::string mnemonic;
    Accumulator accumulator = Accumulator::None;
    std::string_view rest;  // the operand (if the instruction takes one) and the comment
};

// Separates mnemonic, accumulator and the rest for LDAA #1, LDA A #1, ASLA, ASL A, ASL 0,X ...
std::string resolveMnemonic(const std::string& operation, std::string_view rest,
                            Resolved& resolved) {
    resolved.rest = rest;
    // The full name is tried before a final A or B is split off, so a mnemonic that itself ends in
    // one of these letters stays whole.
    if (isKnownMnemonic(operation)) {
        resolved.mnemonic = operation;
        std::string_view after;
        const Accumulator spaced = leadingAccumulator(rest, after);
        if (spaced == Accumulator::None) return "";
        // Either accumulator form is enough here. If the mnemonic lacks the one that was written,
        // the opcode lookups in planInstruction find nothing and report it.
        if (hasAccumulatorForm(operation, Accumulator::A) ||
            hasAccumulatorForm(operation, Accumulator::B)) {
            resolved.accumulator = spaced;
            resolved.rest = after;
            return "";
        }
        // After an instruction without operand, an A or B is the first word of the comment.
        if (findOpcode(operation, Accumulator::None, AddressForm::Inherent)) return "";
        return operation + " does not work on an accumulator";
    }
    // Joined spelling: ASLA becomes ASL with accumulator A. The stem must exist with exactly this
    // letter, otherwise the word is unknown.
    if (operation.size() == 4) {
        const std::string stem = operation.substr(0, 3);
        const Accumulator suffix = operation[3] == 'A'   ? Accumulator::A
                                   : operation[3] == 'B' ? Accumulator::B
                                                         : Accumulator::None;
        if (suffix != Accumulator::None && hasAccumulatorForm(stem, suffix)) {
            resolved.mnemonic = stem;
            resolved.accumulator = suffix;
            return "";
        }
    }
    return "unknown mnemonic " + quoted(operation);
}

}  // namespace

std::string rangeError(int64_t value, const std::string& what) {
    return "value out of range: " + formatValue(value) + " " + what;
}

bool isInstructionName(const std::string& word) {
    Resolved resolved;
    // With an empty rest only the word itself is judged, so a name that still needs an accumulator
    // or operand is accepted too.
    return resolveMnemonic(word, "", resolved).empty();
}

bool isCompleteInstruction(const std::string& word) {
    Resolved resolved;
    // Resolving is not enough: LDAA resolves but needs an operand, whereas ASLA has an inherent
    // opcode for ASL with A.
    return resolveMnemonic(word, "", resolved).empty() &&
           findOpcode(resolved.mnemonic, resolved.accumulator, AddressForm::Inherent);
}

std::string evaluate(const std::string& expression, const ExprContext& context, int64_t& value) {
    const ExprResult result = parseExpression(expression, 0, context);
    // The error comes first because a failed parse has no value either and would otherwise be
    // reported as an undefined label. The output value is left alone on failure.
    if (!result.error.empty()) return result.error;
    if (!result.value) return undefinedLabelMessage(result.unknownLabel, context);
    value = *result.value;
    return "";
}

std::string planInstruction(const std::string& operation, std::string_view rest,
                            const ExprContext& firstPass, InstructionPlan& plan) {
    Resolved resolved;
    std::string error = resolveMnemonic(operation, rest, resolved);
    if (!error.empty()) return error;
    const std::string& mnemonic = resolved.mnemonic;
    const Accumulator accumulator = resolved.accumulator;
    plan.name = mnemonic;
    if (const char letter = accumulatorLetter(accumulator)) plan.name += letter;

    const bool anyWithAccumulator = hasAccumulatorForm(mnemonic, Accumulator::A);
    const bool anyWithoutAccumulator = hasAccumulatorForm(mnemonic, Accumulator::None);
    // Catches a bare LDA early, as the later lookups without an accumulator would only blame the
    // addressing mode.
    if (accumulator == Accumulator::None && !anyWithoutAccumulator && anyWithAccumulator) {
        return mnemonic + " needs accumulator A or B (" + mnemonic + "A or " + mnemonic + " A)";
    }
    auto available = [&](AddressForm form) {
        return findOpcode(mnemonic, accumulator, form).has_value();
    };
    // Call this only after available() has confirmed the form, since the lookup result is
    // dereferenced unchecked. It returns the empty success string so that a case can return the
    // call itself.
    auto choose = [&](AddressForm form) {
        plan.form = form;
        plan.opcode = *findOpcode(mnemonic, accumulator, form);
        plan.size = buildOpcodeTable()[plan.opcode].length;
        return std::string();
    };
    auto missing = [&](AddressForm form) {
        return plan.name + " has no " + formName(form) + " mode";
    };

    // An instruction with an inherent form has no other: everything after it is comment.
    if (available(AddressForm::Inherent)) {
        if (startsWithOperand(resolved.rest)) return plan.name + " takes no operand";
        return choose(AddressForm::Inherent);
    }
    error = parseOperand(operandField(resolved.rest), plan.operand);
    if (!error.empty()) return error;
    switch (plan.operand.kind) {
        case OperandKind::None:
            return plan.name + " needs an operand";
        case OperandKind::Immediate:
            return available(AddressForm::Immediate) ? choose(AddressForm::Immediate)
                                                     : missing(AddressForm::Immediate);
        case OperandKind::Indexed:
            return available(AddressForm::Indexed) ? choose(AddressForm::Indexed)
                                                   : missing(AddressForm::Indexed);
        case OperandKind::Memory:
            // Branches write their target like a memory operand, so the relative form is tested
            // before direct and extended are considered.
            if (available(AddressForm::Relative)) {
                if (plan.operand.force) return "'<' and '>' do not apply to a branch";
                return choose(AddressForm::Relative);
            }
            // A forced direct form is accepted without looking at the value, which may not be
            // known yet; encodeInstruction rejects anything outside $00-$FF.
            if (plan.operand.force == '<') {
                return available(AddressForm::Direct) ? choose(AddressForm::Direct)
                                                      : missing(AddressForm::Direct);
            }
            if (plan.operand.force != '>' && available(AddressForm::Direct)) {
                // Direct only when the value is already known here; a label defined further
                // down makes the instruction extended on both passes.
                const ExprResult early = parseExpression(plan.operand.expression, 0, firstPass);
                // With a direct form available, a known $80 takes it and a known $0100 goes on to
                // extended. An expression error also leaves the value empty and leads to extended;
                // encodeInstruction then reports it.
                if (early.value && *early.value >= 0 && *early.value <= 0xFF) {
                    return choose(AddressForm::Direct);
                }
            }
            return available(AddressForm::Extended) ? choose(AddressForm::Extended)
                                                    : missing(AddressForm::Extended);
    }
    return "";
}

std::string encodeInstruction(const InstructionPlan& plan, const ExprContext& secondPass,
                              int64_t address, std::vector<uint8_t>& bytes) {
    // Replaces whatever the vector held. The checks below come before the operand bytes are added,
    // so after an error it holds just the opcode.
    bytes.assign(1, plan.opcode);
    if (plan.form == AddressForm::Inherent) return "";

    int64_t value = 0;
    // An empty expression is encoded as 0.
    if (!plan.operand.expression.empty()) {
        std::string error = evaluate(plan.operand.expression, secondPass, value);
        if (!error.empty()) return error;
    }
    switch (plan.form) {
        case AddressForm::Relative: {
            if (value < 0 || value > 0xFFFF) {
                return rangeError(value, AddressRange);
            }
            // The offset counts from the next instruction and wraps around the 64K space,
            // as the processor's own address arithmetic does.
            int64_t offset = (value - (address + 2)) & 0xFFFF;
            // Makes the masked distance signed. A branch at $0100 to itself gives $0100 - $0102,
            // masked $FFFE, hence -2 and the byte FE; one at $FFFE to $0005 gives 5 across the end
            // of memory.
            if (offset >= 0x8000) offset -= 0x10000;
            if (offset < -128 || offset > 127) {
                return "branch out of range: " + formatValue(value) + " is " +
                       std::to_string(offset) + " bytes from the next instruction (-128 to 127)";
            }
            bytes.push_back(static_cast<uint8_t>(offset & 0xFF));
            return "";
        }
        case AddressForm::Immediate:
            // Three bytes in total mean a 16-bit operand. Its high byte is added here and the low
            // byte by the shared line below, so $1234 becomes 12 34.
            if (plan.size == 3) {
                if (value < -0x8000 || value > 0xFFFF)
                    return rangeError(value, "does not fit in 16 bits");
                bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
            } else if (value < -0x80 || value > 0xFF) {
                // Signed and unsigned readings are both accepted, from -128 to 255, so -1 and $FF
                // give the same byte.
                return rangeError(value, "does not fit in 8 bits");
            }
            bytes.push_back(static_cast<uint8_t>(value & 0xFF));
            return "";
        case AddressForm::Direct:
            // Needed although planning prefers direct only for small values, because '<' can force
            // this form on any value.
            if (value < 0 || value > 0xFF)
                return rangeError(value, "is not a direct address ($00-$FF)");
            bytes.push_back(static_cast<uint8_t>(value));
            return "";
        case AddressForm::Indexed:
            // The offset is unsigned, so unlike an immediate it may not be negative.
            if (value < 0 || value > 0xFF)
                return rangeError(value, "is not an index offset (0-255)");
            bytes.push_back(static_cast<uint8_t>(value));
            return "";
        case AddressForm::Extended:
            if (value < 0 || value > 0xFFFF) return rangeError(value, AddressRange);
            // High byte first, the order in which the processor reads addresses.
            bytes.push_back(static_cast<uint8_t>(value >> 8));
            bytes.push_back(static_cast<uint8_t>(value & 0xFF));
            return "";
        case AddressForm::Inherent:
            break;
    }
    return "";
}

}  // namespace kobalux
