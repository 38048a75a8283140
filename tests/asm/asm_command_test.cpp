// The asm command: its arguments, its exit codes, and that a failure writes nothing.
#include <gtest/gtest.h>

#include "asm_command_fixture.h"

namespace kobalux {
namespace {

namespace fs = std::filesystem;
using AsmCommand = testing::AsmCommandFiles;

TEST_F(AsmCommand, BuildsARomImageAndAListing) {
    // The code at $FC00 and the vector at $FFFE leave a gap between them, so the image has to
    // place both pieces by address and fill what lies between.
    writeFile("rom.asm", " ORG $FC00\nreset LDS #$00FF\n ORG $FFFE\n FDB reset\n");
    EXPECT_EQ(run({path("rom.asm"), "--bin", path("rom.bin"), "--range", "FC00-FFFF", "--listing",
                   path("rom.lst")}),
              0)
        << err_.str();
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(out_.str(), "");
    const std::string image = readFile("rom.bin");
    // The range includes both ends: $FFFF - $FC00 + 1 = $400, or 1024 bytes, however few the
    // source assembles.
    ASSERT_EQ(image.size(), 1024u);
    // The explicit length 4 keeps the zero byte, which would otherwise end the string after \x8E.
    // LDS takes three bytes, so the fourth, at $FC03, is fill and must be $FF.
    EXPECT_EQ(image.substr(0, 4), std::string("\x8E\x00\xFF\xFF", 4));
    // $FFFE - $FC00 = $3FE, so the vector starts at offset 1022. FDB stores the address of reset
    // high byte first: FC, then 00.
    EXPECT_EQ(image.substr(1022), std::string("\xFC\x00", 2));
    EXPECT_NE(readFile("rom.lst").find("    2  FC00  8E 00 FF    reset LDS #$00FF\n"),
              std::string::npos);
    // files() sorts the names, so the expected list must be in alphabetical order too.
    EXPECT_EQ(files(), (std::vector<std::string>{"rom.asm", "rom.bin", "rom.lst"}));
}

TEST_F(AsmCommand, WritesSRecordsToAFileOrToStandardOutput) {
    writeFile("p.asm", " ORG $10\n NOP\n");
    EXPECT_EQ(run({path("p.asm")}), 0);
    // In the S1 record, 04 counts two address bytes, one data byte and the checksum. The checksum
    // is the ones' complement of the low byte of the sum: 04 + 00 + 10 + 01 = 15, giving EA. The
    // S9 record ends the file: 03 + 00 + 00 gives FC.
    EXPECT_EQ(out_.str(), "S104001001EA\nS9030000FC\n");
    EXPECT_EQ(run({path("p.asm"), "-o", path("p.s19")}), 0);
    // run() clears both streams first, so empty output here means that this run printed nothing
    // once -o was given.
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(readFile("p.s19"), "S104001001EA\nS9030000FC\n");
}

// Any error: every message as FILE:LINE: message, exit 1, nothing written, and the files an
// earlier run left under the output names removed (saying so), so none passes for the result.
TEST_F(AsmCommand, AssemblyErrorsWriteNothingAndRemoveEarlierOutput) {
    writeFile("bad.asm", " NOP\n LDQ\n BRA nowhere\n");
    writeFile("old.s19", "old contents");
    writeFile("old.lst", "old listing");
    EXPECT_EQ(run({path("bad.asm"), "-o", path("old.s19"), "--listing", path("old.lst")}), 1);
    EXPECT_EQ(err_.str(), path("bad.asm") + ":2: unknown mnemonic 'LDQ'\n" + path("bad.asm") +
                              ":3: undefined label 'nowhere'\n" + "asm: removed '" +
                              path("old.s19") + "', left by an earlier assembly\n" +
                              "asm: removed '" + path("old.lst") +
                              "', left by an earlier assembly\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(files(), std::vector<std::string>{"bad.asm"});

    // What the output name points to is not the assembler's to remove.
    writeFile("kept.s19", "kept");
    fs::create_symlink(path("kept.s19"), path("link.s19"));
    EXPECT_EQ(run({path("bad.asm"), "-o", path("link.s19")}), 1);
    // Reading goes through the link, so this fails if either the link or its target was removed: a
    // file that can't be opened reads as an empty string.
    EXPECT_EQ(readFile("link.s19"), "kept");
}

TEST_F(AsmCommand, HelpPrintsTheUsage) {
    for (const char* option : {"--help", "-h"}) {
        EXPECT_EQ(run({option}), 0);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(out_.str().rfind("usage: asm SOURCE [-o OUT.s19 | --bin OUT --range HHHH-HHHH]", 0),
                  0u)
            << out_.str();
        EXPECT_NE(out_.str().find("Exit codes"), std::string::npos);
        EXPECT_EQ(err_.str(), "");
    }
}

TEST_F(AsmCommand, BytesOutsideTheBinaryRangeAreErrors) {
    // The first NOP lands at $FBFF, one below the range, and the second at $FC00, its first
    // address. Only the first may be reported.
    writeFile("p.asm", " ORG $FBFF\n NOP\n NOP\n");
    EXPECT_EQ(run({path("p.asm"), "--bin", path("p.bin"), "--range", "FC00-FFFF"}), 1);
    EXPECT_EQ(err_.str(), path("p.asm") + ":2: byte at $FBFF lies outside the range FC00-FFFF\n");
    EXPECT_EQ(files(), std::vector<std::string>{"p.asm"});
}

TEST_F(AsmCommand, BadArgumentsExitWithTwoAndAOneLineMessage) {
    writeFile("p.asm", " NOP\n");
    const std::string source = path("p.asm");
    // Each case pairs the arguments with the part of the message between "asm: " and the usage
    // text, which the loop adds.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no SOURCE file given"},
        {{source, "-x"}, "unknown option '-x'"},
        {{source, "two.asm"}, "unexpected argument 'two.asm' (only one SOURCE)"},
        {{source, "-o"}, "option -o needs a value"},
        {{source, "-o", "a", "-o", "b"}, "option -o given twice"},
        {{source, "-o", "a", "--bin", "b", "--range", "0-1"},
         "-o and --bin cannot be used together"},
        {{source, "--bin", "b"}, "--bin needs --range HHHH-HHHH"},
        {{source, "--range", "0-1"}, "--range goes with --bin"},
        {{source, "--bin", "b", "--range", "FFFF-FC00"},
         "bad range 'FFFF-FC00': expected HHHH-HHHH with the first address not above the second"},
        {{source, "--bin", "b", "--range", "10000-FFFF"},
         "bad range '10000-FFFF': expected HHHH-HHHH with the first address not above the second"},
        {{source, "--bin", "b", "--range", "FC00"},
         "bad range 'FC00': expected HHHH-HHHH with the first address not above the second"},
    };
    for (const auto& [args, message] : cases) {
        EXPECT_EQ(run(args), 2) << message;
        EXPECT_EQ(err_.str(), "asm: " + message +
                                  "; usage: asm SOURCE [-o OUT.s19 | --bin OUT --range "
                                  "HHHH-HHHH] [--listing FILE] [--symbols FILE]\n");
    }
    EXPECT_EQ(files(), std::vector<std::string>{"p.asm"});
}

TEST_F(AsmCommand, UnreadableSourceAndUnsafeOrUnwritableOutputsExitWithTwo) {
    EXPECT_EQ(run({path("missing.asm")}), 2);
    EXPECT_EQ(err_.str(),
              "asm: cannot read '" + path("missing.asm") + "': No such file or directory\n");
    EXPECT_EQ(run({dir_.string()}), 2);
    EXPECT_EQ(err_.str(), "asm: cannot read '" + dir_.string() + "': Is a directory\n");

    writeFile("p.asm", " NOP\n");
    EXPECT_EQ(run({path("p.asm"), "-o", path("p.asm")}), 2);
    EXPECT_EQ(err_.str(), "asm: output '" + path("p.asm") + "' would overwrite the source\n");
    // An exit code alone wouldn't show that the source survived, so its contents are compared as
    // well.
    EXPECT_EQ(readFile("p.asm"), " NOP\n");
    EXPECT_EQ(run({path("p.asm"), "-o", path("x"), "--listing", path("x")}), 2);
    EXPECT_EQ(err_.str(), "asm: '" + path("x") + "' is named for two outputs\n");

    const std::string unwritable = path("no-such-dir/p.s19");
    EXPECT_EQ(run({path("p.asm"), "-o", unwritable}), 2);
    // Only the start of the message is compared; the reason after the colon is left open.
    EXPECT_EQ(err_.str().rfind("asm: cannot write '" + unwritable + "': ", 0), 0u) << err_.str();
    EXPECT_EQ(files(), std::vector<std::string>{"p.asm"});
}

}  // namespace
}  // namespace kobalux
