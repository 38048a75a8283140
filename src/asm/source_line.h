// Splits one source line into its label, operation and operand fields and drops the comment.
//   [label[:]] [operation [operand]] [; comment]      or a whole-line comment starting with *
// A label starts in the first column, or anywhere when it ends with a colon.
#pragma once

#include <string>
#include <string_view>

namespace kobalux {

struct SourceFields {
    std::string label;
    std::string operation;  // upper-cased; "=" for "label = value"
    std::string operand;    // up to the comment, surrounding blanks removed
    std::string error;      // set when the line cannot be split
};

SourceFields splitSourceLine(std::string_view line);

}  // namespace kobalux
