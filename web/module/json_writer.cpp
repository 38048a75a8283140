/*
 * Appends JSON to one string and places the commas itself. A single flag tells whether the next
 * item needs one: open and key set it, separate reads and clears it. Nesting is not checked, so
 * callers must pair begin with end and write a key before each member's value.
 */
#include "json_writer.h"

#include <cmath>
#include <cstdio>

#include "loading/record_formats.h"

namespace kobalux::web {
namespace {

// Bytes from 0x80 up pass unchanged, so the input must already be UTF-8.
void appendEscaped(std::string& out, std::string_view utf8) {
    out += '"';
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

void JsonWriter::separate() {
    if (!first_) out_ += ',';
    first_ = false;
}

JsonWriter& JsonWriter::open(char bracket) {
    separate();
    out_ += bracket;
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    out_ += bracket;
    // The closed value is itself an item of the outer level, so its next sibling takes a comma and
    // no stack is needed.
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendEscaped(out_, name);
    out_ += ':';
    first_ = true;  // the value that follows takes no comma
    return *this;
}

JsonWriter& JsonWriter::number(double value) {
    separate();
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) value = 0;
    // Two decimals are finer than any pixel; whole numbers stay whole.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    // The decimal point stops the trimming: 12.50 becomes 12.5 and 100.00 becomes 100, not 1. A
    // value such as -0.001 ends as "-0", hence the last check.
    std::string s(text);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    out_ += s;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::string(std::u16string_view text) {
    separate();
    appendEscaped(out_, encodeUtf8(text));
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view ascii) {
    separate();
    appendEscaped(out_, ascii);
    return *this;
}

}  // namespace kobalux::web
