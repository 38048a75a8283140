// What the debugger shows: instructions with their targets and labels, the lines around the PC,
// the watchpoints' text, and the program's registers as the monitor saved them.
#include <gtest/gtest.h>

#include <mutex>

#include "asm/loaded_program.h"
#include "debug/listing.h"
#include "debug/points.h"
#include "debug/saved_registers.h"
#include "debug/typed_address.h"
#include "debug_fixture.h"
#include "loading/symbols_file.h"
#include "monitor/monitor_fixture.h"

namespace kobalux::testing {
namespace {

using debug::instructionText;

constexpr const char* Source = R"(COUNT   EQU  $16
ALIAS   EQU  $12
        ORG  $10
START   LDAA #COUNT     ; 0010
LOOP    DECA            ; 0012
        STAA TALLY      ; 0013 extended: TALLY comes later
        BNE  LOOP       ; 0016
        JSR  $FE52      ; 0018 OUTSTR
        FCB  $80        ; 001B
        BRA  START      ; 001C
TALLY   RMB  1          ; 001E
)";

TEST(Listing, TargetsAndOperandsShowAsAddressesOrLabels) {
    const AsmResult assembled = assemble(Source);
    ASSERT_TRUE(assembled.ok());
    const debug::SymbolIndex named(programSymbolsOf(assembled, "count.asm"), true);
    const debug::SymbolIndex bare;
    struct Case {
        uint16_t pc;
        std::array<uint8_t, 3> bytes;
        const char* withSymbols;
        const char* without;
    };
    const Case cases[] = {
        {0x0016, {0x26, 0xFA, 0}, "BNE LOOP", "BNE 0012"},
        {0x001C, {0x20, 0xF2, 0}, "BRA START", "BRA 0010"},
        {0x0018, {0xBD, 0xFE, 0x52}, "JSR OUTSTR", "JSR FE52"},
        {0x0013, {0xB7, 0x00, 0x1E}, "STA A TALLY", "STA A 001E"},
        {0x0040, {0x96, 0x1E, 0}, "LDA A TALLY", "LDA A 1E"},
        {0x0010, {0x86, 0x16, 0}, "LDA A #16", "LDA A #16"},  // immediates are never names
        {0x00FF, {0x20, 0x7F, 0}, "BRA 0180", "BRA 0180"},
        {0xFFFE, {0x8D, 0x00, 0}, "BSR 0000", "BSR 0000"},  // wraps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(instructionText(c.pc, c.bytes, &named), c.withSymbols);
        EXPECT_EQ(instructionText(c.pc, c.bytes, &bare), c.without);
    }
    // A label written on its line comes before an EQU of the same value, which may be a
    // constant; an EQU still names what nothing else does.
    EXPECT_EQ(*named.labelAt(0x0012), "LOOP");
    EXPECT_EQ(*named.labelAt(0x0016), "COUNT");
    EXPECT_EQ(named.lineAt(0x0013)->line, 6);
    EXPECT_EQ(named.addressOf("TALLY"), 0x001E);
}

TEST_F(DebugFixture, TheLinesAroundThePcAreFoundFromTheProgramsOwnStarts) {
    const AsmResult assembled = assemble(Source);
    for (const auto& [address, byte] : assembled.bytes) machine.write(address, byte.value);
    const debug::SymbolIndex symbols(programSymbolsOf(assembled, "count.asm"), true);
    std::lock_guard<std::mutex> hold(machine.machineLock);
    const std::vector<debug::ListingLine> lines =
        debug::listingAround(machine, 0x0018, 3, 2, symbols);
    ASSERT_EQ(lines.size(), 6u);
    // The FCB after the call is its byte of data, not the first of a SUB A #.
    const uint16_t addresses[] = {0x0012, 0x0013, 0x0016, 0x0018, 0x001B, 0x001C};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].address, addresses[i]);
    EXPECT_EQ(lines[0].label, "LOOP");
    EXPECT_EQ(lines[3].text, "JSR OUTSTR");
    EXPECT_EQ(lines[4].text, "FCB 80");
    EXPECT_EQ(lines[5].text, "BRA START");
    ASSERT_TRUE(lines[2].source.has_value());
    EXPECT_NE(lines[2].source->text.find("BNE  LOOP"), std::string::npos);

    // Without symbols: the furthest start that lands on the PC.
    const std::vector<debug::ListingLine> bare =
        debug::listingAround(machine, 0x0018, 3, 0, debug::SymbolIndex());
    ASSERT_EQ(bare.size(), 4u);
    EXPECT_EQ(bare.back().address, 0x0018);
    EXPECT_EQ(bare.front().text, "DEC A");
    // Not round past 0000 into the vectors at the top of memory.
    EXPECT_EQ(debug::listingAround(machine, 0x0002, 5, 0, debug::SymbolIndex()).front().address,
              0x0000);  // LDA A #05 there since start-up
}

