// ROM loading, the RAM load plan, its execution, hex bytes at 0000 and the clipboard paste,
// on a real machine and run control with a fake outside world.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "board/machine.h"
#include "board/status_line.h"
#include "loading/file_bytes.h"
#include "loading/ram_load_plan.h"
#include "loading/rom_image.h"
#include "run/run_control.h"
#include "support/load_records.h"
#include "support/srecord_text.h"
#include "support/temp_dir.h"

namespace kobalux {
namespace {

using Bytes = std::vector<uint8_t>;

using testing::record;

// count bytes i * 3 + 1 at address, as one block per 16.
LoadedImage blocksAt(uint32_t address, std::size_t count) {
    LoadedImage image;
    // A count that is no multiple of 16 leaves a shorter last block: 257 bytes make 17 blocks, the
    // last with one byte.
    for (std::size_t i = 0; i < count; i += 16) {
        LoadedBlock block{static_cast<uint16_t>(address + i), {}};
        for (std::size_t j = i; j < std::min(count, i + 16); ++j) {
            // The value wraps at 256, so j = 85 is stored as 0. As 3 is odd, values repeat only
            // after 256 bytes.
            block.bytes.push_back(static_cast<uint8_t>(j * 3 + 1));
        }
        image.push_back(block);
    }
    return image;
}

// Keeps the blocks in file order, a's first. The order matters, because a later block wins where
// two overlap.
LoadedImage operator+(LoadedImage a, const LoadedImage& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tests' common ground: files in a temporary directory, and the records a load works on. The
// ROM starts filled with 0xEE, so a load that wrongly replaces it shows up in a comparison.
struct Loaders : testing::TempDirTest, testing::LoadRecords {
    Loaders() { machine.rom.assign(1024, 0xEE); }

    // Everything a failed load must leave alone.
    struct Snapshot {
        std::vector<uint8_t> rom;
        std::array<uint8_t, 256> ram, optionalRam;
        bool optionalRamEnabled;
        CpuRegisters cpu;
        bool powerOn, running;
        std::u16string processorStatus;
        // Two fields stand for the whole pending plan, so a change in its runs alone would not be
        // noticed.
        bool planActive;
        uint64_t planTotal;
        // Compares every field, so a new one is covered at once, but snapshot() fills the fields
        // by position and must keep the same order.
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    Snapshot snapshot() {
        // Held during the whole copy, so that memory and registers belong to the same moment.
        std::lock_guard<std::mutex> hold(machine.machineLock);
        return {machine.rom, machine.ram,    machine.optionalRam, machine.optionalRamEnabled,
                machine.cpu, run.powerOn,    run.running.load(),  processorStatus.text,
                plan.active, plan.totalBytes};
    }
};

TEST_F(Loaders, RomLoadResetsLeavesTheTrainerOffAndSaysSoTwice) {
    // Register, power and step flag get values other than their expected defaults first, so that
    // the checks show what the load resets and what it keeps: A stays 0x12.
    machine.cpu.a = 0x12;
    run.powerOn = true;
    run.steppedWhileOff = true;
    std::string image(1024, '\x01');
    // A 1024-byte image ends at FFFF, so its last two bytes lie at FFFE and FFFF, the processor's
    // reset vector, high byte first. The reset therefore puts FC40 into the program counter.
    image[1022] = '\xFC';
    image[1023] = '\x40';
    const auto path = writeFile("image.bin", image);
    EXPECT_TRUE(loadRom(loads, path));
    EXPECT_EQ(machine.rom.size(), 1024u);
    EXPECT_EQ(machine.cpu.pc, 0xFC40);
    EXPECT_EQ(machine.cpu.a, 0x12);
    EXPECT_FALSE(run.powerOn);
    EXPECT_FALSE(run.steppedWhileOff);
    const std::u16string message =
        u"ROM loaded: 1024 byte(s) at FC00-FFFF; reset. Press the power button to run.";
    EXPECT_EQ(romNotice.text, message);
    EXPECT_EQ(romNotice.colour, LightText);
    EXPECT_EQ(processorStatus.text, message);
    // The notice ends 6000 after the load by the fake clock, which makes the time exact here.
    EXPECT_EQ(romNotice.expiresAt, effects.now + 6000);
    EXPECT_TRUE(effects.sounds.empty());
}

// A file that cannot be read is named with the reason; one whose content is no ROM image keeps
// the content message. Either way only the red notice changes.
TEST_F(Loaders, AFailedRomLoadChangesNothingButTheRedNotice) {
    ::mkfifo((dir / "fifo.rom").c_str(), 0600);  // would block for ever if it were opened
    // A pending plan and an earlier status text are set up so that a failed load that cleared
    // either would change the snapshot.
    plan.active = true;
    plan.totalBytes = 7;
    setStatus(processorStatus, effects, u"earlier");
    constexpr std::u16string_view Content = u"";
    struct Case {
        std::filesystem::path path;
        std::u16string_view reason;  // Content: the content message
    };
    // The file's extension decides how excess size is reported: huge.bin gets the content message,
    // since a binary image may have 4096 bytes at most, while huge.s19 is named with the 16 MiB
    // limit. over.bin is one byte too long.
    const Case cases[] = {
        {writeFile("empty.bin", ""), Content},
        {writeFile("over.bin", std::string(4097, '\0')), Content},
        {writeSparseFile("huge.bin", 3ull << 30), Content},  // no 1-4096 byte image either
        {writeFile("intel.hex", ":0300000002000FF9\n:00000001FF\n"), Content},
        {dir / "missing.bin", u"No such file or directory"},
        {dir / "missing.s19", u"No such file or directory"},
        {dir, u"Is a directory"},
        {dir / "fifo.rom", u"Not a regular file"},
        {"/dev/zero", u"Not a regular file"},
        {writeSparseFile("huge.s19", 17u << 20), u"Larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Snapshot before = snapshot();
        EXPECT_FALSE(loadRom(loads, c.path));
        EXPECT_EQ(snapshot(), before);
        const std::u16string name = pathText(c.path);
        EXPECT_EQ(romNotice.text,
                  c.reason == Content
                      ? u"Could not load ROM from " + name +
                            u": expected SREC, hex-byte text or a 1-4096 byte binary image."
                      : u"Could not read " + name + u": " + std::u16string(c.reason) + u".");
        EXPECT_EQ(romNotice.colour, ErrorText);
    }
}

// Data that touches the RAM at 0000-01FF keeps its addresses and loses what lies outside. Data
// wholly outside is offered from 0000 on in sequence if it has 256 bytes or fewer, and is too
// large from 257.
TEST_F(Loaders, PlansFollowTheDataAndTheRam) {
    struct Case {
        const char* what;
        LoadedImage image;
        bool optionalRamOn;
        // Each run has its first and last address, both inclusive, its byte count and a flag. In
        // these cases the flag follows the start of the run: 00F8-0107 has false although it ends
        // in the optional RAM.
        std::vector<RamRun> runs;
        // Both count different addresses. Blocks at 1000-100F and 1008-1017 overlap by 8, so 24
        // bytes are outside, not 32. Bytes that would pass FFFF also count as outside and do not
        // come round to 0000. A sequential plan counts the same 256 bytes in both.
        uint64_t total, outside;
        // Fitting the optional RAM is planned just when a run reaches 0100 or above and it is not
        // fitted yet. The warning stays off for a run that ends at 00BF and is on for those that
        // reach 00CF or beyond.
        bool tooLarge, sequential, enableOptionalRam, osAreaWarning;
    };
    // clang-format off
    const Case cases[] = {
        {"two runs", blocksAt(0x0000, 16) + blocksAt(0x0020, 16), false,
         {{0x0000, 0x000F, 16, false}, {0x0020, 0x002F, 16, false}}, 32, 0, false, false, false, false},
        // An address covered twice is written once, and is one byte in the count.
        {"overlap", blocksAt(0x0010, 4) + blocksAt(0x0010, 4) + blocksAt(0x0012, 4), false,
         {{0x0010, 0x0015, 6, false}}, 6, 0, false, false, false, false},
        {"overlap outside", blocksAt(0x0000, 4) + blocksAt(0x1000, 16) + blocksAt(0x1008, 16),
         false, {{0x0000, 0x0003, 4, false}}, 4, 24, false, false, false, false},
        {"optional RAM absent", blocksAt(0x0100, 16), false,
         {{0x0100, 0x010F, 16, true}}, 16, 0, false, false, true, false},
        {"optional RAM fitted", blocksAt(0x0100, 16), true,
         {{0x0100, 0x010F, 16, true}}, 16, 0, false, false, false, false},
        {"into the monitor area", blocksAt(0x0080, 0x50), false,
         {{0x0080, 0x00CF, 0x50, false}}, 0x50, 0, false, false, false, true},
        {"below the monitor area", blocksAt(0x0000, 0xC0), false,
         {{0x0000, 0x00BF, 0xC0, false}}, 0xC0, 0, false, false, false, false},
        {"bytes outside", blocksAt(0x0000, 16) + blocksAt(0x1000, 16), false,
         {{0x0000, 0x000F, 16, false}}, 16, 16, false, false, false, false},
        {"no wrap past FFFF", blocksAt(0x0000, 16) + blocksAt(0xFFF8, 16), false,
         {{0x0000, 0x000F, 16, false}}, 16, 16, false, false, false, false},
        {"sequential 256", blocksAt(0x1000, 256), false,
         {{0x0000, 0x00FF, 256, false}}, 256, 256, false, true, false, true},
        {"too large", blocksAt(0x1000, 257), false, {}, 257, 0, true, false, false, false},
        {"straddles into 0100", blocksAt(0x00F8, 16), false,
         {{0x00F8, 0x0107, 16, false}}, 16, 0, false, false, true, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty plan, and the optional RAM is set before planning because
        // the plan depends on it.
        plan = RamLoadPlan{};
        machine.optionalRamEnabled = c.optionalRamOn;
        planRamLoad(loads, c.image, u"prog.s19");
        // Holds for the image that is too large as well: its plan stays pending, without blocks,
        // until it is cancelled.
        EXPECT_TRUE(plan.active);
        EXPECT_EQ(plan.runs, c.runs);
        EXPECT_EQ(plan.totalBytes, c.total);
        EXPECT_EQ(plan.outsideCount, c.outside);
        EXPECT_EQ(plan.tooLarge, c.tooLarge);
        EXPECT_EQ(plan.sequential, c.sequential);
        EXPECT_EQ(plan.enableOptionalRam, c.enableOptionalRam);
        EXPECT_EQ(plan.osAreaWarning, c.osAreaWarning);
        EXPECT_EQ(plan.sourceName, u"prog.s19");
        EXPECT_EQ(plan.blocks.empty(), c.tooLarge);
        // The preview marks exactly the addresses the load writes.
        std::size_t marked = 0;
        // Each true adds 1, so this counts the marked addresses.
        for (bool m : plan.previewMap) marked += m;
        uint64_t inRuns = 0;
        // The last address belongs to the run, hence the 1: 0000 to 000F makes 16.
        for (const RamRun& r : c.runs) inRuns += r.last - r.first + 1u;
        EXPECT_EQ(marked, inRuns);
    }
}

TEST_F(Loaders, ExecutingWritesThePlanAndPausesTheProcessor) {
    machine.rom.assign(1024, 0x01);  // NOP everywhere: a processor that runs harmlessly
    // The reset vector points to FC00, the first byte of this ROM.
    machine.rom[1022] = 0xFC;
    machine.rom[1023] = 0x00;
    // Started before the load, so that finding the processor stopped afterwards shows that the
    // load paused it. The power stays on.
    togglePowerOrRun(run, false);
    // The later block wins where two overlap; bytes at 0200 and above are not written.
    planRamLoad(loads, {{0x0010, {1, 2, 3, 4}}, {0x0012, {9, 9}}, {0x01FF, {7, 8}}}, u"p.s19");
    // Five bytes are written: four at 0010-0013, two of which the second block replaces, and one
    // at 01FF. The 8 would go to 0200 and is dropped.
    executeRamLoad(loads);
    EXPECT_FALSE(run.running);
    EXPECT_TRUE(run.powerOn);
    EXPECT_EQ(Bytes(machine.ram.begin() + 0x10, machine.ram.begin() + 0x14), (Bytes{1, 2, 9, 9}));
    EXPECT_TRUE(machine.optionalRamEnabled);  // fitted first for the byte at 01FF
    // The optional RAM begins at 0100, so address 01FF is its index FF.
    EXPECT_EQ(machine.optionalRam[0xFF], 7);
    // The load turned the optional RAM on without a menu command, so it has to pass the new check
    // mark on itself.
    EXPECT_EQ(effects.menuChecks, (std::vector<std::pair<int, bool>>{{203, true}}));
    EXPECT_EQ(processorStatus.text, u"Loaded 5 byte(s) into RAM (p.s19)");
    EXPECT_FALSE(plan.active);
    EXPECT_TRUE(plan.runs.empty());

    // The sequential offer writes the bytes from 0000 on in file order.
    planRamLoad(loads, {{0x2000, {0xAA, 0xBB}}, {0x1000, {0xCC}}}, u"far.s19");
    executeRamLoad(loads);
    // The block for 2000 stands first in the file and is written first. Sorting by address would
    // have put CC at 0000.
    EXPECT_EQ(Bytes(machine.ram.begin(), machine.ram.begin() + 3), (Bytes{0xAA, 0xBB, 0xCC}));
}

TEST_F(Loaders, CancellingDropsThePlanAndTooLargeCanOnlyBeCancelled) {
    executeRamLoad(loads);  // nothing pending: nothing happens
    cancelRamLoad(loads);
    EXPECT_TRUE(processorStatus.text.empty());
    // All 300 bytes lie outside the RAM and are more than the 256 that could go in sequence.
    planRamLoad(loads, blocksAt(0x1000, 300), u"big.s19");
    ASSERT_TRUE(plan.tooLarge);
    const Snapshot before = snapshot();
    cancelRamLoad(loads);
    EXPECT_FALSE(plan.active);
    EXPECT_EQ(processorStatus.text, u"RAM load cancelled");
    EXPECT_EQ(machine.ram, before.ram);
    // An image without data leaves just a status text and no plan, so there is nothing to confirm
    // or cancel.
    planRamLoad(loads, {}, u"empty.s19");
    EXPECT_EQ(processorStatus.text, u"No data in empty.s19");
    EXPECT_FALSE(plan.active);
}

// Hex bytes are written without a plan to confirm. The cases build on each other: the full paste
// of 256 bytes fills RAM with 0x22, and the refused ones after it must leave those bytes there.
// One bad word refuses the whole text, so in "12 34 XY" the 12 is not written either.
TEST_F(Loaders, HexBytesAndThePasteWriteAtZeroAtOnce) {
    struct Case {
        std::u16string clipboard;
        std::u16string status;
        Bytes ramStart;
    };
    std::u16string many;
    // One byte more than a paste may have; the 256 below just fit into 0000-00FF.
    for (int i = 0; i < 257; ++i) many += u"11 ";
    std::u16string all;
    for (int i = 0; i < 256; ++i) all += u"22 ";
    const Case cases[] = {
        {u"86 05 20 FE", u"Pasted 4 byte(s) into RAM 0000-0003", {0x86, 0x05, 0x20, 0xFE}},
        {all, u"Pasted 256 byte(s) into RAM 0000-00FF", {0x22, 0x22}},
        {many, u"Copy 256 or fewer bytes (SREC/HEX) to the clipboard", {0x22, 0x22}},
        {u"", u"Clipboard does not contain parsable SREC/HEX data", {0x22, 0x22}},
        {u"12 34 XY", u"Clipboard does not contain parsable SREC/HEX data", {0x22, 0x22}},
    };
    for (const Case& c : cases) {
        effects.clipboard = c.clipboard;
        pasteClipboard(loads);
        EXPECT_EQ(processorStatus.text, c.status);
        EXPECT_EQ(Bytes(machine.ram.begin(), machine.ram.begin() + c.ramStart.size()), c.ramStart);
        EXPECT_FALSE(plan.active);
    }
    // S-records on the clipboard are planned, not written, and replace a pending plan.
    planRamLoad(loads, blocksAt(0x0040, 4), u"file.s19");
    // S-record text for 32 bytes at 0000. The new total of 32 instead of 4 shows that the file's
    // plan is gone, and the 0x22 still at 0000 that nothing was written.
    effects.clipboard = decodeLatin1(record(0x0000, Bytes(32, 0x5A)));
    pasteClipboard(loads);
    EXPECT_EQ(plan.sourceName, u"the clipboard");
    EXPECT_EQ(plan.totalBytes, 32u);
    EXPECT_EQ(machine.ram[0], 0x22);
}

// When the clipboard's text is not there at once, pasteClipboard changes neither RAM nor status,
// and pasteText finishes the job with the text it is given.
TEST_F(Loaders, AClipboardReadLaterIsPastedWhenItArrives) {
    effects.clipboardLater = true;
    effects.clipboard = u"86 05";
    const auto before = machine.ram;
    pasteClipboard(loads);
    EXPECT_TRUE(processorStatus.text.empty());
    EXPECT_EQ(machine.ram, before);
    // Differs from the fake clipboard's 05 on purpose: the 07 found in RAM must come from this
    // argument.
    pasteText(loads, u"86 07");
    EXPECT_EQ(processorStatus.text, u"Pasted 2 byte(s) into RAM 0000-0001");
    EXPECT_EQ(machine.ram[1], 0x07);
}

// The content decides what happens: S-records wait as a plan until executeRamLoad, and hex bytes
// go to 0000 at once. Everything else gives one warning and changes nothing.
TEST_F(Loaders, RamFilesPlanSRecordsWriteHexBytesAndWarnOtherwise) {
    const std::filesystem::path prog =
        writeFile("prog.s19", record(0x0000, Bytes(16, 1)) + record(0x0020, Bytes(16, 2)));
    EXPECT_EQ(loadRamPath(loads, prog), RamTextOutcome::Planned);
    EXPECT_TRUE(plan.active);
    EXPECT_EQ(plan.totalBytes, 32u);
    executeRamLoad(loads);
    EXPECT_EQ(processorStatus.text, u"Loaded 32 byte(s) into RAM (" + pathText(prog) + u")");

    // Hex bytes from a file take the same way as pasted ones, down to the status text.
    EXPECT_EQ(loadRamPath(loads, writeFile("two.txt", "86 01")), RamTextOutcome::Written);
    EXPECT_EQ(processorStatus.text, u"Pasted 2 byte(s) into RAM 0000-0001");

    // Taken once for all cases, because none of them may change anything. It includes the status
    // text, so a failure must show in the warning alone.
    const Snapshot before = snapshot();
    ::mkfifo((dir / "fifo.s19").c_str(), 0600);
    const std::u16string parseFailure = u"Could not parse the file as SREC or hex-byte text.";
    struct Case {
        std::filesystem::path path;
        RamTextOutcome outcome;
        std::u16string warning;
    };
    // Builds a case for a file that could not be read; its warning names the path and the reason,
    // unlike the message for text that was read but not understood.
    const auto unread = [](const std::filesystem::path& path, std::u16string_view reason) {
        return Case{path, RamTextOutcome::Unreadable,
                    u"Could not read " + pathText(path) + u": " + std::u16string(reason) + u"."};
    };
    const Case cases[] = {
        {writeFile("intel.hex", ":0300000002000FF9\n:00000001FF\n"), RamTextOutcome::NotParsed,
         parseFailure},
        {writeFile("empty.s19", ""), RamTextOutcome::NotParsed, parseFailure},
        unread(dir / "missing.s19", u"No such file or directory"),
        unread(dir, u"Is a directory"),
        unread(dir / "fifo.s19", u"Not a regular file"),
        unread("/dev/zero", u"Not a regular file"),
        unread(writeSparseFile("big.s19", 17u << 20), u"Larger than 16 MiB"),
        unread(writeSparseFile("huge.s19", 3ull << 30), u"Larger than 16 MiB"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Emptied for each case, so that the comparison below also proves there was exactly one
        // warning.
        effects.warnings.clear();
        EXPECT_EQ(loadRamPath(loads, c.path), c.outcome);
        EXPECT_EQ(effects.warnings,
                  std::vector<std::u16string>{u"Kobalux - Load RAM: " + c.warning});
        EXPECT_EQ(snapshot(), before);
    }
}

}  // namespace
}  // namespace kobalux
