/*
 * Cuts a command line into arguments, then picks the ROM path from them in one pass from left to
 * right.
 */
#include "shell/command_line.h"

namespace kobalux {
namespace {

std::u16string lowerAscii(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return lower;
}

}  // namespace

std::vector<std::u16string> splitCommandLine(std::u16string_view line) {
    std::vector<std::u16string> arguments;
    std::u16string current;
    bool quoted = false;
    for (char16_t c : line) {
        // A quote does not end an argument, so a"b c"d becomes the single argument ab cd.
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (!current.empty()) arguments.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is emptied before the next
            // argument is collected.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) arguments.push_back(std::move(current));
    return arguments;
}

std::optional<std::u16string> romPathFromArguments(const std::vector<std::u16string>& arguments) {
    std::optional<std::u16string> path;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string& argument = arguments[i];
        const std::u16string lower = lowerAscii(argument);
        if (lower == u"--rom") {
            // The increment steps over the value so that it is not examined again as an argument;
            // a trailing --rom leaves the path as it was.
            if (i + 1 < arguments.size()) path = arguments[++i];
        } else if (lower.size() >= 6 && lower.starts_with(u"--rom=")) {
            path = argument.substr(6);
        } else if (argument.size() >= 2 && argument[0] != u'-' && !path) {
            path = argument;
        }
    }
    return path;
}

}  // namespace kobalux
