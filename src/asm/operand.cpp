/*
 * Sorts operands by their punctuation and cuts out the expressions' texts, leaving their values
 * for later. Each public function moves a position through the text with readExpression, which
 * checks one expression against an empty context, and then decides what may follow it. An empty
 * string means success throughout, and any other result is the message to show.
 */
#include "asm/operand.h"

#include "asm/expression.h"
#include "asm/message_text.h"

namespace kobalux {
namespace {

// Labels have no values while only the syntax is being checked.
const ExprContext SyntaxOnly{};

std::string trailingTextError(std::string_view rest) {
    return "unexpected " + quoted(rest) + " after the operand";
}

std::string trimmed(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    return std::string(text.substr(first, last - first));
}

// Reads one expression at pos; on success sets pos past it and returns "".
std::string readExpression(std::string_view text, size_t& pos, std::string& expression) {
    // On an error pos and expression stay as they were.
    const ExprResult result = parseExpression(text, pos, SyntaxOnly);
    if (!result.error.empty()) return result.error;
    // Up to its last character, not its last non-blank one: "' " is the character constant of a
    // blank.
    size_t first = pos;
    while (first < result.textEnd && (text[first] == ' ' || text[first] == '\t')) ++first;
    expression = std::string(text.substr(first, result.textEnd - first));
    pos = result.end;
    return "";
}

// The whole rest is compared, so "X" and " x " match but "X1" does not and can still be read as an
// expression.
bool isIndexRegister(std::string_view rest) {
    const std::string name = trimmed(rest);
    return name == "X" || name == "x";
}

}  // namespace

std::string parseOperand(std::string_view text, Operand& operand) {
    // Clears whatever an earlier call left. After an error the operand may be partly filled: "<,X"
    // is refused with kind already set to Indexed.
    operand = Operand{};
    if (text.empty()) return "";
    size_t pos = 0;
    if (text[0] == '#') {
        operand.kind = OperandKind::Immediate;
        pos = 1;
    } else if (text[0] == '<' || text[0] == '>') {
        operand.force = text[0];
        pos = 1;
    }
    // Tested before any expression is read, or a lone X would go to the expression parser. '#' is
    // excluded, so "#X" does go there. The check on pos keeps a lone '<' from reading past the
    // end.
    if (operand.kind != OperandKind::Immediate && pos < text.size() &&
        (text[pos] == ',' || isIndexRegister(text.substr(pos)))) {
        // ",X", or X alone as Motorola's assemblers read it: no offset written, which means 0.
        if (text[pos] == ',' && !isIndexRegister(text.substr(pos + 1))) {
            return "expected X after ','";
        }
        operand.kind = OperandKind::Indexed;
        return operand.force ? "'<' and '>' do not apply to an indexed operand" : "";
    }
    std::string error = readExpression(text, pos, operand.expression);
    if (!error.empty()) return error;
    if (pos == text.size()) {
        // Kind is still None only when there was no '#'; an immediate operand keeps its kind.
        if (operand.kind == OperandKind::None) operand.kind = OperandKind::Memory;
        return "";
    }
    // For "5,X" the expression is "5" and pos stands on the comma. "#5,X" is already Immediate, so
    // it skips this branch and ends as unexpected text.
    if (text[pos] == ',' && operand.kind == OperandKind::None) {
        if (!isIndexRegister(text.substr(pos + 1))) return "expected X after ','";
        operand.kind = OperandKind::Indexed;
        return operand.force ? "'<' and '>' do not apply to an indexed operand" : "";
    }
    return trailingTextError(text.substr(pos));
}

std::string parseExpressionList(std::string_view text, std::vector<std::string>& expressions) {
    expressions.clear();
    size_t pos = 0;
    while (true) {
        std::string expression;
        std::string error = readExpression(text, pos, expression);
        if (!error.empty()) return error;
        expressions.push_back(std::move(expression));
        if (pos == text.size()) return "";
        if (text[pos] != ',') return trailingTextError(text.substr(pos));
        // Steps over the comma, and the next pass must find an expression there. For "1,2" the
        // first pass stores "1" and the second stores "2" and returns. On an error, the
        // expressions read so far stay in the list.
        ++pos;
    }
}

std::string checkSingleExpression(std::string_view text) {
    size_t pos = 0;
    std::string expression;
    std::string error = readExpression(text, pos, expression);
    if (!error.empty()) return error;
    return pos == text.size() ? "" : trailingTextError(text.substr(pos));
}

}  // namespace kobalux
