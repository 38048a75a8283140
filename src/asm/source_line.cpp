#include "asm/source_line.h"

#include <cctype>

#include "asm/expression.h"

namespace kobalux {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

size_t skipBlanks(std::string_view line, size_t pos) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    return pos;
}

std::string trimmed(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// The end of the operand: the first ';' outside a character constant.
size_t operandEnd(std::string_view line, size_t pos) {
    while (pos < line.size() && line[pos] != ';') {
        if (line[pos] == '\'') {
            pos += 2;  // the quote and the quoted character
            if (pos < line.size() && line[pos] == '\'') ++pos;
        } else {
            ++pos;
        }
    }
    return pos < line.size() ? pos : line.size();
}

// FCC's operand is a delimited string that may hold ';'; the comment starts after it.
size_t stringOperandEnd(std::string_view line, size_t pos) {
    if (pos >= line.size()) return pos;
    const size_t close = line.find(line[pos], pos + 1);
    if (close == std::string_view::npos) return line.size();
    return operandEnd(line, close + 1);
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

SourceFields splitSourceLine(std::string_view line) {
    SourceFields fields;
    // '*' makes a comment only in the first column; elsewhere it is the current address.
    if (!line.empty() && line[0] == '*') return fields;
    size_t pos = skipBlanks(line, 0);
    if (pos == line.size() || line[pos] == ';') return fields;

    // Label: in the first column, or a name directly followed by ':' anywhere.
    size_t nameEnd = pos;
    while (nameEnd < line.size() && isLabelChar(line[nameEnd])) ++nameEnd;
    const bool hasColon = nameEnd < line.size() && line[nameEnd] == ':';
    if (pos == 0 || hasColon) {
        if (!isLabelStart(line[pos])) {
            fields.error = std::string("a label must start with a letter, '_' or '.', not '") +
                           line[pos] + "'";
            return fields;
        }
        if (nameEnd < line.size() && !hasColon && !isBlank(line[nameEnd]) && line[nameEnd] != ';' &&
            line[nameEnd] != '=') {
            fields.error = std::string("bad character '") + line[nameEnd] + "' in label";
            return fields;
        }
        fields.label = std::string(line.substr(pos, nameEnd - pos));
        fields.labelHasColon = hasColon;
        pos = skipBlanks(line, hasColon ? nameEnd + 1 : nameEnd);
    }
    if (pos == line.size() || line[pos] == ';') return fields;

    // Operation: "=" or a word that ends at a blank or a comment.
    size_t opEnd = pos + 1;
    if (line[pos] != '=') {
        while (opEnd < line.size() && !isBlank(line[opEnd]) && line[opEnd] != ';') ++opEnd;
    }
    fields.operation = upper(line.substr(pos, opEnd - pos));
    pos = skipBlanks(line, opEnd);

    const size_t end =
        fields.operation == "FCC" ? stringOperandEnd(line, pos) : operandEnd(line, pos);
    fields.operand = trimmed(line.substr(pos, end - pos));
    return fields;
}

}  // namespace kobalux
