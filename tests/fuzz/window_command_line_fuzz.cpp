// libFuzzer target for the window program's command line: the input is the line as UTF-16 code
// units (two bytes each, low byte first). Splitting never keeps an empty argument or a double
// quote, and quoting each argument and joining them gives the same arguments back; the ROM path
// is one of the arguments (or what follows "--rom=" in one), and without a --rom in any form it
// is the first argument of two or more characters that does not start with '-'.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::u16string lower(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::u16string line(size / 2, u'\0');
    for (std::size_t i = 0; i < line.size(); ++i) {
        line[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }

    const std::vector<std::u16string> arguments = kobalux::splitCommandLine(line);
    std::u16string quotedLine;
    bool anyQuote = line.find(u'"') != std::u16string::npos;
    for (const std::u16string& argument : arguments) {
        require(!argument.empty());
        require(argument.find(u'"') == std::u16string::npos);
        if (!anyQuote) require(argument.find_first_of(u" \t") == std::u16string::npos);
        quotedLine += u"\t\"" + argument + u"\" ";
    }
    require(kobalux::splitCommandLine(quotedLine) == arguments);

    const std::optional<std::u16string> path = kobalux::romPathFromArguments(arguments);
    bool anyRomOption = false;
    std::optional<std::u16string> firstBare;
    bool isCandidate = false;
    for (const std::u16string& argument : arguments) {
        const std::u16string lowered = lower(argument);
        const bool option = lowered == u"--rom" || lowered.starts_with(u"--rom=");
        anyRomOption = anyRomOption || option;
        if (!firstBare && argument.size() >= 2 && argument[0] != u'-') firstBare = argument;
        if (path && (argument == *path ||
                     (lowered.starts_with(u"--rom=") && argument.substr(6) == *path))) {
            isCandidate = true;
        }
    }
    if (path) require(isCandidate);
    if (!anyRomOption) require(path == firstBare);
    return 0;
}
