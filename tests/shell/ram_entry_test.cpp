// Direct RAM entry: clicks on the dump through the recorded panel geometry, digits, limits.
#include <gtest/gtest.h>

#include <string>

#include "shell/ram_entry.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"

namespace kobalux {
namespace {

struct RamEntry : ::testing::Test {
    testing::FakeEffects effects;
    Trainer t{effects};

    // A dump laid out with its text at x 100, its first line at y 50, 20 px lines, 10 px cells.
    RamEntry() {
        t.view.ramDumpShown = true;
        t.frame.panel = {
            .valid = true, .textLeft = 100, .firstLineTop = 50, .lineHeight = 20, .charWidth = 10};
        t.frame.ramDumpFirstLine = 6;
    }

    // The client point in cell `column` of dump row `row`.
    bool clickCell(int row, int column) {
        return selectRamByClick(t, 100 + column * 10 + 5, 50 + (6 + row) * 20 + 5);
    }

    void type(std::u16string digits) {
        for (char16_t d : digits) typeRamDigit(t, d);
    }
};

TEST_F(RamEntry, ClicksSelectTheByteUnderThePointer) {
    struct Case {
        bool fourDigits, fitted;
        int row, column, address;
    };
    const Case cases[] = {
        {true, false, 3, 0, 0x30},  // the row's label: byte 0
        {true, false, 3, 6, 0x30},  // " 00" of byte 0
        {true, false, 3, 9, 0x31},
        {true, false, 3, 52, 0x3F},  // right of the last byte: byte 15
        {true, false, 3, 90, 0x3F},
        {false, false, 0, 4, 0x00},  // two-digit labels are 3 cells wide
        {false, false, 0, 7, 0x01},
        {true, true, 3, 66, 0x131},  // the optional RAM's column, four-digit labels
        {true, true, 3, 56, 0x3F},   // the gap between the two columns
        {false, true, 15, 106, 0x1FF},
        {true, false, 15, 50, 0xFF},
    };
    for (const Case& c : cases) {
        t.view.ramAddressFourDigits = c.fourDigits;
        t.machine.optionalRamEnabled = c.fitted;
        t.view.ramEntryHighNibble = 3;
        EXPECT_TRUE(clickCell(c.row, c.column)) << c.row << "," << c.column;
        EXPECT_EQ(t.view.ramEntryAddress, c.address) << c.row << "," << c.column;
        EXPECT_EQ(t.view.ramEntryHighNibble, -1);
    }
    EXPECT_EQ(t.processorStatus.text,
              u"RAM entry: 00FF selected (type 2 hex digits, Esc deselects)");
}

TEST_F(RamEntry, ClicksOffTheDumpSelectNothing) {
    t.view.ramEntryAddress = 0x12;
    EXPECT_FALSE(clickCell(16, 10));  // below the sixteenth row
    EXPECT_FALSE(clickCell(-1, 10));  // the header line above the dump
    t.frame.ramDumpFirstLine = -1;
    EXPECT_FALSE(clickCell(0, 10));
    t.frame.ramDumpFirstLine = 6;
    t.view.ramDumpShown = false;
    EXPECT_FALSE(clickCell(0, 10));
    t.view.ramDumpShown = true;
    t.frame.panel.valid = false;
    EXPECT_FALSE(clickCell(0, 10));
    EXPECT_EQ(t.view.ramEntryAddress, 0x12);
}

TEST_F(RamEntry, TwoDigitsWriteAndMoveOn) {
    t.view.ramEntryAddress = 0x10;
    type(u"4");
    EXPECT_EQ(t.processorStatus.text,
              u"RAM entry: 0010 = 4_ (type one more hex digit, Esc cancels)");
    EXPECT_EQ(t.machine.ram[0x10], 0x00);
    type(u"2");
    EXPECT_EQ(t.machine.ram[0x10], 0x42);
    EXPECT_EQ(t.view.ramEntryAddress, 0x11);
    EXPECT_EQ(t.processorStatus.text, u"Wrote 42 to RAM 0010 (now: 0011)");
    type(u"AB");
    EXPECT_EQ(t.machine.ram[0x11], 0xAB);

    struct Edge {
        bool fitted;
        int from, next;
        const char16_t* status;
    };
    const Edge edges[] = {
        {false, 0xFF, 0xFF, u"Wrote 42 to RAM 00FF (now: 00FF)"},
        {true, 0xFF, 0x100, u"Wrote 42 to RAM 00FF (now: 0100)"},
        {true, 0x1FF, 0x1FF, u"Wrote 42 to RAM 01FF (now: 01FF)"},
    };
    for (const Edge& e : edges) {
        t.machine.optionalRamEnabled = e.fitted;
        t.view.ramEntryAddress = e.from;
        type(u"42");
        EXPECT_EQ(t.view.ramEntryAddress, e.next);
        EXPECT_EQ(t.processorStatus.text, e.status);
    }
    EXPECT_EQ(t.machine.optionalRam[0xFF], 0x42);
}

TEST_F(RamEntry, ADigitThenEscOrAnArrowWritesNothing) {
    t.view.ramEntryAddress = 0x20;
    type(u"7");
    cancelRamEntry(t);
    EXPECT_EQ(t.view.ramEntryAddress, -1);
    EXPECT_EQ(t.view.ramEntryHighNibble, -1);
    EXPECT_EQ(t.processorStatus.text, u"RAM entry cancelled");
    t.view.ramEntryAddress = 0x20;
    type(u"7");
    moveRamSelection(t, 1);
    type(u"1");
    EXPECT_EQ(t.machine.ram[0x20], 0x00);
    EXPECT_EQ(t.view.ramEntryHighNibble, 1);
}

}  // namespace
}  // namespace kobalux
