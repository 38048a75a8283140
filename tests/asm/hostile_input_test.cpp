// Hostile sources and file names given to the asm command: each is refused with its message,
// without a crash, a hang or a flood of memory, and without writing any output.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "asm_command_fixture.h"

namespace kobalux {
namespace {

namespace fs = std::filesystem;
using HostileInput = testing::AsmCommandFiles;

// One run of the command with the exact error text and exit code expected of it. The cases use 1
// for errors in the source text and 2 for files that are refused.
struct HostileCase {
    const char* what;
    std::string source;   // written to h.asm, the source unless args says otherwise
    std::string message;  // the whole error text; "@" stands for the source's path
    int exitCode = 1;
    // Makes the files the case needs and returns the command's arguments, the source first. Null
    // stands for h.asm with out.s19 as the output.
    std::function<std::vector<std::string>(HostileInput&)> args = nullptr;
};

std::string repeated(const std::string& text, size_t count) {
    std::string result;
    for (size_t i = 0; i < count; ++i) result += text;
    return result;
}

// Each case runs in a freshly made directory, so a file left by one cannot hide or cause a failure
// in the next.
TEST_F(HostileInput, IsRefusedWithItsMessageAndWritesNothing) {
    const std::string deep = "expression nested too deeply";
    const std::vector<HostileCase> cases = {
        {"16 000 parentheses", " FCB " + std::string(16000, '(') + "1\n", "@:1: " + deep + "\n"},
        {"10 000 unary minus", " FCB " + std::string(10000, '-') + "1\n", "@:1: " + deep + "\n"},
        {"257 levels, unary and parentheses mixed",
         " NOP\n FCB " + repeated("~(", 128) + "-1" + std::string(128, ')') + "\n",
         "@:2: " + deep + "\n"},
        {"256 levels are still fine",
         " FCB " + std::string(256, '(') + "1" + std::string(256, ')') + "\n", "", 0},
        {"NUL", std::string(" LDAA #1\0;\n", 11), "@:1: unexpected '\\x00' after the operand\n"},
        {"CR ends a line", " NOP\rX\n", "@:2: 'X' is a register name and cannot be a label\n"},
        {"byte that is not UTF-8", "caf\xE9 NOP\n", "@:1: bad character '\\xE9' in label\n"},
        {"valid UTF-8 passes", "caf\xC3\xA9 NOP\n", "@:1: bad character '\xC3\xA9' in label\n"},
        {"C1 control", " FCB \xC2\x9B\n", "@:1: unexpected '\\xC2\\x9B' where a value should be\n"},
        {"100 000 byte word", std::string(" ").append(100000, 'X').append("\n"),
         std::string("@:1: unknown mnemonic '").append(40, 'X').append("...'\n")},
        {"more than 262 144 lines", std::string(262144, '\n') + " NOP\n",
         "@:262145: the source has more than 262144 lines; the rest is not read\n"},
        {"as many lines ended by CR alone", std::string(262144, '\r') + " NOP\n",
         "@:262145: the source has more than 262144 lines; the rest is not read\n"},
        // UTF-16 is read as its text, lines counted there; an odd last byte is no character.
        {"UTF-16 with its mark", std::string("\xFF\xFE \0N\0O\0P\0\r\0 \0L\0D\0Q\0", 20),
         "@:2: unknown mnemonic 'LDQ'\n"},
        {"UTF-16 cut in a character", std::string("\xFF\xFE \0N\0O\0P\0\n\0X", 13),
         "@:2: a label must start with a letter, '_' or '.', not '\xEF\xBF\xBD'\n"},
        {"a label run into its operation", "LOOPLDAA #5\n",
         "@:1: 'LOOPLDAA' is read as one label: a blank seems to be missing between 'LOOP' and "
         "'LDAA'\n"},
        {"a character constant at the very end", " CMPA #'", "@:1: missing character after '\n"},
        {"a FIFO", "", "asm: cannot read '@': Not a regular file\n", 2,
         [](HostileInput& t) {
             // Opening a FIFO for reading normally waits for a writer, and there is none here, so
             // a command that opened it like a plain file would hang.
             EXPECT_EQ(mkfifo(t.path("fifo").c_str(), 0600), 0);
             return std::vector<std::string>{t.path("fifo")};
         }},
        {"a device", "", "asm: cannot read '@': Not a regular file\n", 2,
         [](HostileInput&) { return std::vector<std::string>{"/dev/zero"}; }},
        {"a file above 16 MiB", "", "asm: cannot read '@': Larger than 16 MiB\n", 2,
         [](HostileInput& t) {
             // The file must exist before it can be resized. One byte above the limit is the
             // smallest size to be refused.
             t.writeFile("big.asm", "");
             fs::resize_file(t.path("big.asm"), 16 * 1024 * 1024 + 1);  // sparse: no disk used
             return std::vector<std::string>{t.path("big.asm")};
         }},
        {"a file of exactly 16 MiB is read", "",
         "@:1: a label must start with a letter, '_' or '.', not '\\x00'\n", 1,
         [](HostileInput& t) {
             // The resized file reads as zeros. The complaint about its first character, with exit
             // code 1 and not 2, shows that the size was accepted and the text reached the
             // assembler.
             t.writeFile("max.asm", "");
             fs::resize_file(t.path("max.asm"), 16 * 1024 * 1024);
             return std::vector<std::string>{t.path("max.asm")};
         }},
        {"one output named twice, neither existing", " NOP\n",
         "asm: '@dir/./n.s19' is named for two outputs\n", 2,
         [](HostileInput& t) {
             // The two spellings lead to the same file, but it does not exist yet, so they have to
             // be recognized as equal from the paths.
             return std::vector<std::string>{t.path("h.asm"), "-o", t.path("n.s19"), "--listing",
                                             t.path(".") + "/n.s19"};
         }},
        {"the source by another name", " NOP\n",
         "asm: output '@dir/missing/../h.asm' would overwrite the source\n", 2,
         [](HostileInput& t) {
             // The directory "missing" does not exist; the path still comes back to h.asm once the
             // ".." is worked out.
             return std::vector<std::string>{t.path("h.asm"), "-o", t.path("missing/../h.asm")};
         }},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Written before the arguments are built, and also for cases that name another source,
        // where it is simply not used.
        writeFile("h.asm", c.source);
        std::vector<std::string> args =
            c.args ? c.args(*this) : std::vector<std::string>{path("h.asm")};
        // Cases with their own arguments choose their outputs themselves.
        if (!c.args) args.insert(args.end(), {"-o", path("out.s19")});
        EXPECT_EQ(run(args), c.exitCode);
        std::string message = c.message;
        // The source is the first argument in both forms, and it is what "@" in the message stands
        // for.
        const std::string source = args[0];
        // The search goes on behind the inserted text, so an '@' in the path itself is not
        // replaced again. "@dir" is tested first because it also begins with '@': "@dir/./n.s19"
        // becomes the directory followed by "/./n.s19".
        for (size_t at = message.find('@'); at != std::string::npos; at = message.find('@', at)) {
            const bool dir = message.compare(at, 4, "@dir") == 0;
            message.replace(at, dir ? 4 : 1, dir ? dir_.string() : source);
            at += dir ? dir_.string().size() : source.size();
        }
        EXPECT_EQ(err_.str(), message);
        // The case with 256 levels succeeds, so it is exempt from the check that out.s19 is
        // absent.
        if (c.exitCode != 0) {
            EXPECT_FALSE(fs::exists(path("out.s19")));
        }
        // Holds for every case: n.s19 is named only where two outputs collide, and that run must
        // be refused before either is written.
        EXPECT_FALSE(fs::exists(path("n.s19")));
    }
}

}  // namespace
}  // namespace kobalux
