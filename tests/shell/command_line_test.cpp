#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace kobalux {
namespace {

TEST(CommandLine, NamesOneRomFile) {
    struct Case {
        std::u16string line;
        std::optional<std::u16string> rom;
    };
    const Case cases[] = {
        {u"--rom monitor.s19", u"monitor.s19"},
        {u"--ROM=monitor.s19", u"monitor.s19"},
        {u"--rom=Monitor.S19", u"Monitor.S19"},  // the path keeps its case
        {u"monitor.s19", u"monitor.s19"},
        {u"a.hex b.hex", u"a.hex"},
        {u"--rom=x.hex y.hex", u"x.hex"},
        {u"y.hex --rom x.hex", u"x.hex"},  // --rom replaces an earlier path
        {u"--rom a.hex --rom b.hex", u"b.hex"},
        {u"\"my roms/mon itor.s19\"", u"my roms/mon itor.s19"},
        {u"--rom \"C:\\Program Files\\a.bin\"", u"C:\\Program Files\\a.bin"},
        {u"my\" \"rom.bin", u"my rom.bin"},  // quotes switch in the middle of an argument
        {u"-x a", std::nullopt},             // single characters and options are ignored
        {u"--rom", std::nullopt},            // --rom as the last argument is ignored
        {u"--verbose  \t ", std::nullopt},
        {u"", std::nullopt},
        {u"\"\"", std::nullopt},  // an empty argument is not kept
    };
    for (const Case& c : cases) {
        const auto rom = romPathFromArguments(splitCommandLine(c.line));
        EXPECT_EQ(rom, c.rom) << std::string(c.line.begin(), c.line.end());
    }
}

TEST(CommandLine, SplitsAtUnquotedSpacesAndTabs) {
    EXPECT_EQ(splitCommandLine(u"  a\tb  \"c d\"e "),
              (std::vector<std::u16string>{u"a", u"b", u"c de"}));
}

}  // namespace
}  // namespace kobalux