// Data shows as data, three bytes a line, however many bytes its line made: FCB, FDB, FCC
// (commas and blanks in constants and strings included), and a variable past the program.
TEST_F(DebugFixture, DataLinesShowTheirBytesAsData) {
    const AsmResult assembled = assemble(R"(        ORG  $20
        LDAA TABLE
TABLE   FCB  1,',',3,4
TEXT    FCC  /A B/  ; three characters
WORDS   FDB  $1234,5
        BRA  *
SUM     RMB  1
)");
    ASSERT_TRUE(assembled.ok());
    for (const auto& [address, byte] : assembled.bytes) machine.write(address, byte.value);
    const debug::SymbolIndex symbols(programSymbolsOf(assembled, "data.asm"), false);
    std::lock_guard<std::mutex> hold(machine.machineLock);
    const std::vector<debug::ListingLine> lines = debug::listingFrom(machine, 0x0020, 8, symbols);
    const std::pair<uint16_t, const char*> expected[] = {
        {0x0020, "LDA A TABLE"},  {0x0023, "FCB 01,2C,03"}, {0x0026, "FCB 04"},
        {0x0027, "FCB 41,20,42"}, {0x002A, "FCB 12,34,00"}, {0x002D, "FCB 05"},
        {0x002E, "BRA 002E"},     {0x0030, "FCB 00"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].address, expected[i].first);
        EXPECT_EQ(lines[i].text, expected[i].second);
    }
    EXPECT_EQ(lines[7].label, "SUM");
    // The lines before the PC are counted the same way.
    EXPECT_EQ(debug::listingAround(machine, 0x002E, 6, 0, symbols).front().address, 0x0020);
}

// kobalux-cli asm --symbols writes them; the debugger reads them back beside a program file.
TEST(SymbolsFile, ReadsBackWhatItWroteAndRefusesWhatItDidNot) {
    const ProgramSymbols symbols = programSymbolsOf(assemble(Source), "count.asm");
    std::string problem;
    const std::optional<ProgramSymbols> back = parseSymbolsFile(symbolsFileText(symbols), problem);
    ASSERT_TRUE(back.has_value()) << problem;
    EXPECT_EQ(*back, symbols);
    EXPECT_EQ(symbolsPathBeside("dir/count.s19"), std::filesystem::path("dir/count.sym"));

    const char* bad[] = {"",
                         "S1130000",
                         "kobalux symbols 1\n",
                         "kobalux symbols 1\nsource a\nlabel X\n",
                         "kobalux symbols 1\nsource a\nline 10 x LDAA\n",
                         "kobalux symbols 1\nsource a\nwhat now\n"};
    for (const char* text : bad) {
        EXPECT_FALSE(parseSymbolsFile(text, problem).has_value()) << text;
        EXPECT_FALSE(problem.empty());
    }
    EXPECT_TRUE(parseSymbolsFile("kobalux symbols 1\r\nsource a.asm\r\nlabel X 00F0\r\n", problem));
}

