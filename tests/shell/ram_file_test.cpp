// RAM files as the window loads them: assembler sources assembled into the load plan with their
// symbols kept, their errors in the warning box; File > Reload; and the failures of a paste or a
// drop shown on the board while the processor screen is hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/colour.h"
#include "shell/commands.h"
#include "shell/dispatch.h"
#include "shell/file_drop.h"
#include "shell/ram_file.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"
#include "support/srecord_text.h"
#include "support/temp_dir.h"

namespace kobalux {
namespace {

using Bytes = std::vector<uint8_t>;

const char* const CafeSource =
    "; Shows CAFE, then waits.\n"
    "OUTSTO  EQU     $FD8D\n"
    "        ORG     $0010\n"
    "START   JSR     OUTSTO\n"
    "        FCB     $4E,$77,$47,$4F,0,0,$80\n"
    "STOP    BRA     STOP\n"
    "        END\n";

struct RamFile : testing::TempDirTest {
    testing::FakeEffects effects;
    Trainer t{effects};
    ~RamFile() override { stopEmulation(t.run); }

    Bytes ram(uint16_t first, std::size_t count) const {
        return Bytes(t.machine.ram.begin() + first, t.machine.ram.begin() + first + count);
    }
};

TEST_F(RamFile, SourcesAreKnownByTheirNames) {
    for (const char* name : {"p.asm", "P.ASM", "dir/p.s", "p.a68", "p.Src", "x.y.asm"}) {
        EXPECT_TRUE(isAssemblerSourcePath(name)) << name;
    }
    for (const char* name : {"p.s19", "p.txt", "asm", "p.asm.txt", "dir.asm/p", "p.sx", ".asm/x"}) {
        EXPECT_FALSE(isAssemblerSourcePath(name)) << name;
    }
}

// A source goes through the plan and its overview like S-records; once written, its labels and
// lines are the program's symbols.
TEST_F(RamFile, ASourceIsAssembledIntoThePlanAndItsSymbolsKept) {
    const auto path = writeFile("cafe.asm", CafeSource);
    handleFileDrop(t, path, false);
    ASSERT_TRUE(t.pendingRamLoad.active);
    EXPECT_EQ(t.pendingRamLoad.sourceName, path.u16string());
    EXPECT_EQ(t.pendingRamLoad.totalBytes, 12u);
    EXPECT_EQ(ram(0x10, 3), Bytes(3, 0)) << "nothing written before Enter";
    EXPECT_TRUE(t.programSymbols.empty());

    handleKey(t, Key::Enter, false);
    EXPECT_EQ(ram(0x10, 12), (Bytes{0xBD, 0xFD, 0x8D, 0x4E, 0x77, 0x47, 0x4F, 0, 0, 0x80, 0x20,
                                    0xFE}));
    const ProgramSymbols& symbols = t.programSymbols;
    EXPECT_EQ(symbols.source, path);
    EXPECT_EQ(symbols.labels, (std::map<std::string, uint16_t>{
                                  {"OUTSTO", 0xFD8D}, {"START", 0x0010}, {"STOP", 0x001A}}));
    ASSERT_EQ(symbols.lines.size(), 3u);
    EXPECT_EQ(symbols.lines.at(0x0010), (SourceLineRef{4, "START   JSR     OUTSTO"}));
    EXPECT_EQ(symbols.lines.at(0x001A).line, 6);

    // Other loads leave them; a cancelled source changes nothing.
    handleFileDrop(t, writeFile("data.s19", testing::record(0x0040, {1, 2})), false);
    handleKey(t, Key::Enter, false);
    handleFileDrop(t, writeFile("other.asm", " ORG $30\n NOP\n"), false);
    handleKey(t, Key::Escape, false);
    EXPECT_EQ(t.programSymbols.source, path);

    // Bytes all outside RAM are offered from 0000 on, where no label points: no symbols then.
    handleFileDrop(t, writeFile("far.asm", " ORG $1000\nFAR NOP\n"), false);
    ASSERT_TRUE(t.pendingRamLoad.sequential);
    EXPECT_TRUE(t.pendingRamLoad.symbols.empty());
}

// Errors: FILE:LINE for the first ten and how many more, in the warning box; nothing else moves.
TEST_F(RamFile, ASourceWithErrorsSaysWhereAndChangesNothing) {
    std::string source = " ORG $20\n NOP\n";
    for (int i = 0; i < 12; ++i) source += " LDAA missing" + std::to_string(i) + "\n";
    const auto path = writeFile("dir/bad.asm", source);
    const Bytes before = ram(0, 256);
    EXPECT_EQ(loadRamFileAt(t, path), RamTextOutcome::NotAssembled);
    ASSERT_EQ(effects.warnings.size(), 1u);
    std::u16string expected = u"Kobalux - Load RAM: ";
    for (int i = 0; i < 10; ++i) {
        if (i > 0) expected += u'\n';
        const std::string line = "bad.asm:" + std::to_string(i + 3) +
                                 ": undefined label 'missing" + std::to_string(i) + "'";
        expected += std::u16string(line.begin(), line.end());
    }
    expected += u"\n... and 2 more errors";
    EXPECT_EQ(effects.warnings[0], expected);
    EXPECT_FALSE(t.pendingRamLoad.active);
    EXPECT_EQ(ram(0, 256), before);
    EXPECT_TRUE(t.programSymbols.empty());
    EXPECT_EQ(t.romNotice.text, u"");

    // One that cannot be read says why; one that makes no byte says so, on the board too.
    EXPECT_EQ(loadRamFileAt(t, dir / "gone.asm"), RamTextOutcome::Unreadable);
    EXPECT_EQ(effects.warnings.back(), u"Kobalux - Load RAM: Could not read " +
                                           (dir / "gone.asm").u16string() +
                                           u": No such file or directory.");
    const auto empty = writeFile("equ.asm", "X1 EQU 5\n");
    EXPECT_EQ(loadRamFileAt(t, empty), RamTextOutcome::NoData);
    EXPECT_EQ(t.processorStatus.text, u"No data in " + empty.u16string());
    EXPECT_EQ(t.romNotice.text, t.processorStatus.text);
    EXPECT_EQ(t.romNotice.colour, ErrorText);
}

// The learner's loop: the source fails, is fixed in the editor, and Ctrl+R loads it at once.
TEST_F(RamFile, ReloadAssemblesAgainAndWritesAtOnce) {
    handleKey(t, Key::R, true);
    EXPECT_EQ(t.romNotice.text,
              u"Nothing to reload yet: load a RAM file first (File > Load RAM\u2026)");
    EXPECT_EQ(handleKey(t, Key::R, false), Handling::NotHandled);

    std::string misspelt = CafeSource;
    misspelt.replace(misspelt.find("JSR     OUTSTO"), 14, "JSR     outsto");
    const auto path = writeFile("cafe.asm", misspelt);
    effects.chosenPath = path;
    handleCommand(t, CommandLoadRam);
    EXPECT_EQ(effects.pathRequests, std::vector<FileKind>{FileKind::Ram});
    EXPECT_EQ(effects.warnings, std::vector<std::u16string>{
                                    u"Kobalux - Load RAM: cafe.asm:4: undefined label 'outsto' "
                                    u"(did you mean 'OUTSTO'?)"});

    writeFile("cafe.asm", CafeSource);
    EXPECT_EQ(handleKey(t, Key::R, true), Handling::Handled);
    EXPECT_FALSE(t.pendingRamLoad.active) << "written without the overview";
    EXPECT_EQ(ram(0x10, 3), (Bytes{0xBD, 0xFD, 0x8D}));
    EXPECT_EQ(t.romNotice.text, u"Loaded 12 byte(s) into RAM (" + path.u16string() + u")");
    EXPECT_EQ(t.romNotice.colour, LightText);
    EXPECT_EQ(t.programSymbols.labels.at("START"), 0x0010);

    // The menu item does the same; a file whose bytes lie outside RAM still asks first.
    writeFile("cafe.asm", " ORG $2000\n NOP\n");
    handleCommand(t, CommandReload);
    EXPECT_TRUE(t.pendingRamLoad.sequential);
    EXPECT_EQ(ram(0, 1), Bytes{0x86}) << "the RAM as the trainer starts";
}

// Files a front end handed over as bytes: reloaded from the copy kept at their load, which the
// notice says, or read again by the front end, whose answer only counts while it is awaited.
TEST_F(RamFile, ReloadOfBytesTakesTheKeptCopyOrTheFrontEndsFreshBytes) {
    const std::u16string loaded = u"Loaded 12 byte(s) into RAM (cafe.asm)";
    loadDroppedRamBytes(t, u"cafe.asm", CafeSource);
    handleKey(t, Key::Enter, false);
    t.machine.write(0x10, 0x00);
    handleKey(t, Key::R, true);
    EXPECT_TRUE(effects.readAgainRequests.empty());
    EXPECT_EQ(ram(0x10, 1), Bytes{0xBD}) << "written again at once";
    EXPECT_EQ(t.romNotice.text,
              loaded + u" from the copy kept: load the file again for your changes");

    // A file the front end can read again, number 7: the source fails, is fixed, and Ctrl+R
    // asks the front end, whose fresh bytes are loaded at once.
    std::string misspelt = CafeSource;
    misspelt.replace(misspelt.find("OUTSTO\n        FCB"), 6, "outsto");
    effects.warnings.clear();
    loadDroppedRamBytes(t, u"cafe.asm", misspelt, 7);
    ASSERT_EQ(effects.warnings.size(), 1u);
    t.machine.write(0x10, 0x00);
    handleCommand(t, CommandReload);
    EXPECT_EQ(effects.readAgainRequests, std::vector<uint32_t>{7});
    EXPECT_EQ(effects.warnings.size(), 1u) << "nothing loaded before the answer";
    reloadRamBytes(t, 8, CafeSource);  // not the file asked for
    EXPECT_EQ(ram(0x10, 1), Bytes{0x00});
    reloadRamBytes(t, 7, CafeSource);
    EXPECT_EQ(ram(0x10, 1), Bytes{0xBD});
    EXPECT_FALSE(t.pendingRamLoad.active);
    EXPECT_EQ(t.romNotice.text, loaded);
    reloadRamBytes(t, 7, " ORG $10\n FCB 1\n");  // answered already
    EXPECT_EQ(ram(0x10, 1), Bytes{0xBD});

    // A file the front end cannot read any more: the warning says why, nothing else changes.
    handleKey(t, Key::R, true);
    reloadUnreadable(t, 7, "No such file or directory");
    EXPECT_EQ(effects.warnings.back(),
              u"Kobalux - Load RAM: Could not read cafe.asm: No such file or directory.");
    EXPECT_EQ(ram(0x10, 1), Bytes{0xBD});

    // An answer that comes after another RAM file was loaded is dropped.
    handleKey(t, Key::R, true);
    const auto path = writeFile("data.s19", testing::record(0x0040, {1, 2}));
    loadRamFileAt(t, path);
    handleKey(t, Key::Escape, false);
    reloadRamBytes(t, 7, CafeSource);
    EXPECT_FALSE(t.pendingRamLoad.active);
    EXPECT_EQ(effects.readAgainRequests.size(), 3u);
    handleKey(t, Key::R, true);
    EXPECT_EQ(effects.readAgainRequests.size(), 3u) << "a file with a path is read from there";
    EXPECT_EQ(ram(0x40, 2), (Bytes{1, 2}));
}

// A paste or a drop that fails says so over the board while the processor screen is hidden.
TEST_F(RamFile, QuietFailuresOfPasteAndDropShowOnTheBoard) {
    std::string many;
    for (int i = 0; i < 257; ++i) many += "00 ";
    struct Case {
        bool processorScreen;
        std::u16string clipboard;  // pasted when no file is given
        const char* file;
        std::u16string notice;
    };
    const std::u16string tooMany = u"Copy 256 or fewer bytes (SREC/HEX) to the clipboard";
    const Case cases[] = {
        {false, u"12 XY", nullptr, u"Clipboard does not contain parsable SREC/HEX data"},
        {false, std::u16string(many.begin(), many.end()), nullptr, tooMany},
        {false, u"", "many.txt", tooMany},
        {true, u"12 XY", nullptr, u""},  // the processor screen's status line says it
        {false, u"86 05", nullptr, u""},  // no failure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "paste");
        t.romNotice.text.clear();
        t.view.processorScreenShown = c.processorScreen;
        if (c.file) {
            handleFileDrop(t, writeFile(c.file, many), false);
        } else {
            effects.clipboard = c.clipboard;
            handleKey(t, Key::V, true);
        }
        EXPECT_EQ(t.romNotice.text, c.notice);
        if (!c.notice.empty()) {
            EXPECT_EQ(t.romNotice.colour, ErrorText);
        }
    }
}

}  // namespace
}  // namespace kobalux
