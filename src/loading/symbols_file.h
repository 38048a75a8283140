// A program's symbols (program_symbols.h) as a file of their own, which `kobalux-cli asm
// --symbols FILE` writes beside its output and the debugger reads back, so that a program
// assembled on the command line and loaded as S-records shows its labels and lines too. Text,
// one item a line:
//     kobalux symbols 1
//     source NAME                the source it was assembled from
//     label NAME HHHH            a label or EQU and its value
//     line HHHH N TEXT           the source line N whose bytes begin at HHHH, as written
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "loading/program_symbols.h"

namespace kobalux {

std::string symbolsFileText(const ProgramSymbols& symbols);

// The symbols of a file's text; nothing, with the line and what was wrong in problem, for text
// that is not such a file.
std::optional<ProgramSymbols> parseSymbolsFile(std::string_view text, std::string& problem);

// The file beside a program file where its symbols would be: "sum.s19" -> "sum.sym".
std::filesystem::path symbolsPathBeside(const std::filesystem::path& program);

}  // namespace kobalux
