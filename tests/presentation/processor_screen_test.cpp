// The processor screen as text: the register and flag lines, the RAM dump with both label
// widths and the optional RAM, the selection columns, the status line and the buttons.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "board/machine.h"
#include "board/text_format.h"
#include "presentation/processor_screen.h"
#include "run/run_control.h"
#include "support/fake_effects.h"

namespace kobalux {
namespace {

// These tests build processor snapshots by hand, turn them into a panel through screenFor and
// compare the lines, colours, selection and buttons with literal expectations. The dump tests rely
// on numberedSnapshot, whose byte values reveal which address was drawn. The last test leaves the
// screen aside and checks how a snapshot is taken from a live machine. Now is the fixed clock
// handed to the screen, so a status line's expiry can be placed exactly on either side of it.
constexpr uint64_t Now = 50'000;

// RAM byte i holds i, optional RAM byte i holds 255 - i: every byte of a row differs.
ProcessorSnapshot numberedSnapshot(bool fitted) {
    // With fitted false the optional half keeps its default contents, and the flag tells the
    // screen to leave that half out.
    ProcessorSnapshot snapshot;
    snapshot.nextInstruction = u"LDA A #05";
    snapshot.optionalRamFitted = fitted;
    for (std::size_t i = 0; i < 256; ++i) {
        snapshot.ram[i] = static_cast<uint8_t>(i);
        if (fitted) snapshot.optionalRam[i] = static_cast<uint8_t>(255 - i);
    }
    return snapshot;
}

// Leaving out the status gives a default StatusLine, which adds no line to the panel. A default
// view shows no dump either, so such a panel ends after its first six lines.
ProcessorScreen screenFor(const ProcessorSnapshot& snapshot, ProcessorView view,
                          const StatusLine& status = {}) {
    return processorScreen(snapshot, view, status, Now);
}

TEST(ProcessorScreen, RegisterAndFlagLines) {
    ProcessorSnapshot snapshot;
    // The order is AccA, AccB, flags, IX, PC, SP, while the screen prints SP before PC. The flags
    // byte D5 is 1101 0101: its low six bits 01 0101 become H 0, I 1, N 0, Z 1, V 0, C 1, and the
    // top two bits are not shown.
    snapshot.registers = {0x3F, 0x00, 0xD5, 0x1234, 0xFC00, 0x00D2};
    snapshot.nextInstruction = u"LDA A #05";
    // Binding the reference to a member of the returned temporary keeps the whole ProcessorScreen
    // alive until the test ends.
    const auto& lines = screenFor(snapshot, {}).panel.lines;
    // Stops the test here if lines are missing, since the checks below index up to 4.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], textLine(u"Next instruction:   LDA A #05"));
    EXPECT_EQ(lines[1], textLine(u""));
    EXPECT_EQ(lines[2], textLine(u"AccA: 3f   AccB: 00   IX: 1234   SP: 00d2   PC: fc00"));
    EXPECT_EQ(lines[3], textLine(u"Flags       H   I   N   Z   V   C", DimText));
    EXPECT_EQ(lines[4], textLine(u"            0   1   0   1   0   1", FlagText));
}

TEST(ProcessorScreen, WithoutTheDump) {
    ProcessorSnapshot snapshot = numberedSnapshot(true);
    snapshot.running = true;
    // Address 0x10 is selected although the dump is hidden, so the check for no selection below
    // has something to suppress.
    const ProcessorScreen screen = screenFor(snapshot, {false, true, 0x10});
    const PanelRequest& panel = screen.panel;
    EXPECT_EQ(screen.ramDumpFirstLine, -1);
    // Next instruction, empty line, registers, flag names, flag values, empty line.
    ASSERT_EQ(panel.lines.size(), 6u);
    EXPECT_EQ(panel.lines[5], textLine(u""));
    EXPECT_FLOAT_EQ(panel.fontSize, 22.0f);
    EXPECT_EQ(panel.buttons, (std::vector<std::u16string>{u"F5 Pause", u"F6 Step", u"F2 Reset",
                                                          u"RAM: Off", u"Ctrl+V Paste", u"Close"}));
    EXPECT_EQ(panel.activeButtons, 0u);
    EXPECT_FALSE(panel.selection);
    EXPECT_FALSE(panel.allowGrow);
    EXPECT_FALSE(panel.centred);
    EXPECT_FALSE(panel.proportional);
    EXPECT_FLOAT_EQ(panel.anchorY, 0.5f);
}

TEST(ProcessorScreen, DumpWithTheOptionalRamAndFourDigitLabels) {
    const ProcessorScreen screen = screenFor(numberedSnapshot(true), {true, true, -1});
    const PanelRequest& panel = screen.panel;
    EXPECT_EQ(screen.ramDumpFirstLine, 6);
    ASSERT_EQ(panel.lines.size(), 23u);
    EXPECT_EQ(panel.lines[5],
              textLine(u"RAM 0x0000-0x01FF (click row / arrows: select, type 2 hex digits: "
                       u"write, Esc: cancel)",
                       DimText));
    // The last row pairs 00F0 with 01F0. Optional byte F0 holds 255 - 240 = 0F, so the right half
    // counts down to 00.
    EXPECT_EQ(panel.lines[21].text,
              u"00F0: F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF    "
              u"01F0: 0F 0E 0D 0C 0B 0A 09 08 07 06 05 04 03 02 01 00");
    EXPECT_EQ(panel.lines[21].colour, LightText);
    EXPECT_EQ(panel.lines[22], textLine(u""));
    EXPECT_FLOAT_EQ(panel.fontSize, 12.0f);
    EXPECT_TRUE(panel.allowGrow);
    EXPECT_EQ(panel.buttons[0], u"F5 Run");
    EXPECT_EQ(panel.buttons[3], u"RAM: On");
    // Bit n marks button n as active; bit 3 belongs to the RAM button at index 3.
    EXPECT_EQ(panel.activeButtons, 1u << 3);
}

TEST(ProcessorScreen, DumpRowsByLabelWidthAndOptionalRam) {
    struct Case {
        bool fitted;
        bool fourDigits;
        std::size_t length;
        std::u16string_view header;
        std::u16string_view firstRow;
        float fontSize;
    };
    // A row is the label, a colon and a space, then 16 digit pairs with 15 spaces between them, 47
    // characters. Four-digit labels give 6 + 47 = 53 and two-digit ones 4 + 47 = 51. With the
    // optional RAM two such halves stand 4 spaces apart: 53 + 4 + 53 = 110 and 51 + 4 + 51 = 106.
    // The font size follows the optional RAM, not the label width.
    const Case cases[] = {
        {false, true, 53,
         u"RAM  (click row / arrows: select, type 2 hex digits: write, Esc: cancel)",
         u"0000: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F", 18},
        {false, false, 51, u"", u"00: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F", 18},
        {true, true, 110, u"", u"", 12},
        {true, false, 106, u"",
         u"00: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F    "
         u"00: FF FE FD FC FB FA F9 F8 F7 F6 F5 F4 F3 F2 F1 F0",
         12},
    };
    for (const Case& c : cases) {
        const PanelRequest panel =
            screenFor(numberedSnapshot(c.fitted), {true, c.fourDigits, -1}).panel;
        // All 16 dump rows must be equally long, or the columns computed for the selection would
        // not fit every row.
        for (std::size_t line = 6; line < 22; ++line) {
            EXPECT_EQ(panel.lines[line].text.size(), c.length) << c.fitted << c.fourDigits;
        }
        if (!c.header.empty()) {
            EXPECT_EQ(panel.lines[5].text, c.header);
        }
        if (!c.firstRow.empty()) {
            EXPECT_EQ(panel.lines[6].text, c.firstRow);
        }
        EXPECT_FLOAT_EQ(panel.fontSize, c.fontSize);
    }
}

TEST(ProcessorScreen, SelectionColumns) {
    struct Case {
        int32_t address;
        bool fitted;
        bool fourDigits;
        PanelSelection expected;
    };
    const Case cases[] = {
        {0x1A7, true, true, {16, 84, 2}}, {0x1A7, true, false, {16, 80, 2}},
        {0x23, false, false, {8, 13, 2}}, {0x23, false, true, {8, 15, 2}},
        {0x00, false, true, {6, 6, 2}},   {0x1FF, true, true, {21, 108, 2}},
    };
    for (const Case& c : cases) {
        const auto selection =
            screenFor(numberedSnapshot(c.fitted), {true, c.fourDigits, c.address}).panel.selection;
        // The optional must hold a value before it is dereferenced below; the message names the
        // failing address.
        ASSERT_TRUE(selection) << c.address;
        EXPECT_EQ(*selection, c.expected) << c.address;
    }
}

// Whatever the address and layout, the selection covers the selected byte's two digits.
TEST(ProcessorScreen, SelectionCoversTheSelectedByte) {
    for (const bool fitted : {false, true}) {
        for (const bool fourDigits : {false, true}) {
            const ProcessorSnapshot snapshot = numberedSnapshot(fitted);
            // Without the optional RAM the dump ends at 0xFF, so higher addresses have no
            // selection to read.
            for (int32_t address = 0; address < (fitted ? 0x200 : 0x100); ++address) {
                const PanelRequest panel = screenFor(snapshot, {true, fourDigits, address}).panel;
                const PanelSelection s = *panel.selection;
                const uint8_t byte =
                    address < 0x100
                        ? snapshot.ram[static_cast<std::size_t>(address)]
                        : snapshot.optionalRam[static_cast<std::size_t>(address - 0x100)];
                // No two bytes in a row are equal, so a selection that is one byte off finds
                // different digits and fails.
                ASSERT_EQ(panel.lines[static_cast<std::size_t>(s.line)].text.substr(
                              static_cast<std::size_t>(s.start), 2),
                          hexText(byte, 2))
                    << address << fitted << fourDigits;
            }
        }
    }
}

TEST(ProcessorScreen, NoSelectionWithoutADumpByteToShow) {
    const ProcessorView views[] = {
        {false, true, 0x23},  // dump hidden
        {true, true, -1},     // nothing selected
        {true, true, 0x150},  // optional RAM not fitted: the dump has no such byte
    };
    // Each view fails for a reason of its own; the snapshot without optional RAM is what makes
    // 0x150 unreachable.
    for (const ProcessorView& view : views) {
        EXPECT_FALSE(screenFor(numberedSnapshot(false), view).panel.selection)
            << view.ramDumpShown << view.ramEntryAddress;
    }
}

TEST(ProcessorScreen, StatusLineUntilItExpires) {
    const ProcessorSnapshot snapshot = numberedSnapshot(false);
    // Expiring one tick after Now is the latest moment at which the line is still shown; an expiry
    // equal to Now, as below, already counts as over.
    const StatusLine status{u"RAM entry cancelled", ErrorText, Now + 1};
    const auto shown = screenFor(snapshot, {}, status).panel.lines;
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[6], textLine(u"RAM entry cancelled", AmberText));

