// Dropped files: which loader each one reaches, by its name and the Shift key, and that the
// loader then does exactly what its File menu command does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/file_drop.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"
#include "support/srecord_text.h"
#include "support/temp_dir.h"

namespace kobalux {
namespace {

using Bytes = std::vector<uint8_t>;

struct FileDrop : testing::TempDirTest {
    testing::FakeEffects effects;
    Trainer t{effects};
    ~FileDrop() override { stopEmulation(t.run); }
};

TEST_F(FileDrop, TheNameAndShiftChooseTheLoader) {
    struct Case {
        const char* path;
        bool shift;
        DropTarget target;
    };
    const Case cases[] = {
        {"prog.s19", false, DropTarget::Ram},        {"prog.txt", false, DropTarget::Ram},
        {"prog.hex", false, DropTarget::Ram},        {"noextension", false, DropTarget::Ram},
        {"monitor.bin", false, DropTarget::Rom},     {"MONITOR.ROM", false, DropTarget::Rom},
        {"prog.s19", true, DropTarget::Rom},         {"dir.bin/prog.s19", false, DropTarget::Ram},
        {"monitor.bin.txt", false, DropTarget::Ram},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dropTarget(c.path, c.shift), c.target) << c.path << " shift " << c.shift;
    }
}

TEST_F(FileDrop, EachFileGoesThroughItsMenuCommandsLoader) {
    const std::vector<uint8_t> monitor = t.machine.rom;
    const std::string twoRuns =
        testing::record(0x0000, Bytes(16, 0x11)) + testing::record(0x0020, Bytes(16, 0x22));

    // S-records: planned and shown, nothing written before Enter.
    handleFileDrop(t, writeFile("prog.s19", twoRuns), false);
    EXPECT_TRUE(t.pendingRamLoad.active);
    EXPECT_EQ(t.pendingRamLoad.totalBytes, 32u);
    EXPECT_EQ(t.pendingRamLoad.sourceName, (dir / "prog.s19").u16string());
    EXPECT_EQ(t.machine.ram[0x20], 0x00);
    EXPECT_EQ(t.machine.rom, monitor);

    // Hex-byte text: at 0000 at once; the pending plan stays as it was.
    handleFileDrop(t, writeFile("bytes.txt", "86 01 3F\n"), false);
    EXPECT_EQ((Bytes{t.machine.ram[0], t.machine.ram[1], t.machine.ram[2]}),
              (Bytes{0x86, 1, 0x3F}));
    EXPECT_EQ(t.processorStatus.text, u"Pasted 3 byte(s) into RAM 0000-0002");
    EXPECT_TRUE(t.pendingRamLoad.active);

    // Neither: the RAM loader's warning box, and nothing else changes.
    handleFileDrop(t, writeFile("notes.txt", "hello\n"), false);
    EXPECT_EQ(effects.warnings, std::vector<std::u16string>{
                                    u"Kobalux - Load RAM: Could not parse the file as SREC or "
                                    u"hex-byte text."});
    EXPECT_EQ(t.machine.rom, monitor);

    // A binary image replaces the ROM, and so do S-records dropped with Shift held.
    handleFileDrop(t, writeFile("tiny.ROM", std::string("\x01\x02\x03\x04", 4)), false);
    EXPECT_EQ(t.machine.rom, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(t.romNotice.text.substr(0, 11), u"ROM loaded:");
    handleFileDrop(t, writeFile("rom.s19", testing::record(0xFFFC, {0xAA, 0xBB})), true);
    EXPECT_EQ(t.machine.rom, (Bytes{0xAA, 0xBB}));
    EXPECT_EQ(t.pendingRamLoad.totalBytes, 32u) << "the plan is still the first file's";
    EXPECT_EQ(effects.warnings.size(), 1u);
}

TEST_F(FileDrop, BytesHeldByTheFrontEndGoTheSameWay) {
    // A browser hands over a name and the bytes; no file is read.
    handleDroppedBytes(t, u"prog.s19", testing::record(0x0040, Bytes(8, 0x33)), false);
    EXPECT_TRUE(t.pendingRamLoad.active);
    EXPECT_EQ(t.pendingRamLoad.sourceName, u"prog.s19");

    handleDroppedBytes(t, u"notes.txt", "hello\n", false);
    EXPECT_EQ(effects.warnings.size(), 1u);

    // A source is assembled, its errors named by the file.
    handleDroppedBytes(t, u"prog.asm", " ORG $50\n LDAA #1\n", false);
    EXPECT_EQ(t.pendingRamLoad.sourceName, u"prog.asm");
    EXPECT_EQ(t.pendingRamLoad.runs.at(0).first, 0x0050);
    handleDroppedBytes(t, u"bad.asm", " FROB\n", false);
    EXPECT_EQ(effects.warnings.back(), u"Kobalux - Load RAM: bad.asm:1: unknown mnemonic 'FROB'");

    handleDroppedBytes(t, u"tiny.bin", std::string("\x7E\xFC\x00", 3), false);
    EXPECT_EQ(t.machine.rom, (Bytes{0x7E, 0xFC, 0x00}));
    handleDroppedBytes(t, u"empty.rom", "", false);
    EXPECT_EQ(t.romNotice.text.substr(0, 33), u"Could not load ROM from empty.rom");
    EXPECT_EQ(t.machine.rom, (Bytes{0x7E, 0xFC, 0x00}));

    // One the front end could not read at all is refused by its loader, as one from disk is.
    const bool planned = t.pendingRamLoad.active;
    refuseUnreadableFile(t, FileKind::Ram, u"lessons", "Is a directory");
    EXPECT_EQ(effects.warnings.back(), u"Kobalux - Load RAM: Could not read lessons: Is a directory.");
    refuseUnreadableFile(t, FileKind::Rom, u"mon.bin", "Permission denied");
    EXPECT_EQ(t.romNotice.text, u"Could not read mon.bin: Permission denied.");
    EXPECT_EQ(t.machine.rom, (Bytes{0x7E, 0xFC, 0x00}));
    EXPECT_EQ(t.pendingRamLoad.active, planned);
}

}  // namespace
}  // namespace kobalux
