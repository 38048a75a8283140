#include "asm/source_line.h"

#include <algorithm>
#include <cctype>

#include "asm/expression.h"
#include "asm/message_text.h"

namespace kobalux {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

size_t skipBlanks(std::string_view line, size_t pos) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    return pos;
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

SourceFields splitSourceLine(std::string_view line) {
    SourceFields fields;
    size_t pos = skipBlanks(line, 0);
    // '*' opens a comment only where a line starts; elsewhere it is the current address.
    if (pos == line.size() || line[pos] == ';' || line[pos] == '*') return fields;

    // Label: in the first column, or a name directly followed by ':' anywhere.
    size_t nameEnd = pos;
    while (nameEnd < line.size() && isLabelChar(line[nameEnd])) ++nameEnd;
    const bool hasColon = nameEnd < line.size() && line[nameEnd] == ':';
    if (pos == 0 || hasColon) {
        if (!isLabelStart(line[pos])) {
            fields.error = "a label must start with a letter, '_' or '.', not '" +
                           std::string(characterAt(line, pos)) + "'";
            return fields;
        }
        if (nameEnd < line.size() && !hasColon && !isBlank(line[nameEnd]) && line[nameEnd] != ';' &&
            line[nameEnd] != '=') {
            fields.error =
                "bad character '" + std::string(characterAt(line, nameEnd)) + "' in label";
            return fields;
        }
        fields.label = std::string(line.substr(pos, nameEnd - pos));
        fields.labelHasColon = hasColon;
        pos = skipBlanks(line, hasColon ? nameEnd + 1 : nameEnd);
    }
    if (pos == line.size() || line[pos] == ';') return fields;

    // Operation: "=" or a word that ends at a blank or a ';'.
    size_t opEnd = pos + 1;
    if (line[pos] != '=') {
        while (opEnd < line.size() && !isBlank(line[opEnd]) && line[opEnd] != ';') ++opEnd;
    }
    fields.operation = upper(line.substr(pos, opEnd - pos));
    fields.rest = std::string(line.substr(skipBlanks(line, opEnd)));
    return fields;
}

std::string_view operandField(std::string_view text) {
    size_t pos = 0;
    size_t end = 0;  // just past the last character that belongs to the field
    bool afterComma = false;
    while (pos < text.size() && text[pos] != ';') {
        if (isBlank(text[pos])) {
            const size_t next = skipBlanks(text, pos);
            const bool commaNext = next < text.size() && text[next] == ',';
            if (!afterComma && !commaNext) break;
            pos = next;
            continue;
        }
        afterComma = text[pos] == ',';
        if (text[pos] == '\'') {
            pos += 2;  // the quote and the quoted character, which may be a blank
            if (pos < text.size() && text[pos] == '\'') ++pos;
        } else {
            ++pos;
        }
        end = pos;
    }
    // Blanks after a last comma are not part of it; the blank of a constant ' is.
    return text.substr(0, std::min(end, text.size()));
}

std::string stringField(std::string_view field, std::string& text) {
    text.clear();
    if (field.empty() || field[0] == ';') return "FCC needs a delimited string, e.g. /TEXT/";
    const char delimiter = field[0];
    size_t pos = 1;
    while (true) {
        if (pos >= field.size()) {
            return "FCC string has no closing " + std::string(characterAt(field, 0));
        }
        if (field[pos] == delimiter) {
            if (pos + 1 < field.size() && field[pos + 1] == delimiter) {
                text += delimiter;
                pos += 2;
                continue;
            }
            break;
        }
        text += field[pos++];
    }
    const size_t after = pos + 1;
    if (after < field.size() && !isBlank(field[after]) && field[after] != ';') {
        return "unexpected " + quoted(operandField(field.substr(after))) + " after the string";
    }
    return "";
}

}  // namespace kobalux
