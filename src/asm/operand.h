// The shape of an instruction's operand, told apart before any value is known:
//   (nothing)   #expr   expr   <expr   >expr   expr,X   ,X   X (the last two: offset 0)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kobalux {

enum class OperandKind { None, Immediate, Memory, Indexed };

struct Operand {
    OperandKind kind = OperandKind::None;
    char force = 0;          // '<' forces direct, '>' forces extended, 0 lets the value decide
    std::string expression;  // empty for ",X" and "X" (offset 0) and for no operand
};

// Fills operand, or returns the syntax error.
std::string parseOperand(std::string_view text, Operand& operand);

// Splits "expr, expr, ..." (the operands of FCB and FDB) into the expressions' texts, or
// returns the syntax error. Commas inside character constants do not split.
std::string parseExpressionList(std::string_view text, std::vector<std::string>& expressions);

// Checks that text is one expression and nothing else; returns the syntax error.
std::string checkSingleExpression(std::string_view text);

}  // namespace kobalux
