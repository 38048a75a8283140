/*
 * Turns a program's symbols into line-based text and reads such text back. The writer puts out the
 * header, the source, the labels and then the lines; the reader insists on the header first but
 * takes the other items in any order. It splits off one line at a time, cuts its words with
 * takeWord, converts its hex values with hexWord, and gives up at the first bad line.
 */
#include "loading/symbols_file.h"

#include <cstdio>

#include "board/text_format.h"

namespace kobalux {
namespace {

constexpr std::string_view Header = "kobalux symbols 1";

// Takes one to four hex digits, so the value fits 16 bits and the final cast drops nothing: "1F"
// gives 1 * 16 + 15 = 31.
std::optional<uint16_t> hexWord(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        const int digit = hexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<uint16_t>(value);
}

// The first word of text, and text after it and one space.
std::string_view takeWord(std::string_view& text) {
    // Without a space the whole text is the word and text becomes empty; two spaces in a row yield
    // an empty word between them.
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    return word;
}

}  // namespace

std::string symbolsFileText(const ProgramSymbols& symbols) {
    std::string text(Header);
    text += "\nsource " + symbols.source.generic_string() + "\n";
    char address[8];
    for (const auto& [name, value] : symbols.labels) {
        std::snprintf(address, sizeof address, "%04X", value);
        text += "label " + name + " " + address + "\n";
    }
    for (const auto& [at, line] : symbols.lines) {
        std::snprintf(address, sizeof address, "%04X", at);
        // The source text goes last since it may hold spaces: the reader takes all that remains of
        // the line.
        text += "line " + std::string(address) + " " + std::to_string(line.line) + " " + line.text +
                "\n";
    }
    return text;
}

std::optional<ProgramSymbols> parseSymbolsFile(std::string_view text, std::string& problem) {
    ProgramSymbols symbols;
    int number = 0;
    bool sourced = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Lets a file with CR LF line ends read the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        const auto refuse = [&](const char* what) {
            problem = "line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        if (number == 1) {
            if (line != Header) return refuse("not a symbols file of kobalux-cli asm");
            continue;
        }
        if (line.empty()) continue;
        std::string_view rest = line;
        const std::string_view kind = takeWord(rest);
        if (kind == "source") {
            symbols.source = std::filesystem::path(std::string(rest));
            // A source item without a name does not count, so the check after the loop refuses the
            // file.
            sourced = !rest.empty();
        } else if (kind == "label") {
            const std::string_view name = takeWord(rest);
            const std::optional<uint16_t> value = hexWord(rest);
            if (name.empty() || !value) return refuse("a label is a name and four hex digits");
            symbols.labels[std::string(name)] = *value;
        } else if (kind == "line") {
            const std::optional<uint16_t> at = hexWord(takeWord(rest));
            const std::string_view count = takeWord(rest);
            int lineNumber = 0;
            for (char c : count) {
                // The limit is tested before each multiplication, so the number stays at or below
                // 100,000,009 and cannot overflow a 32-bit int.
                if (c < '0' || c > '9' || lineNumber > 10'000'000)
                    return refuse("a line number is decimal");
                lineNumber = lineNumber * 10 + (c - '0');
            }
            // An empty number gets through the loop above, so it is caught here.
            if (!at || count.empty())
                return refuse("a line is an address, its number and its text");
            symbols.lines[*at] = SourceLineRef{lineNumber, std::string(rest)};
        } else {
            return refuse("expected source, label or line");
        }
    }
    if (number == 0) {
        problem = "the file is empty";
        return std::nullopt;
    }
    if (!sourced) {
        problem = "no source line";
        return std::nullopt;
    }
    return symbols;
}

std::filesystem::path symbolsPathBeside(const std::filesystem::path& program) {
    std::filesystem::path path = program;
    // A name without an extension gains .sym.
    return path.replace_extension(".sym");
}

}  // namespace kobalux
