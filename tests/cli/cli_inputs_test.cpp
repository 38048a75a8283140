// What kobalux-cli says about hostile and odd input: every refusal with its message and exit
// code, and the odd text files that load as their text says.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace kobalux {
namespace {

using namespace testing;

// Builds one S1 record whose data starts at the given address: dataHex is two digits per byte, and
// its length goes into the count field. sRecord(0x0010, "AABB") gives S1050010AABB00 and a
// newline.
std::string sRecord(uint16_t address, const std::string& dataHex) {
    char head[16];
    // The count covers the data, two address bytes and one checksum byte, so AABB counts as 2 + 3
    // = 5. The field holds one byte, hence the mask: more than 252 data bytes would wrap it, and
    // longer input has to be split over several records. The head is 8 characters and its
    // terminator, which fits the 16.
    std::snprintf(head, sizeof head, "S1%02X%04X",
                  static_cast<unsigned>(dataHex.size() / 2 + 3) & 0xFF, address);
    return head + dataHex + "00\n";  // checksums are not read
}

// One table drives the test: each row is a command line, its exit code and its error text. The
// input files are made first because their paths appear both in the arguments and in the expected
// messages.
TEST_F(Cli, HostileAndOddArgumentsGetTheirMessages) {
    // The FIFO lies in the fixture's folder, so the destructor removes it with the rest. Creation
    // is asserted because without it the rows below would meet a missing file and get a different
    // message.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Only the path is made, never the file. The folder below is the reverse case: it exists, but
    // can be neither loaded as a program nor written as a trace.
    const std::string missing = (dir / "missing.s19").string();
    const std::string folder = dir.string();
    const std::string ram = file("ram.txt", "86 05");
    // An Intel HEX line starts with a colon, so it is neither an S-record nor hex-byte text. It is
    // also well within 1-4096 bytes, yet --rom must refuse it too: a text of this kind may not
    // slip in as a binary image.
    const std::string intel = file("intel.hex", ":10010000214601360121470136007EFE09D2190140\n");
    std::string many;
    // One byte more than the 256 that hex-byte text may hold.
    for (int i = 0; i < 257; ++i) many += "00 ";
    const std::string tooMany = file("many.txt", many);
    // Four bytes, all outside RAM but few enough to be moved to 0000, so this run succeeds with a
    // notice.
    const std::string outside = file("outside.s19", sRecord(0x1000, "01020304"));
    std::string big;
    // 257 records of one byte each, at 1000 to 1100 without a gap, because a single record's count
    // cannot reach 257. All lie outside RAM and are one too many to be moved to 0000, so this file
    // is refused where the previous one loads.
    for (int i = 0; i < 257; i += 1) big += sRecord(static_cast<uint16_t>(0x1000 + i), "EE");
    const std::string tooBig = file("big.s19", big);
    // Two bytes inside RAM and four outside. The last record starts at FFFF, so its second byte is
    // at 10000: the address is reported past 16 bits and must not wrap round to 0000. As some
    // bytes do lie in RAM, the others are dropped instead of moved.
    const std::string mixed = file(
        "mixed.s19", sRecord(0x0010, "AABB") + sRecord(0x0300, "CCDD") + sRecord(0xFFFF, "EEFF"));

    // These pieces are the descriptions of a valid value that several messages share, so a change
    // of wording in the program is followed here once.
    const std::string run = "kobalux-cli run: ";
    const std::string word = "four hex digits, e.g. 0010";
    const std::string mem =
        "an address, '=' and bytes as hex digit pairs, e.g. 0040=0102FF, that stay within RAM "
        "(0000-01FF)";
    const std::string keys =
        "a list of key presses, e.g. E@400000,RESET@900000 (key 0-F or RESET, '@', the cycle)";
    // Extends the plain address with labels: --until-pc and --break take either, while --pc and
    // --do are expected to describe hex digits only.
    const std::string place = word + ", or a label of the program, e.g. LOOP";
    const std::string watch =
        "an address or a range (hex or labels), then :r, :w or :rw and =HH for one value only, "
        "e.g. 0040, 0040-004F:rw, SUM:w or 0040:w=05";
    // The rows try 0 and 4097, the nearest values outside both ends of this range.
    const std::string trace = "a number of instructions from 1 to 4096, e.g. 20";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;  // the whole error output, or its start when it ends in "..."
    };
    // Some rows sit on an edge. 18446744073709551616 is 2 to the power 64, one more than 64 bits
    // hold. 01FF=1234 starts in RAM but its second byte would be at 0200. --pc followed by --json
    // takes the option as its value. In echoed arguments valid UTF-8 (C3 A9) stays as it is, while
    // an escape character or a lone E9 is shown as \x1B or \xE9, so the terminal never receives
    // the raw byte. The rows that load use --steps 0, so nothing executes.
    const Case cases[] = {
        {{"run", "--bogus"},
         2,
         run + "unknown option '--bogus' (kobalux-cli run --help lists them)\n"},
        {{"run", "-x"}, 2, run + "unknown option '-x' (kobalux-cli run --help lists them)\n"},
        {{"run", "prog.s19"},
         2,
         run + "unexpected argument 'prog.s19': a program for RAM is given with --ram FILE, a ROM "
               "with --rom FILE\n"},
        {{"run", "-"}, 2, run + "unexpected argument '-': a program for RAM is given ..."},
        {{"run", "--a"}, 2, run + "--a needs a value: two hex digits, e.g. 3F\n"},
        {{"run", "--a", "1G"}, 2, run + "--a expects two hex digits, e.g. 3F, not '1G'\n"},
        {{"run", "--a", "123"}, 2, run + "--a expects two hex digits, e.g. 3F, not '123'\n"},
        {{"run", "--pc", "12345"}, 2, run + "--pc expects " + word + ", not '12345'\n"},
        {{"run", "--pc", "0x10"}, 2, run + "--pc expects " + word + ", not '0x10'\n"},
        {{"run", "--pc", "--json"}, 2, run + "--pc expects " + word + ", not '--json'\n"},
        {{"run", "--until-pc=+10"}, 2, run + "--until-pc expects " + place + ", not '+10'\n"},
        {{"run", "--do", "\x1B[2J"}, 2, run + "--do expects " + word + ", not '\\x1B[2J'\n"},
        {{"run", "--\xC3\xA9t\xC3\xA9"},
         2,
         run + "unknown option '--\xC3\xA9t\xC3\xA9' (kobalux-cli run --help lists them)\n"},
        {{"run", "--\xE9t\xE9"},
         2,
         run + "unknown option '--\\xE9t\\xE9' (kobalux-cli run --help lists them)\n"},
        {{"run", "--steps", "-1"},
         2,
         run + "--steps expects a whole number, e.g. 500000, not '-1'\n"},
        {{"run", "--cycles", "18446744073709551616"},
         2,
         run + "--cycles expects a whole number, e.g. 500000, not '18446744073709551616'\n"},
        {{"run", "--keys", "G@5"}, 2, run + "--keys expects " + keys + ", not 'G@5'\n"},
        {{"run", "--keys", "5@"}, 2, run + "--keys expects " + keys + ", not '5@'\n"},
        {{"run", "--keys", "5@10,"}, 2, run + "--keys expects " + keys + ", not '5@10,'\n"},
        {{"run", "--keys", ""}, 2, run + "--keys expects " + keys + ", not ''\n"},
        {{"run", "--json=yes"}, 2, run + "--json takes no value\n"},
        {{"run", "--ram", ""}, 2, run + "--ram expects a file name, not ''\n"},
        {{"run", "--pc=0010", "--do", "0010"},
         2,
         run + "--do and --pc both say where the program starts: give one of them\n"},
        {{"run", "--break", "10000"}, 2, run + "--break expects " + place + ", not '10000'\n"},
        {{"run", "--watch", "0050-0040"},
         2,
         run + "--watch expects " + watch + ", not '0050-0040'\n"},
        {{"run", "--watch", "0040:x"}, 2, run + "--watch expects " + watch + ", not '0040:x'\n"},
        {{"run", "--watch", "0040=5"}, 2, run + "--watch expects " + watch + ", not '0040=5'\n"},
        {{"run", "--trace", "0"}, 2, run + "--trace expects " + trace + ", not '0'\n"},
        {{"run", "--trace", "4097"}, 2, run + "--trace expects " + trace + ", not '4097'\n"},
        {{"run", "--realtime", "--watch", "0040"},
         2,
         run + "--break, --watch, --trace and --trace-file run without --realtime\n"},
        {{"run", "--trace-file", folder, "--steps", "1"},
         2,
         run + "cannot write the trace to '" + folder + "': Is a directory\n"},
        // Files that cannot be loaded, FIFOs and folders included: refused before opening, so
        // nothing waits for a writer.
        {{"run", "--ram", missing},
         2,
         run + "cannot read '" + missing + "': No such file or directory\n"},
        {{"run", "--ram", folder}, 2, run + "cannot read '" + folder + "': Is a directory\n"},
        {{"run", "--ram", fifo}, 2, run + "cannot read '" + fifo + "': Not a regular file\n"},
        {{"run", "--ram", intel},
         2,
         run + "'" + intel + "' holds neither S-records nor hex-byte text\n"},
        {{"run", "--rom", missing},
         2,
         run + "cannot read '" + missing + "': No such file or directory\n"},
        {{"run", "--rom", fifo}, 2, run + "cannot read '" + fifo + "': Not a regular file\n"},
        {{"run", "--rom", intel},
         2,
         "Could not load ROM from " + intel +
             ": expected SREC, hex-byte text or a 1-4096 byte binary image.\n"},
        // The first file that cannot be loaded ends the run; the files before it are reported.
        {{"run", "--ram", ram, "--ram", missing},
         2,
         "Pasted 2 byte(s) into RAM 0000-0001\n" + run + "cannot read '" + missing +
             "': No such file or directory\n"},
        {{"run", "--mem", "0040"}, 2, run + "--mem expects " + mem + ", not '0040'\n"},
        {{"run", "--mem", "0040=123"}, 2, run + "--mem expects " + mem + ", not '0040=123'\n"},
        {{"run", "--mem", "40=12"}, 2, run + "--mem expects " + mem + ", not '40=12'\n"},
        {{"run", "--mem", "0040=GG"}, 2, run + "--mem expects " + mem + ", not '0040=GG'\n"},
        {{"run", "--mem", "01FF=1234"}, 2, run + "--mem expects " + mem + ", not '01FF=1234'\n"},
        {{"run", "--mem", "0200=12"}, 2, run + "--mem expects " + mem + ", not '0200=12'\n"},
        {{"run", "--ram", tooMany}, 2, "Copy 256 or fewer bytes (SREC/HEX) to the clipboard\n"},
        // S-records outside RAM say where they are and what became of them.
        {{"run", "--ram", outside, "--steps", "0"},
         0,
         run + "no byte of " + outside +
             " lies in RAM (0000-01FF): they are at 1000-1003; their 4 byte(s) go to 0000 on, one "
             "after another, as the window offers\nLoaded 4 byte(s) into RAM (" +
             outside + ")\n"},
        {{"run", "--ram", tooBig, "--steps", "0"},
         2,
         run + "no byte of " + tooBig +
             " lies in RAM (0000-01FF): its 257 bytes are at 1000-1100, too many to load from "
             "0000 on instead (256 at most)\n"},
        {{"run", "--ram", mixed, "--steps", "0"},
         0,
         run + "4 byte(s) of " + mixed +
             " lie outside RAM (0000-01FF), at 0300-0301, FFFF-10000, and are not loaded\n"
             "Loaded 2 byte(s) into RAM (" +
             mixed + ")\n"},
        {{"disasm"}, 2, "kobalux-cli disasm: no file given\nusage: kobalux-cli disasm ..."},
        {{"disasm", ram, "--org", "XYZ"},
         2,
         "kobalux-cli disasm: --org expects four hex digits, e.g. FC00\nusage: ..."},
        {{"disasm", ram, "--frob"}, 2, "kobalux-cli disasm: unknown option '--frob'\nusage: ..."},
        {{"disasm", ram, ram},
         2,
         "kobalux-cli disasm: unexpected argument '" + ram + "' (one FILE only)\nusage: ..."},
        {{"disasm", fifo},
         2,
         "kobalux-cli disasm: cannot read '" + fifo + "': Not a regular file\n"},
        {{"disasm", missing},
         2,
         "kobalux-cli disasm: cannot read '" + missing + "': No such file or directory\n"},
        {{"disasm", file("empty.bin", "")},
         2,
         "kobalux-cli disasm: '" + dir.string() + "/empty.bin' is empty\n"},
        {{"frobnicate"}, 2, "kobalux-cli: unknown command frobnicate\nusage: ..."},
    };
    for (const Case& c : cases) {
        // Some rows have a single argument, such as disasm alone, so the second is read only when
        // it exists.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
        const Result r = invoke(c.args);
        // The checks do not end the test, so one wrong row does not hide the rows after it.
        EXPECT_EQ(r.code, c.code);
        // The three dots are cut off and only the text before them is compared, which leaves long
        // usage texts out of the table. A shorter actual output is no problem for substr from 0;
        // it simply compares unequal. Complete messages end in a newline, so they cannot be
        // mistaken for a prefix.
        if (c.err.ends_with("...")) {
            EXPECT_EQ(r.err.substr(0, c.err.size() - 3), c.err.substr(0, c.err.size() - 3));
        } else {
            EXPECT_EQ(r.err, c.err);
        }
        // A refused command leaves standard output empty, so a caller reading it gets no partial
        // report. Rows with code 0 print their report there, and it is not compared.
        if (c.code != 0) {
            EXPECT_EQ(r.out, "");
        }
    }
}

