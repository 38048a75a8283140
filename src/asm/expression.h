// Operand expressions: numbers ($hex, @octal, %binary, decimal, 'c'), labels, * (the current
// address), unary - + ~, and * / + - << >> & ^ | with C precedence, and parentheses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kobalux {

// Gives a label's value, or nothing when the label has no value (yet).
using SymbolLookup = std::function<std::optional<int64_t>(const std::string& name)>;

struct ExprContext {
    SymbolLookup lookup;
    int64_t location = 0;  // the value of *
    // For messages: a defined label the undefined name was perhaps meant to be (the same
    // letters in another case), or "" when there is none. May be empty.
    std::function<std::string(const std::string& name)> similarLabel = nullptr;
};

// "undefined label 'loop'", with " (did you mean 'LOOP'?)" when the context knows one.
std::string undefinedLabelMessage(const std::string& name, const ExprContext& context);

struct ExprResult {
    std::optional<int64_t> value;  // empty when a label had no value, or on a syntax error
    std::string unknownLabel;      // the first label without a value, if any
    std::string error;             // syntax or arithmetic error; empty when none
    size_t end = 0;                // index just past the expression (blanks after it skipped)
    size_t textEnd = 0;            // index just past its last character (a quoted blank counts)
};

// Reads one expression from text starting at pos and stops at the first character that cannot
// continue it (for example a ',' or the end). Arithmetic is on 64 bits and wraps. Parentheses
// and unary operators nested more than 256 deep are the error "expression nested too deeply".
ExprResult parseExpression(std::string_view text, size_t pos, const ExprContext& context);

// Characters of labels: a letter, '_' or '.' first, then also digits.
bool isLabelStart(char c);
bool isLabelChar(char c);

// "$1F", or "-5" for negative values: the way messages show a value.
std::string formatValue(int64_t value);

}  // namespace kobalux