// The rule the window's watch field and kobalux-cli's --break, --watch and --until-pc share.
TEST(TypedAddresses, LabelsStandForTheirAddressesAndHexStaysHex) {
    ProgramSymbols program = programSymbolsOf(assemble(Source), "count.asm");
    program.labels["ADD"] = 0x0030;  // all hex digits: read as the address 0ADD
    const debug::SymbolIndex symbols(program, true);
    struct Case {
        const char* text;
        const char* watch;  // watchpointText, or the problem
    };
    const Case cases[] = {
        {"TALLY", "001E:w"},
        {"TALLY:r=05", "001E:r=05"},
        {"START-TALLY:rw", "0010-001E:rw"},
        {"0012-TALLY", "0012-001E:w"},
        {"OUTSTR", "FE52:w"},  // the monitor's entry points
        {"ADD", "0ADD:w"},
        {"tally:w", "unknown label 'tally' (did you mean 'TALLY'?)"},
        {"NOPE-TALLY", "unknown label 'NOPE'"},
        {"TALLY-START", "a watched range runs from the lower address to the higher"},
        {"TALLY:x", "the access after ':' is r, w or rw"},
        {"12G4", "a watched address is one to four hex digits, or a range such as 0040-004F"},
    };
    for (const Case& c : cases) {
        std::string problem;
        const std::optional<debug::Watchpoint> watch =
            debug::parseWatchpoint(c.text, symbols, problem);
        EXPECT_EQ(watch ? debug::watchpointText(*watch) : problem, c.watch) << c.text;
    }
    std::string problem;
    EXPECT_EQ(debug::parseAddressOrLabel("LOOP", symbols, problem), 0x0012);
    EXPECT_EQ(debug::parseAddressOrLabel("loop", symbols, problem), std::nullopt);
    EXPECT_EQ(problem, "unknown label 'loop' (did you mean 'LOOP'?)");
    EXPECT_EQ(debug::parseAddressOrLabel("LO-OP", symbols, problem), std::nullopt);
    EXPECT_EQ(problem, "an address is one to four hex digits or a label, not 'LO-OP'");
}

TEST(Watchpoints, TheirTextIsReadStrictly) {
    struct Good {
        const char* text;
        debug::Watchpoint watchpoint;
        const char* shown;
    };
    const Good good[] = {
        {"40", {0x40, 0x40, debug::Access::Write, {}}, "0040:w"},
        {"0040-004f", {0x40, 0x4F, debug::Access::Write, {}}, "0040-004F:w"},
        {"C110-C16F:rw", {0xC110, 0xC16F, debug::Access::ReadWrite, {}}, "C110-C16F:rw"},
        {"00F0:r", {0xF0, 0xF0, debug::Access::Read, {}}, "00F0:r"},
        {"0040:w=05", {0x40, 0x40, debug::Access::Write, 0x05}, "0040:w=05"},
        {"0040=FF", {0x40, 0x40, debug::Access::Write, 0xFF}, "0040:w=FF"},
    };
    for (const Good& g : good) {
        std::string problem;
        const auto parsed = debug::parseWatchpoint(g.text, problem);
        ASSERT_TRUE(parsed.has_value()) << g.text << ": " << problem;
        EXPECT_EQ(*parsed, g.watchpoint) << g.text;
        EXPECT_EQ(debug::watchpointText(*parsed), g.shown);
    }
    const char* bad[] = {"",      "12345",  "00G0",     "0050-0040", "0040:x",
                         "0040:", "0040=5", "0040=123", "-0040",     "0040-"};
    for (const char* text : bad) {
        std::string problem;
        EXPECT_FALSE(debug::parseWatchpoint(text, problem).has_value()) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
}

// The program's registers while the monitor waits for a key after its SWI: the live ones are
// the monitor's, the frame at 00E1 the program's.
TEST_F(MonitorTest, TheSavedFrameHoldsTheProgramsRegistersAfterItsSwi) {
    loadProgram(R"(
        ORG  $10
        LDAA #$12
        LDAB #$34
        LDX  #$5678
        SWI             ; 0017
)");
    type("D0010");
    run(400000);
    ASSERT_EQ(display(), "PC.0017") << "the monitor shows the SWI";
    std::lock_guard<std::mutex> hold(machine.machineLock);
    EXPECT_TRUE(debug::monitorHasProcessorLocked(machine));
    const CpuRegisters saved = debug::savedRegistersLocked(machine);
    EXPECT_EQ(saved.a, 0x12);
    EXPECT_EQ(saved.b, 0x34);
    EXPECT_EQ(saved.x, 0x5678);
    EXPECT_EQ(saved.pc, 0x0018) << "the address after the SWI, where RTI goes on";
    EXPECT_EQ(saved.sp, DefaultUserSp);
    EXPECT_NE(machine.cpu.pc, saved.pc);
}

}  // namespace
}  // namespace kobalux::testing