// The text mends: a byte-order mark, UTF-16 and lines ended by CR alone load all they hold.
TEST_F(Cli, OddTextFilesLoadAllTheyHold) {
    // The text 86 05 in little-endian UTF-16 after its byte-order mark. The length 10 is given
    // because the constructor would otherwise stop at the first zero byte. An octal escape takes
    // up to three digits: \0006 is a zero byte and then the digit 6, and the literal is split
    // before the next 0 so that it does not join the escape.
    const std::string utf16 = std::string("\xFF\xFE") + std::string(
                                                            "8\0006\0 \0"
                                                            "0\0005\0",
                                                            10);
    struct Case {
        std::string name, bytes, ram;  // the first bytes of RAM afterwards, as hex
    };
    // In bom.txt the literal is split after \xBF because a hex escape would swallow the digits 86.
    // The mac.s19 records are separated by CR alone, so AABB shows that the second record was
    // found too. The big-endian text is 22 bytes: the mark and ten characters, S1040000CC. It ends
    // right after its data byte, without checksum or line end, and CC must still load.
    const Case cases[] = {
        {"bom.s19", "\xEF\xBB\xBFS1040000AA00\nS1040001BB00\n", "AABB"},
        {"bom.txt",
         "\xEF\xBB\xBF"
         "86 05",
         "8605"},
        {"mac.s19", "S1040000AA00\rS1040001BB00\rS9030000FC\r", "AABB"},
        {"utf16.txt", utf16, "8605"},
        {"utf16be.s19",
         std::string("\xFE\xFF\0S\0"
                     "1\0"
                     "0\0"
                     "4\0"
                     "0\0"
                     "0\0"
                     "0\0"
                     "0\0"
                     "C\0"
                     "C",
                     22),
         "CC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture writes the bytes in binary mode, so CRs and zero bytes reach the loader
        // unchanged. With --steps 0 no instruction can alter RAM before it is reported.
        const Result r = invoke({"run", "--ram", file(c.name, c.bytes), "--steps", "0", "--json"});
        ASSERT_EQ(r.code, 0) << r.err;
        // Only as many digits as the row gives are compared, two per byte from address 0000; the
        // RAM after them is not checked.
        EXPECT_EQ(field(r.out, "ram").substr(0, c.ram.size()), c.ram);
    }
}

}  // namespace
}  // namespace kobalux
