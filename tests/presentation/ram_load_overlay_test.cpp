// The RAM load overlay's lines, colours and buttons for plans made by the real planner: the
// three headings, run lines with the optional-RAM note, the outside count, the monitor-area
// warning and the preview grid.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "board/text_format.h"
#include "presentation/ram_load_overlay.h"
#include "support/load_records.h"

namespace kobalux {
namespace {

using Texts = std::vector<std::u16string>;

// Each test describes a load as address and count pairs, lets the planner turn it into a plan, and
// checks the panel drawn from that plan alone. The machine, the loads and the plan come from the
// LoadRecords base. GoogleTest builds a new fixture for every test, so optional RAM fitted in one
// does not carry over to the next.
struct RamLoadOverlay : ::testing::Test, testing::LoadRecords {
    // The overlay for count bytes at each address, planned from "prog.s19".
    PanelRequest overlayFor(std::vector<std::pair<uint32_t, std::size_t>> blocks) {
        LoadedImage image;
        for (const auto& [address, count] : blocks) {
            // The value 0xA5 is arbitrary to the overlay, which marks only which addresses are
            // written.
            image.push_back({static_cast<uint16_t>(address), std::vector<uint8_t>(count, 0xA5)});
        }
        planRamLoad(loads, image, u"prog.s19");
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // panel, so a failure is recorded and the test goes on.
        EXPECT_TRUE(plan.active);
        return ramLoadOverlay(plan);
    }
    void fitOptionalRam() {
        // The hold ends with this method, before a test goes on to plan its load.
        std::lock_guard<std::mutex> hold(machine.machineLock);
        machine.optionalRamEnabled = true;
    }
};

Texts texts(const PanelRequest& panel) {
    Texts t;
    for (const PanelLine& line : panel.lines) t.push_back(line.text);
    return t;
}

// Only the first of the three warning lines starts with this word, which is enough to detect the
// block.
bool hasWarning(const PanelRequest& panel) {
    for (const PanelLine& line : panel.lines) {
        if (line.text.starts_with(u"WARNING")) return true;
    }
    return false;
}

constexpr std::size_t PreviewRows = 16;

TEST_F(RamLoadOverlay, NormalLoadReadsAsAWhole) {
    const PanelRequest panel = overlayFor({{0x0000, 48}});
    Texts expected = {u"Load 48 byte(s) from prog.s19:", u"  0000 - 002F: 48 byte(s)", u"",
                      u"Preview (X = overwritten, . = untouched):"};
    // 48 bytes fill exactly three rows of 16, so rows 0 to 2 are all X and the others all dots.
    // Comparing the whole list also proves that no right half or extra line appears.
    for (int r = 0; r < 16; ++r) {
        expected.push_back(hexText(static_cast<uint32_t>(r * 16), 4) + u": " +
                           std::u16string(16, r < 3 ? u'X' : u'.'));
    }
    EXPECT_EQ(texts(panel), expected);
    // Heading, run, empty line, title, the three rows with data, then the first untouched row.
    const Colour colours[] = {LightText, DimText,   LightText, DimText,
                              AmberText, AmberText, AmberText, DimText};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(panel.lines[i].colour, colours[i]) << i;
    EXPECT_EQ(panel.lines.back().colour, DimText);
    EXPECT_EQ(panel.buttons, (Texts{u"Load (Enter)", u"Cancel (Esc)"}));
    // Bit 0 marks the first button, Load, as the active one.
    EXPECT_EQ(panel.activeButtons, 1u);
    EXPECT_FLOAT_EQ(panel.fontSize, 16.0f);
    EXPECT_TRUE(panel.centred);
    EXPECT_FALSE(panel.proportional);
    EXPECT_FALSE(panel.allowGrow);
    EXPECT_FALSE(panel.selection);
    EXPECT_FLOAT_EQ(panel.anchorY, 0.5f);
}

TEST_F(RamLoadOverlay, DataInTheOptionalRamWhileItIsAbsent) {
    const PanelRequest panel = overlayFor({{0x0100, 8}});
    EXPECT_EQ(panel.lines[1].text, u"  0100 - 0107: 8 byte(s)   (Optional RAM will be enabled)");
    ASSERT_EQ(panel.lines.size(), 2 + 2 + PreviewRows);
    const PanelLine& row0 = panel.lines[4];
    EXPECT_EQ(row0.text, u"0000: ................    XXXXXXXX........");
    EXPECT_EQ(row0.colour, AmberText);
    for (std::size_t r = 1; r < PreviewRows; ++r) {
        const PanelLine& row = panel.lines[4 + r];
        // Label of 6, 16 marks, a gap of 4 and 16 more marks: the right half has no label of its
        // own, unlike the RAM dump of the processor screen.
        EXPECT_EQ(row.text.size(), 6u + 16 + 4 + 16) << r;
        EXPECT_EQ(row.colour, DimText) << r;
    }
}

TEST_F(RamLoadOverlay, DataInTheOptionalRamWhileItIsFitted) {
    // This has to come before overlayFor, because the overlay sees only the plan and the plan
    // reflects the machine at planning time.
    fitOptionalRam();
    const PanelRequest panel = overlayFor({{0x0100, 8}});
    EXPECT_EQ(panel.lines[1].text, u"  0100 - 0107: 8 byte(s)");
}

TEST_F(RamLoadOverlay, RunIntoTheOptionalRamFromBelowGetsTheNote) {
    // The 16 bytes straddle the boundary: 00F8 to 00FF end the left half of the last row, and 0100
    // to 0107 begin the right half of the first.
    const PanelRequest panel = overlayFor({{0x00F8, 16}});
    EXPECT_EQ(panel.lines[1].text, u"  00F8 - 0107: 16 byte(s)   (Optional RAM will be enabled)");
    // After the run line: the three warning lines, the empty line and the preview title.
    EXPECT_EQ(panel.lines[7].text, u"0000: ................    XXXXXXXX........");
    EXPECT_EQ(panel.lines[7 + 15].text, u"00F0: ........XXXXXXXX    ................");
}

TEST_F(RamLoadOverlay, MonitorAreaWarningFromC0On) {
    // C0 bytes from address 0 end at 00BF, just below the monitor area. One more byte reaches 00C0
    // and brings up the warning.
    EXPECT_FALSE(hasWarning(overlayFor({{0x0000, 0xC0}})));
    const PanelRequest panel = overlayFor({{0x0000, 0xC1}});
    ASSERT_TRUE(hasWarning(panel));
    const Texts expected = {u"WARNING: this overwrites the ET-3400 OS area",
                            u"at the top of the first RAM chip (from 00C0), where the",
                            u"monitor keeps its stack and other important variables."};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(panel.lines[2 + i].text, expected[i]);
        EXPECT_EQ(panel.lines[2 + i].colour, ErrorText);
    }
    EXPECT_EQ(panel.lines[5].text, u"");  // the preview follows
}

TEST_F(RamLoadOverlay, TooLargeOffersOnlyCancel) {
    // 300 bytes lie outside RAM and exceed the 256 that can be loaded sequentially, so there is no
    // preview and no Load button, and no button is active.
    const PanelRequest panel = overlayFor({{0x2000, 300}});
    EXPECT_EQ(texts(panel), (Texts{u"The S19 records in prog.s19 are addressed",
                                   u"outside the RAM range and the file holds 300 bytes.", u"",
                                   u"Only 256 bytes or fewer can be loaded this way."}));
    EXPECT_EQ(panel.lines[3].colour, ErrorText);
    EXPECT_EQ(panel.buttons, (Texts{u"Cancel (Esc)"}));
    EXPECT_EQ(panel.activeButtons, 0u);
}

TEST_F(RamLoadOverlay, SequentialLoadOfDataOutsideRam) {
    const PanelRequest panel = overlayFor({{0x2000, 20}});
    const Texts all = texts(panel);
    EXPECT_EQ(
        Texts(all.begin(), all.begin() + 6),
        (Texts{u"The S19 records in prog.s19 are addressed", u"outside the RAM range. Load the 20",
               u"byte(s) sequentially into RAM starting at 0x0000?", u"  0000 - 0013: 20 byte(s)",
               u"", u"Preview (X = overwritten, . = untouched):"}));
    EXPECT_EQ(all[6], u"0000: XXXXXXXXXXXXXXXX");
    // 20 bytes are one full row and 4 more.
    EXPECT_EQ(all[7], u"0010: XXXX............");
    EXPECT_EQ(panel.lines[7].colour, AmberText);
    EXPECT_EQ(panel.lines[8].colour, DimText);
    EXPECT_EQ(all.size(), 6 + PreviewRows);
    EXPECT_EQ(panel.activeButtons, 1u);
}

TEST_F(RamLoadOverlay, BytesOutsideRamAreCounted) {
    // One block inside RAM is enough for a normal load: the heading counts only its 16 bytes, and
    // the 5 at 0x0300 are reported below the run line instead of being offered sequentially.
    const PanelRequest panel = overlayFor({{0x0000, 16}, {0x0300, 5}});
    EXPECT_EQ(panel.lines[0].text, u"Load 16 byte(s) from prog.s19:");
    EXPECT_EQ(panel.lines[2],
              textLine(u"  5 byte(s) outside RAM (0x0000-0x01FF) are ignored", DimText));
}

}  // namespace
}  // namespace kobalux
