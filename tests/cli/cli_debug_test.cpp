// kobalux-cli run with the debugger: --break and --watch stop where they say and never change a
// byte of the program, --trace lists what ran, --trace-file writes every instruction.
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace kobalux {
namespace {

using namespace testing;

// Sums a table into SUM; the table is walked with X. The labels' addresses are in comments.
constexpr const char* Sum = R"(
        ORG  $0000
START   LDX  #TABLE     ; 0000
        CLRA            ; 0003
LOOP    ADDA 0,X        ; 0004
        INX             ; 0006
        CPX  #TABLE+4   ; 0007
        BNE  LOOP       ; 000A
        STAA SUM        ; 000C
        SWI             ; 000F
TABLE   FCB  1,2,3,4    ; 0010
SUM     RMB  1          ; 0014
)";

// Runs the program from $0000 with the stack at $00C4, clear of the code and SUM, up to the SWI; a
// case adds its own options at the end.
std::vector<std::string> runArgs(const std::string& source, std::vector<std::string> more) {
    std::vector<std::string> args{"run",  "--ram", source,        "--pc",  "0000",
                                  "--sp", "00C4",  "--until-swi", "--json"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The object after "hit":, as text.
std::string hit(const std::string& json) {
    // The key is matched with its brace, so at + 6 is the '{' and the length runs through the
    // first '}'. That works because the hit object has no object nested in it.
    const std::size_t at = json.find("\"hit\":{");
    if (at == std::string::npos) return "<no hit>";
    return json.substr(at + 6, json.find('}', at) - at - 5);
}

TEST_F(Cli, BreakAndWatchStopWhereTheySayAndChangeNoByte) {
    const std::string source = file("sum.asm", Sum);
    // The reference run: LDX and CLRA, four passes of four instructions, and STAA make 2+16+1 = 19
    // steps. The SWI at $000F is neither executed nor counted.
    const Result plain = invoke(runArgs(source, {}));
    ASSERT_EQ(plain.code, 0) << plain.err;
    struct Case {
        std::vector<std::string> options;
        std::string stop, pc, steps, hit;
    };
    // A break stops before its instruction, a watch after the one that made the access. The read
    // of $0012 is the third ADDA, step 2+4+4+1 = 11, so pc is already $0006 while "by" names
    // $0004. With =04 the reads of 01, 02 and 03 pass, and the fourth ADDA stops the run at step
    // 2+12+1 = 15. The last case watches the stack and gets no hit, because the run ends before
    // the SWI pushes the registers there.
    const Case cases[] = {
        {{"--break", "0006"}, "break", "0006", "3", R"({"break":"0006"})"},
        {{"--break", "0000"}, "swi", "000F", "19", "<no hit>"},  // not the first instruction
        {{"--watch", "0014"},
         "watch",
         "000F",
         "19",
         R"({"watch":"0014:w","address":"0014","access":"write","old":"00","new":"0A","by":"000C"})"},
        {{"--watch", "0012:r"},
         "watch",
         "0006",
         "11",
         R"({"watch":"0012:r","address":"0012","access":"read","value":"03","by":"0004"})"},
        {{"--watch", "0010-0013:r=04"},
         "watch",
         "0006",
         "15",
         R"({"watch":"0010-0013:r=04","address":"0013","access":"read","value":"04","by":"0004"})"},
        {{"--watch", "00C0-00C4", "--break", "00A0"}, "swi", "000F", "19", "<no hit>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[1]);
        const Result r = invoke(runArgs(source, c.options));
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(field(r.out, "stop"), c.stop);
        EXPECT_EQ(field(r.out, "pc"), c.pc);
        EXPECT_EQ(field(r.out, "steps"), c.steps);
        EXPECT_EQ(hit(r.out), c.hit);
        // A run that stopped early has not written SUM yet, so only runs that reached the SWI are
        // held against the plain one.
        if (c.stop == "swi") {
            EXPECT_EQ(field(r.out, "ram"), field(plain.out, "ram"));
        }
    }
    // Where a stop leaves the RAM is where a plain run of as many steps leaves it.
    const Result watched = invoke(runArgs(source, {"--watch", "0012:r"}));
    // This run has no debugger options; equal cycles show that watching takes no emulated time.
    const Result counted =
        invoke({"run", "--ram", source, "--pc", "0000", "--sp", "00C4", "--steps", "11", "--json"});
    EXPECT_EQ(field(watched.out, "ram"), field(counted.out, "ram"));
    EXPECT_EQ(field(watched.out, "cycles"), field(counted.out, "cycles"));
}

TEST_F(Cli, BreakCountsFromTheStartOfAProgramTheMonitorStarted) {
    const std::string source = file("sum.asm", Sum);
    // With --do the monitor starts the program, and the monitor's own instructions are not in the
    // count: the 18 steps are 2+16, everything before STAA. A is 1+2+3+4 = $0A, not yet stored.
    const Result r = invoke({"run", "--ram", source, "--do", "0000", "--break", "000C", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field(r.out, "stop"), "break");
    EXPECT_EQ(field(r.out, "steps"), "18");
    EXPECT_EQ(field(r.out, "a"), "0A");
    EXPECT_EQ(field(r.out, "sp"), "00C4") << "the monitor's stack for the program";
}

TEST_F(Cli, TheTraceListsTheLastInstructionsAndTheFileEveryOne) {
    const std::string source = file("sum.asm", Sum);
    const std::string traceFile = (dir / "trace.jsonl").string();
    // --trace 3 keeps CPX, BNE and STAA, steps 16 to 18 counted from 0, while the file gets all
    // 19.
    const Result r = invoke(runArgs(source, {"--trace", "3", "--trace-file", traceFile}));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::size_t at = r.out.find("\"trace\":[");
    ASSERT_NE(at, std::string::npos);
    const std::string trace = r.out.substr(at);
    // The cycle count includes the instruction itself: 5 for LDX and CLRA, three passes of 16,
    // then 5, 4 and 3 for ADDA, INX and CPX, which makes 65.
    EXPECT_NE(
        trace.find(R"({"step":16,"cycle":65,"pc":"0007","bytes":"8C0014","text":"CPX #0014")"),
        std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"("text":"BNE 0004")"), std::string::npos);
    EXPECT_NE(trace.find(R"("writes":[{"address":"0014","old":"00","new":"0A"}],)"),
              std::string::npos);

    std::ifstream lines(traceFile);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    ASSERT_EQ(all.size(), 19u);
    // rfind from position 0 can match only at the start of the line, so this is a prefix test.
    EXPECT_EQ(all.front().rfind(
                  R"({"step":0,"cycle":3,"pc":"0000","bytes":"CE0010","text":"LDX #0010")", 0),
              0u);
    EXPECT_EQ(field(all.back(), "pc"), "000C");
    EXPECT_EQ(field(all.back(), "next"), "000F");

    // As text, the trace comes before the display.
    const Result text =
        invoke({"run", "--ram", source, "--pc", "0000", "--until-swi", "--trace", "1"});
    EXPECT_NE(text.out.find("trace    000C  B7 00 14  STA A SUM      A=0A B=00 X=0014 SP=0000 "
                            "CCR=00  0014:00>0A  ; 9:         STAA SUM        ; 000C\ndisplay"),
              std::string::npos)
        << text.out;
}

// --break, --watch and --until-pc take the program's labels, whichever option comes first, from
// the source given to --ram or from the symbols file of kobalux-cli asm --symbols (named, or
// beside the S-records).
TEST_F(Cli, TheDebuggersOptionsTakeLabels) {
    const std::string source = file("sum.asm", Sum);
    const std::string records = (dir / "sum.s19").string();
    // Named unlike sum.s19, so these labels have to arrive through --symbols; beside.sym below
    // shares the name of its records and is found without it.
    const std::string symbols = (dir / "sum-labels.sym").string();
    ASSERT_EQ(invoke({"asm", source, "-o", records, "--symbols", symbols}).code, 0);
    const std::string beside = (dir / "beside.s19").string();
    ASSERT_EQ(
        invoke({"asm", source, "-o", beside, "--symbols", (dir / "beside.sym").string()}).code, 0);
    struct Case {
        std::vector<std::string> options;
        std::string stop, pc, steps, hit;
    };
    // A hit gives labels as addresses, so SUM:w comes back as 0014:w. --until-pc stops at the same
    // place as --break but reports its own reason and no hit.
    const Case cases[] = {
        {{"--break", "LOOP"}, "break", "0004", "2", R"({"break":"0004"})"},
        {{"--until-pc", "LOOP"}, "until-pc", "0004", "2", "<no hit>"},
        {{"--watch", "SUM:w"},
         "watch",
         "000F",
         "19",
         R"({"watch":"0014:w","address":"0014","access":"write","old":"00","new":"0A","by":"000C"})"},
        {{"--watch", "TABLE-SUM:r=04"},
         "watch",
         "0006",
         "15",
         R"({"watch":"0010-0014:r=04","address":"0013","access":"read","value":"04","by":"0004"})"},
    };
    for (const std::string& program : {source, records, beside}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program + " " + c.options[1]);
            // The labels before the file they come from.
            std::vector<std::string> args{"run", "--pc", "0000", "--until-swi", "--json"};
            // Looking up a label has to wait until the remaining options are read, since neither
            // --ram nor --symbols has been seen at this point.
            args.insert(args.end(), c.options.begin(), c.options.end());
            args.insert(args.end(), {"--ram", program});
            if (program == records) args.insert(args.end(), {"--symbols", symbols});
            const Result r = invoke(args);
            ASSERT_EQ(r.code, 0) << r.err;
            EXPECT_EQ(field(r.out, "stop"), c.stop);
            EXPECT_EQ(field(r.out, "pc"), c.pc);
            EXPECT_EQ(field(r.out, "steps"), c.steps);
            EXPECT_EQ(hit(r.out), c.hit);
        }
    }
    // The stop in words names the places.
    const Result words = invoke({"run", "--ram", source, "--pc", "0000", "--watch", "SUM"});
    // SUM without a suffix watches writes, hence the :w in the text.
    EXPECT_NE(words.out.find("(watch on 0014:w: 000C STA A SUM wrote 0A over 00 at 0014 SUM)"),
              std::string::npos)
        << words.out;
}

TEST_F(Cli, AnUnknownLabelIsRefusedByName) {
    const std::string source = file("sum.asm", Sum);
    const std::string records = (dir / "sum.s19").string();
    // Assembled without --symbols, so the records come with no labels of their own.
    ASSERT_EQ(invoke({"asm", source, "-o", records}).code, 0);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--ram", source, "--break", "loop"},
         "--break loop: unknown label 'loop' (did you mean 'LOOP'?)\n"},
        {{"--ram", source, "--watch", "TABLE-SUMS:r"},
         "--watch TABLE-SUMS:r: unknown label 'SUMS'\n"},
        {{"--ram", source, "--until-pc", "END"}, "--until-pc END: unknown label 'END'\n"},
        {{"--ram", records, "--break", "LOOP"},
         "--break LOOP: unknown label 'LOOP' (a program's labels are known when --ram loads its "
         "source, or from --symbols FILE)\n"},
        {{"--ram", source, "--watch", "SUM:x"}, "--watch expects"},  // refused before any load
        {{"--ram", source, "--symbols", (dir / "none.sym").string(), "--break", "LOOP"},
         "cannot read"},
        {{"--ram", source, "--symbols", source, "--break", "LOOP"},
         "--symbols '" + source + "': line 1: not a symbols file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args{"run", "--pc", "0000", "--until-swi"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = invoke(args);
        // A refusal is exit code 2 with the message on standard error and nothing on standard
        // output, so a caller can't take it for a result.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("kobalux-cli run: " + c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// With symbols the trace names what it can: the JSON keeps "text" in hex beside "symbolic", and
// adds the label and source line of each instruction's address.
TEST_F(Cli, TheTraceShowsLabelsAndSourceLines) {
    const std::string source = file("sum.asm", Sum);
    const std::string traceFile = (dir / "trace.jsonl").string();
    // The break leaves 18 steps run, of which --trace 2 keeps CPX and BNE. The LDX at START has
    // dropped out of that list, so its label is checked in the file.
    const Result json =
        invoke(runArgs(source, {"--break", "000C", "--trace", "2", "--trace-file", traceFile}));
    ASSERT_EQ(json.code, 0) << json.err;
    // The branch byte F8 is -8 from the next instruction: $000C-8 = $0004, which the symbolic text
    // shows as LOOP.
    EXPECT_NE(json.out.find(R"("pc":"000A","bytes":"26F8","text":"BNE 0004",)"), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find(
                  R"("symbolic":"BNE LOOP","line":8,"source":"        BNE  LOOP       ; 000A"})"),
              std::string::npos)
        << json.out;
    std::ifstream lines(traceFile);
    std::string first;
    std::getline(lines, first);
    EXPECT_NE(first.find(R"("text":"LDX #0010",)"), std::string::npos) << first;
    EXPECT_NE(
        first.find(
            R"("symbolic":"LDX #0010","label":"START","line":3,"source":"START   LDX  #TABLE     ; 0000"})"),
        std::string::npos)
        << first;

    // Breaking at LOOP leaves just LDX and CLRA, so --trace 2 shows the whole run. CCR=04 is the
    // zero flag set by CLR, and only the line for $0000 has a label before its source line number.
    const Result text =
        invoke({"run", "--ram", source, "--pc", "0000", "--break", "LOOP", "--trace", "2"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("trace    0000  CE 00 10  LDX #0010      A=00 B=00 X=0010 SP=0000 "
                            "CCR=00  ; START  3: START   LDX  #TABLE     ; 0000\n"
                            "trace    0003  4F        CLR A          A=00 B=00 X=0010 SP=0000 "
                            "CCR=04  ; 4:         CLRA            ; 0003\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("(break at 0004 LOOP)"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace kobalux
