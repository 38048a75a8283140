// Splits one source line into its fields as Motorola's assemblers read them:
//   [label[:]] operation [operand] [comment]
// The operation decides whether an operand follows; the fields are taken apart here.
#pragma once

#include <string>
#include <string_view>

namespace kobalux {

struct SourceFields {
    std::string label;
    bool labelHasColon = false;
    std::string operation;  // upper-cased; "=" for "label = value"
    std::string rest;       // what follows the operation and its blanks: operand and comment
    std::string error;      // set when the line cannot be split
};

// A label starts in the first column, or anywhere when a colon follows it. A line whose first
// character that is not a blank is '*' or ';' is a comment, and so is a line of blanks.
SourceFields splitSourceLine(std::string_view line);

// The operand field at the start of text: up to the first blank or ';' outside a character
// constant ('c or 'c'). Blanks beside a comma do not end it ("FCB 1, 2"). What follows is the
// comment.
std::string_view operandField(std::string_view text);

// FCC's delimited string at the start of text: the first character is the delimiter and the
// string runs to the next one; the delimiter written twice inside stands for itself, so
// 'IT''S' is IT'S. Fills text and returns "", or returns the error.
std::string stringField(std::string_view field, std::string& text);

}  // namespace kobalux