    const StatusLine expired{u"RAM entry cancelled", LightText, Now};  // set 6 s ago
    const auto gone = screenFor(snapshot, {}, expired).panel.lines;
    ASSERT_EQ(gone.size(), 6u);
    EXPECT_EQ(gone.back(), textLine(u""));

    const auto withDump = screenFor(snapshot, {true, true, -1}, status).panel.lines;
    // The status line comes after the dump's closing empty line: 23 lines plus one.
    ASSERT_EQ(withDump.size(), 24u);
    EXPECT_EQ(withDump[23].text, u"RAM entry cancelled");
}

TEST(ProcessorSnapshot, CopiesTheMachineInOneHold) {
    testing::FakeEffects effects;
    Machine machine;
    RunControl run{machine, effects};
    // In the register order used above, PC is 0x0010 and SP 0x00F0. PC has to point at the bytes
    // stored next, because the snapshot disassembles the instruction found there.
    machine.cpu = {0x01, 0x02, 0xC0, 0x0304, 0x0010, 0x00F0};
    machine.ram[0x10] = 0xB7;  // STA A C110
    machine.ram[0x11] = 0xC1;
    machine.ram[0x12] = 0x10;
    // Written while the optional RAM is still disabled: the first snapshot must report 0 here, and
    // only the second, taken after enabling it, may show 0x55.
    machine.optionalRam[5] = 0x55;

    ProcessorSnapshot snapshot = takeProcessorSnapshot(run);
    EXPECT_EQ(snapshot.registers, machine.cpu);
    EXPECT_EQ(snapshot.nextInstruction, u"STA A C110");
    EXPECT_EQ(snapshot.ram, machine.ram);
    EXPECT_FALSE(snapshot.optionalRamFitted);
    EXPECT_EQ(snapshot.optionalRam[5], 0);
    EXPECT_FALSE(snapshot.running);

    machine.optionalRamEnabled = true;
    snapshot = takeProcessorSnapshot(run);
    EXPECT_TRUE(snapshot.optionalRamFitted);
    EXPECT_EQ(snapshot.optionalRam, machine.optionalRam);
    EXPECT_TRUE(machine.machineLock.try_lock());  // released again
    // The successful try_lock took the mutex, and destroying a mutex that is still locked is
    // undefined behaviour.
    machine.machineLock.unlock();
}

}  // namespace
}  // namespace kobalux
