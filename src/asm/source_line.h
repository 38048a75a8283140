// Splits one source line into label, operation and operand and drops the comment:
//   [label[:]] [operation [operand]] [; comment], or a comment line with * in column 1.
#pragma once

#include <string>
#include <string_view>

namespace kobalux {

struct SourceFields {
    std::string label;
    bool labelHasColon = false;
    std::string operation;  // upper-cased; "=" for "label = value"
    std::string operand;    // up to the comment, surrounding blanks removed
    std::string error;      // set when the line cannot be split
};

// A label starts in the first column, or anywhere when a colon follows it.
SourceFields splitSourceLine(std::string_view line);

}  // namespace kobalux
