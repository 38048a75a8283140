// The same program written for crasm (a 6800 cross assembler packaged by Debian) and for ours
// must give the same bytes at the same addresses. Skipped where crasm is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "asm/assembler.h"

namespace kobalux {
namespace {

namespace fs = std::filesystem;

// crasm's syntax: "* =" sets the origin, db/dw/asc give data, labels start in column 1.
const char* const CrasmSource = R"(        cpu 6800
        output scode
zp      = $40
        * = $0100
start   ldaa #$05
        ldab zp
        staa 3,x
        stab $1234
        ldx #table
        cpx #-2
        lds #$00ff
        sts zp
        stx 0,x
        asla
        rorb
        neg 4,x
        clr $1234
        inc zp
        jsr sub
        jmp 0,x
        bne start
        beq later
        pshb
        pula
        tsx
        swi
        ldaa later
later   bra *
sub     rts
table   db 1,2,$ff,'A',start>>8,start&$ff
        dw $1234,start
        asc "HI"
        db (1+2)*3, 1<<4|1, $f0^$ff
        ldaa fzp
fzp     = $20
)";

// Ours, mixing Motorola and spaced mnemonics and the other ways of writing labels.
const char* const KobaluxSource = R"(* the comparison program
zp      EQU $40
        ORG $0100
start:  LDA A #$05
        LDAB zp          ; direct: zp is known
        STA A 3,X
        STAB $1234
        LDX #table
        CPX #-2
        LDS #$00FF
        STS zp
        STX ,X
        ASL A
        RORB
        NEG 4,X
        CLR $1234
        INC zp
        JSR sub
        JMP 0,X
        BNE start
        BEQ later
        PSH B
        PULA
        TSX
        SWI
        LDAA later
later   BRA *
sub     RTS
table   FCB 1,2,$FF,'A',start>>8,start&$FF
        FDB $1234,start
        FCC "HI"
        FCB (1+2)*3, 1<<4|1, $F0^$FF
        LDAA fzp         ; extended: fzp is defined below
fzp     =   $20
        END start
)";

// Tries each directory of PATH in order and returns the first that holds a regular file of this
// name, so an earlier directory wins. An unset PATH and a program found nowhere both give nullopt,
// which the test turns into a skip.
std::optional<fs::path> findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry in PATH means the current directory, as a shell reads it.
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / program;
        std::error_code error;
        // The overload with an error code does not throw, so a directory that is missing or cannot
        // be read counts as not holding the program and the search goes on.
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

// The data bytes of S1 records by address.
std::map<uint16_t, uint8_t> readSRecords(const fs::path& file) {
    // Keyed by address, so the order of the records in the file does not matter; a later record
    // for the same address would replace the earlier byte.
    std::map<uint16_t, uint8_t> bytes;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Ten characters are the least an S1 record can have: the type, two digits of count, four
        // of address and two of checksum. Headers and end records fail the type test.
        if (line.size() < 10 || line.compare(0, 2, "S1") != 0) continue;
        const unsigned count = std::stoul(line.substr(2, 2), nullptr, 16);
        const unsigned address = std::stoul(line.substr(4, 4), nullptr, 16);
        // The count covers two address bytes, the data and the checksum, hence three more than the
        // data. In "S10501008605" and its checksum the count 5 gives two bytes, $86 at $0100 and
        // $05 at $0101. Adding 3 to i instead of taking it from the unsigned count keeps a count
        // below 3 from wrapping round.
        for (unsigned i = 0; i + 3 < count; ++i) {
            bytes[static_cast<uint16_t>(address + i)] =
                static_cast<uint8_t>(std::stoul(line.substr(8 + 2 * i, 2), nullptr, 16));
        }
    }
    return bytes;
}

TEST(CrasmComparison, SameProgramGivesTheSameBytes) {
    const auto crasm = findOnPath("crasm");
    if (!crasm) GTEST_SKIP() << "crasm is not on PATH (Debian package crasm); nothing to compare";

    // The random number keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() /
                         ("kobalux-crasm-comparison-" + std::to_string(std::random_device{}()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The unnamed stream is closed at the end of this statement, so the source is complete on disk
    // before crasm is started.
    std::ofstream(dir / "program.asm") << CrasmSource;
    // Appended piece by piece: GCC 12 gives a false -Wrestrict for "literal" + string.
    std::string command = "\"";
    command.append(crasm->string()).append("\" -o \"").append((dir / "program.s19").string());
    command.append("\" \"").append((dir / "program.asm").string()).append("\" > \"");
    command.append((dir / "crasm.log").string()).append("\" 2>&1");
    // A failed ASSERT leaves the test here, before the directory is removed, so the log it names
    // is still there to be read.
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "crasm.log");
    const std::map<uint16_t, uint8_t> theirs = readSRecords(dir / "program.s19");
    // Without this lower bound an output with no S1 records would show up below only as a long
    // difference between two maps.
    ASSERT_GT(theirs.size(), 60u) << "crasm wrote too little; see " << (dir / "crasm.log");

    const AsmResult result = assemble(KobaluxSource);
    ASSERT_TRUE(result.ok()) << result.errors[0].line << ": " << result.errors[0].message;
    std::map<uint16_t, uint8_t> ours;
    // Only the value of each entry is kept, so that both maps have the same type and compare
    // directly.
    for (const auto& [address, byte] : result.bytes) ours[address] = byte.value;
    // Equal maps mean the same addresses as well as the same values: a byte that one side lacks
    // fails too.
    EXPECT_EQ(ours, theirs);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kobalux
