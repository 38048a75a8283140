// The window program's command line: one optional ROM file, named as "--rom PATH",
// "--rom=PATH" or a bare PATH. Everything else on the line is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobalux {

// Splits a command line (without the program name) at unquoted spaces and tabs; a double quote
// switches quoting on and off and is dropped. Empty arguments are not kept.
std::vector<std::u16string> splitCommandLine(std::u16string_view line);

// The ROM path the arguments name: "--rom" followed by an argument (the last one wins), an
// argument starting "--rom=" (either case; the path keeps its case), or else the first argument
// of at least two characters that does not start with '-'.
std::optional<std::u16string> romPathFromArguments(const std::vector<std::u16string>& arguments);

}  // namespace kobalux
