// The panel layout: fitting the font to the window, placing the panel, its lines, highlight,
// underlines and buttons, what it records for the input routing, and the corner note.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "presentation/fake_metrics.h"
#include "presentation/frame_record.h"
#include "presentation/panel_layout.h"
#include "presentation/rom_notice.h"

namespace kobalux {
namespace {

using testing::FakeMetrics;

// Absolute, in pixels. Expected values are worked out in decimal while the layout adds up floats,
// so exact equality would fail on rounding.
constexpr float Tolerance = 1e-3f;

void expectBox(const PanelBox& box, float left, float top, float right, float bottom) {
    EXPECT_NEAR(box.left, left, Tolerance);
    EXPECT_NEAR(box.top, top, Tolerance);
    EXPECT_NEAR(box.right, right, Tolerance);
    EXPECT_NEAR(box.bottom, bottom, Tolerance);
}

// Fills in just the lines and the size; the rest keeps the defaults of PanelRequest, which a test
// then changes on the returned copy. By those defaults the panel sits in the middle of the window.
PanelRequest request(std::vector<std::u16string> texts, float fontSize) {
    PanelRequest r;
    for (auto& text : texts) r.lines.push_back(textLine(std::move(text)));
    r.fontSize = fontSize;
    return r;
}

// The board's status line: a 40-character message at 14 px, centred near the bottom.
TEST(PanelLayout, StatusMessageFitsAtItsRequestedSize) {
    FakeMetrics metrics;  // 0.55 x 14 = 7.7 per character
    const std::u16string message(40, u'x');
    // The message lasts until 2000 and the time is 1000, so the optional holds a panel and may be
    // dereferenced.
    const PanelRequest notice = *romNoticePanel({message, ErrorText, 2000}, 1000);
    const PanelLayout layout = layoutPanel(notice, 1000, 860, metrics);

    ASSERT_TRUE(layout.drawn);
    EXPECT_FLOAT_EQ(layout.fontSize, 14.0f);
    EXPECT_NEAR(layout.charWidth, 7.7f, Tolerance);
    // Width is 40 characters plus two of padding on either side, 44 x 7.7 = 338.8, centred in
    // 1000. Height is one line of 1.55 x 14 = 21.7 plus two margins of 0.7 x 14 = 9.8. Anchored at
    // 0.9 x 860 = 774, the middle of the panel, the top is 774 - 20.65 = 753.35.
    expectBox(layout.panel, 330.6f, 753.35f, 330.6f + 338.8f, 753.35f + 41.3f);
    expectBox(layout.border, 331.6f, 754.35f, 330.6f + 337.8f, 753.35f + 40.3f);
    ASSERT_EQ(layout.texts.size(), 1u);
    const PanelText& text = layout.texts[0];
    EXPECT_EQ(text.text, message);
    EXPECT_EQ(text.colour, ErrorText);
    EXPECT_EQ(text.font, PanelFont::FixedPitch);
    // Centred: (338.8 - 308) / 2 = 15.4 in from the left; one margin of 9.8 below the top.
    expectBox(text.box, 346.0f, 763.15f, 346.0f + 308 + 7.7f, 763.15f + 21.7f);
}

TEST(PanelLayout, ShrinksInThreePassesAndCapsWhatStillDoesNotFit) {
    FakeMetrics metrics;
    // With a floor the text stays 600 wide and only the padding, 2.2 x the size in all, still
    // shrinks. Each pass therefore falls short, and the loop has to end by its pass limit instead
    // of by fitting.
    metrics.minimumCharWidth = 6.0f;  // the characters stop shrinking: no size fits
    const PanelLayout layout =
        layoutPanel(request({std::u16string(100, u'x')}, 20), 400, 300, metrics);

    ASSERT_TRUE(layout.drawn);
    // FakeMetrics logs each charWidth call, which makes the number of passes visible from outside.
    EXPECT_EQ(metrics.charWidthSizes.size(), 4u);  // three fitting passes, then the final size
    EXPECT_NEAR(layout.fontSize, 2.725f, 0.001f);  // 20 x 388/1144, x 388/614.9, x 388/609.4
    EXPECT_FLOAT_EQ(layout.charWidth, 6.0f);
    // At 2.725 px the panel would still need about 606 pixels, so its width is cut to 400 and its
    // left edge lands on 0 instead of going negative.
    expectBox(layout.panel, 0, layout.panel.top, 400, layout.panel.bottom);  // cut to the window
}

TEST(PanelLayout, ShrinksToTheHeightThatDecides) {
    FakeMetrics metrics;
    PanelRequest tall = request(std::vector<std::u16string>(20, u"abc"), 20);
    // 20 lines: 20 x 31 + 28 = 648 high at 20 px, in 400 - 12 = 388.
    const PanelLayout layout = layoutPanel(tall, 1000, 400, metrics);
    // Without a floor, height is proportional to size, so a single scaling hits 388 exactly. Width
    // has no say here: three characters and padding take 77 of 1000 pixels.
    EXPECT_NEAR(layout.fontSize, 20.0f * 388.0f / 648.0f, Tolerance);
    EXPECT_NEAR(layout.panel.height(), 388.0f, Tolerance);
    EXPECT_NEAR(layout.panel.top, 6.0f, Tolerance);
}

TEST(PanelLayout, KeepsATallPanelInsideTheWindowBottom) {
    FakeMetrics metrics;
    PanelRequest low = request({u"notice"}, 14);
    low.anchorY = 0.9f;
    // The panel wants 41.3 pixels and gets 50 - 12 = 38. Centred on 0.9 x 50 = 45 it would span 26
    // to 64, so it is moved up until its bottom touches the window's, at 50 - 38 = 12.
    const PanelLayout layout = layoutPanel(low, 300, 50, metrics);
    EXPECT_NEAR(layout.panel.height(), 38.0f, Tolerance);
    EXPECT_NEAR(layout.panel.top, 12.0f, Tolerance);  // 45 - 19 would run past the bottom
}

struct GrowCase {
    const char* name;
    float windowWidth;
    float windowHeight;
    float expectedSize;
    // GoogleTest finds PrintTo by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.name; }
};

class PanelGrowth : public ::testing::TestWithParam<GrowCase> {};

// Ten characters at 0.55 per px: 7.7 s wide with the padding, 2.95 s high.
TEST_P(PanelGrowth, GrowsToFillTheWindowUpToTwiceTheRequestedSize) {
    FakeMetrics metrics;
    PanelRequest grow = request({u"0123456789"}, 20);
    grow.allowGrow = true;
    const PanelLayout layout =
        layoutPanel(grow, GetParam().windowWidth, GetParam().windowHeight, metrics);
    EXPECT_NEAR(layout.fontSize, GetParam().expectedSize, Tolerance);
}

// Each numerator is the window width less 12: 212 gives 200 / 7.7 = 25.97, between the requested
// 20 and the cap of 40. At 100 wide the result is 88 / 7.7 = 11.43, so allowing growth must not
// switch shrinking off.
INSTANTIATE_TEST_SUITE_P(Windows, PanelGrowth,
                         ::testing::Values(GrowCase{"width_decides", 212, 1000, 200.0f / 7.7f},
                                           GrowCase{"capped_at_twice", 3000, 3000, 40.0f},
                                           GrowCase{"shrinks_too", 100, 1000, 88.0f / 7.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelLayout, GrowthStaysOffUnlessAllowed) {
    FakeMetrics metrics;
    const PanelLayout layout = layoutPanel(request({u"0123456789"}, 20), 3000, 3000, metrics);
    EXPECT_FLOAT_EQ(layout.fontSize, 20.0f);
    // The first pass finds that the text fits and ends the loop, unlike the three passes of a
    // panel that never fits.
    EXPECT_EQ(metrics.charWidthSizes.size(), 2u);  // one fitting pass and the final size
}

struct SelectionCase {
    const char* name;
    PanelSelection selection;
    bool highlighted;
    // Stays empty for the cases that expect no highlight, where it is not looked at.
    std::u16string_view characters = u"";
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class PanelSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

// Lines: "0123456789", a picture, an empty line.
TEST_P(PanelSelectionTest, HighlightsOnlyARunInsideATextLine) {
    FakeMetrics metrics;
    metrics.pictures[InfoPicture::Display] = {100, 20};
    PanelRequest r = request({u"0123456789"}, 10);
    PanelLine picture;
    picture.picture = InfoPicture::Display;
    r.lines.push_back(picture);
    r.lines.push_back(textLine(u""));
    r.selection = GetParam().selection;
    const PanelLayout layout = layoutPanel(r, 500, 500, metrics);

    // Stops the test on a mismatch, since the lines below dereference the optional.
    ASSERT_EQ(layout.highlight.has_value(), GetParam().highlighted) << GetParam().name;
    if (!GetParam().highlighted) return;
    // The characters from start on at x = left + pad, 5.5 each, the fill with a one-pixel rim.
    const float from =
        layout.panel.left + 11.0f + 5.5f * static_cast<float>(GetParam().selection.start);
    const float to = from + 5.5f * static_cast<float>(GetParam().selection.length);
    const float y = layout.panel.top + 7.0f;
    // For start 3 and length 2 the run spans 27.5 to 38.5 from the panel's left, and the fill 26.5
    // to 39.5. The rim goes outwards at the sides but inwards at top and bottom, so the fill stays
    // within its own 15.5-pixel line.
    expectBox(layout.highlight->fill, from - 1, y + 1, to + 1, y + 15.5f - 1);
    EXPECT_EQ(layout.highlight->fillColour, SelectionFill);
    EXPECT_EQ(layout.highlight->characters.text, GetParam().characters);
    EXPECT_EQ(layout.highlight->characters.colour, SelectionText);
    // Like the boxes of ordinary text, this one is a character wider than its text.
    expectBox(layout.highlight->characters.box, from, y, to + 5.5f, y + 15.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelSelectionTest,
                         ::testing::Values(SelectionCase{"inside", {0, 3, 2}, true, u"34"},
                                           SelectionCase{"up to the end", {0, 8, 2}, true, u"89"},
                                           SelectionCase{"past the end", {0, 9, 2}, false},
                                           SelectionCase{"negative start", {0, -1, 2}, false},
                                           SelectionCase{"empty run", {0, 3, 0}, false},
                                           SelectionCase{"picture line", {1, 0, 1}, false},
                                           SelectionCase{"empty line", {2, 0, 1}, false},
                                           SelectionCase{"no such line", {3, 0, 1}, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in the
                             // names of parameterized tests, so the blanks have to go.
                             std::string name = info.param.name;
                             for (char& c : name) c = c == ' ' ? '_' : c;
                             return name;
                         });

TEST(PanelLayout, MissingPictureCountsItsLineHeightAndDrawsNothing) {
    FakeMetrics metrics;
    metrics.pictures[InfoPicture::Processor] = {348, 117};
    PanelRequest r;
    r.fontSize = 10;
    PanelLine present;
    present.picture = InfoPicture::Processor;  // 2 units
    PanelLine missing;
    // FakeMetrics reports 0 x 0 for a picture it has no entry for, which is how a failed picture
    // looks to the layout.
    missing.picture = InfoPicture::RamSockets;  // no picture: 1 unit, blank
    r.lines = {present, missing, textLine(std::u16string(80, u'x'))};
    const PanelLayout layout = layoutPanel(r, 1000, 1000, metrics);

    // Four units: 2 for the picture, 1 for the blank line, 1 for the text.
    EXPECT_NEAR(layout.panel.height(), 4 * 15.5f + 14, Tolerance);
    ASSERT_EQ(layout.pictures.size(), 1u);
    EXPECT_EQ(layout.pictures[0].picture, InfoPicture::Processor);
    // 31 high in a panel 462 wide: the height decides, k = 31 / 117.
    const float k = 31.0f / 117.0f;
    const float top = layout.panel.top + 7;
    // The picture keeps its proportions: 31 high and k x 348 = 92.2 wide, with equal space left
    // and right.
    expectBox(layout.pictures[0].target, layout.panel.left + (layout.panel.width() - k * 348) / 2,
              top, layout.panel.left + (layout.panel.width() + k * 348) / 2, top + 31);
    ASSERT_EQ(layout.texts.size(), 1u);
    EXPECT_NEAR(layout.texts[0].box.top, top + 3 * 15.5f, Tolerance);
}

TEST(PanelLayout, LinksAreUnderlinedAndNumberedInLineOrder) {
    FakeMetrics metrics;
    PanelRequest r = request({u"first link", u"plain", u"second"}, 20);
    r.lines[0].underline = true;
    r.lines[2].underline = true;
    r.lines[2].colour = LinkText;
    r.centred = true;
    r.proportional = true;
    const PanelLayout layout = layoutPanel(r, 1000, 800, metrics);

    ASSERT_EQ(layout.clickRegions.size(), 2u);
    ASSERT_EQ(layout.underlines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const PanelText& text = layout.texts[static_cast<std::size_t>(2 * i)];
        const float width = text.box.width() - layout.charWidth;
        const ClickRegion& region = layout.clickRegions[static_cast<std::size_t>(i)];
        EXPECT_EQ(region.index, i);
        // The clickable area reaches 6 pixels past the text on either side, while the underline
        // ends with it.
        EXPECT_NEAR(region.left, text.box.left - 6, Tolerance);
        EXPECT_NEAR(region.right, text.box.left + width + 6, Tolerance);
        EXPECT_NEAR(region.top, text.box.top, Tolerance);
        EXPECT_NEAR(region.bottom, text.box.bottom, Tolerance);
        expectBox(layout.underlines[static_cast<std::size_t>(i)].box, text.box.left,
                  text.box.top + 23.6f, text.box.left + width, text.box.top + 23.6f + 1.4f);
    }
    EXPECT_EQ(layout.underlines[1].colour, LinkText);
    EXPECT_NEAR(layout.texts[2].box.width() - layout.charWidth, 6 * 0.5f * 20, Tolerance);
}

TEST(PanelLayout, UnderlineIsOnePixelAtSmallSizes) {
    // In proportion to the 1.4 pixels at size 20, these sizes would give 0.42 and 0.56; the
    // thickness must not drop below one.
    for (const float size : {6.0f, 8.0f}) {
        FakeMetrics metrics;
        PanelRequest r = request({u"link"}, size);
        r.lines[0].underline = true;
        const PanelLayout layout = layoutPanel(r, 500, 500, metrics);
        ASSERT_EQ(layout.underlines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.underlines[0].box.height(), 1.0f) << size;
    }
}

// At 10 px, 5.5 per character: "OK" and "Cancel" need 22 + 44 + 5.5 = 71.5, wider than the text.
TEST(PanelLayout, ButtonsSitInARowBelowTheLines) {
    FakeMetrics metrics;
    PanelRequest r = request({u"abc"}, 10);
    r.buttons = {u"OK", u"Cancel"};
    // One bit per button, counted from the lowest: 0b10 marks the second, Cancel, and leaves OK
    // plain.
    r.activeButtons = 0b10;
    const PanelLayout layout = layoutPanel(r, 200, 100, metrics);

    // The row decides the width, 71.5 against 38.5 for the text with its padding, and fills the
    // panel from edge to edge. The height of 47.325 is 15.5 for the line, 14 for the margins and
    // 17.825 for the row.
    expectBox(layout.panel, 64.25f, 26.3375f, 135.75f, 73.6625f);
    ASSERT_EQ(layout.buttons.size(), 2u);
    const PanelButton& ok = layout.buttons[0];
    const PanelButton& cancel = layout.buttons[1];
    // Two characters plus one of padding at each side make 4 x 5.5 = 22. Cancel follows after a
    // gap of one character, at 86.25 + 5.5 = 91.75.
    expectBox(ok.box, 64.25f, 50.775f, 86.25f, 64.725f);
    expectBox(ok.border, 65.0f, 51.525f, 85.5f, 63.975f);
    expectBox(ok.label.box, 69.75f, 51.25f, 86.25f, 74.25f);
    EXPECT_EQ(ok.label.text, u"OK");
    EXPECT_FALSE(ok.active);
    EXPECT_EQ(ok.fillColour, ButtonFill);
    EXPECT_EQ(ok.labelColour, ButtonText);
    expectBox(cancel.box, 91.75f, 50.775f, 135.75f, 64.725f);
    EXPECT_TRUE(cancel.active);
    EXPECT_EQ(cancel.fillColour, SelectionFill);
    EXPECT_EQ(cancel.labelColour, SelectionText);
    EXPECT_EQ(cancel.label.colour, SelectionText);
    EXPECT_EQ(cancel.label.font, PanelFont::FixedPitch);

    ASSERT_EQ(layout.clickRegions.size(), 2u);
    // This panel has no links, so the region numbers are the button positions.
    EXPECT_EQ(layout.clickRegions[1].index, 1);
    EXPECT_FLOAT_EQ(layout.clickRegions[1].left, cancel.box.left);
    EXPECT_FLOAT_EQ(layout.clickRegions[1].bottom, cancel.box.bottom);
}

TEST(PanelLayout, ButtonLabelsStayFixedPitchInAProportionalPanel) {
    FakeMetrics metrics;
    PanelRequest r = request({u"a proportional line"}, 10);
    r.proportional = true;
    r.lines[0].bold = true;
    r.buttons = {u"Close"};
    const PanelLayout layout = layoutPanel(r, 500, 500, metrics);
    EXPECT_EQ(layout.texts[0].font, PanelFont::Proportional);
    EXPECT_TRUE(layout.texts[0].bold);
    // The width of the text comes from the proportional bold font, 114 pixels, but the spare
    // character at the end is still a fixed-pitch 5.5.
    EXPECT_NEAR(layout.texts[0].box.width(), 19 * 6.0f + 5.5f, Tolerance);  // bold: 0.6 x 10
    EXPECT_EQ(layout.buttons[0].label.font, PanelFont::FixedPitch);
    EXPECT_NEAR(layout.buttons[0].box.width(), 5 * 5.5f + 11, Tolerance);
}

TEST(PanelLayout, CharWidthFallsBackWhenTheFontGivesNone) {
    FakeMetrics metrics;
    // The floor is 0 as well, so the metrics now answer 0. The layout must put 0.55 x the size in
    // its place, 11 at 20 px, and record the same value in the geometry.
    metrics.charFactor = 0;
    const PanelLayout layout = layoutPanel(request({u"abc"}, 20), 500, 500, metrics);
    EXPECT_FLOAT_EQ(layout.charWidth, 11.0f);
    EXPECT_FLOAT_EQ(layout.geometry.charWidth, 11.0f);
}

TEST(PanelLayout, GeometryDescribesThePanel) {
    FakeMetrics metrics;
    const PanelLayout layout = layoutPanel(request({u"abc", u"defg"}, 10), 200, 100, metrics);
    const PanelGeometry& g = layout.geometry;
    EXPECT_TRUE(g.valid);
    EXPECT_EQ(g.lineCount, 2);
    EXPECT_FLOAT_EQ(g.left, layout.panel.left);
    EXPECT_FLOAT_EQ(g.top, layout.panel.top);
    EXPECT_FLOAT_EQ(g.width, layout.panel.width());
    EXPECT_FLOAT_EQ(g.height, layout.panel.height());
    // Two characters of padding, 2 x 5.5, lead to the text, and a margin of 0.7 x 10 to the first
    // line.
    EXPECT_FLOAT_EQ(g.textLeft, layout.panel.left + 11);
    EXPECT_FLOAT_EQ(g.firstLineTop, layout.panel.top + 7);
    EXPECT_FLOAT_EQ(g.lineHeight, 15.5f);
    EXPECT_FLOAT_EQ(g.charWidth, 5.5f);
}

struct Recording : ::testing::Test {
    FakeMetrics metrics;
    FrameRecord frame;
    void SetUp() override {
        recordPanel(layoutPanel(request({u"screen below"}, 10), 500, 500, metrics), frame);
        // The recorded panel has neither links nor buttons, so a made-up region is put in
        // afterwards. One region left then means untouched, none means emptied.
        frame.clickRegions = {{0, 1, 2, 3, 4}};
    }
};

TEST_F(Recording, TheRomNoticeLeavesTheScreenBeneathInPlace) {
    const PanelGeometry before = frame.panel;
    // At 4999 the notice has one unit of time left. It sits near the bottom, so recording it by
    // mistake would change the top compared below.
    const PanelLayout notice =
        layoutPanel(*romNoticePanel({u"ROM loaded", LightText, 5000}, 4999), 500, 500, metrics);
    EXPECT_TRUE(notice.drawn);
    EXPECT_FALSE(notice.records);
    recordPanel(notice, frame);
    EXPECT_FLOAT_EQ(frame.panel.top, before.top);
    EXPECT_EQ(frame.clickRegions.size(), 1u);
}

TEST_F(Recording, APanelTooLargeForTheWindowDrawsNothingAndEmptiesTheRegions) {
    const PanelGeometry before = frame.panel;
    // A width of 12 leaves nothing once 6 pixels are kept free on either side.
    const PanelLayout layout = layoutPanel(request({u"x"}, 10), 12, 500, metrics);
    EXPECT_FALSE(layout.drawn);
    recordPanel(layout, frame);
    EXPECT_TRUE(frame.clickRegions.empty());
    // Only the regions go, so that no click can hit something that is not on screen; the geometry
    // of the panel before stays valid.
    EXPECT_TRUE(frame.panel.valid);
    EXPECT_FLOAT_EQ(frame.panel.left, before.left);
}

TEST_F(Recording, AnEmptyRequestChangesNothing) {
    // No lines at all is treated differently from no room: the regions survive.
    recordPanel(layoutPanel(PanelRequest{}, 500, 500, metrics), frame);
    EXPECT_EQ(frame.clickRegions.size(), 1u);
}

TEST(RomNotice, ShownOnlyWhileItsTimeLasts) {
    const StatusLine notice{u"Could not read the ROM", ErrorText, 7000};
    // The end time is exclusive: 6999 still shows the notice, 7000 no longer does. An empty text
    // shows nothing at whatever time remains.
    EXPECT_FALSE(romNoticePanel(notice, 7000));
    EXPECT_FALSE(romNoticePanel({u"", ErrorText, 7000}, 1000));
    const auto panel = romNoticePanel(notice, 6999);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->lines.size(), 1u);
    EXPECT_EQ(panel->lines[0], textLine(u"Could not read the ROM", ErrorText));
    EXPECT_FLOAT_EQ(panel->fontSize, 14.0f);
    EXPECT_TRUE(panel->centred);
    EXPECT_FALSE(panel->proportional);
    EXPECT_FLOAT_EQ(panel->anchorY, 0.9f);
    EXPECT_TRUE(panel->buttons.empty());
}

TEST(CornerNote, SitsInsideThePanelCornerOrTheWindowCorner) {
    PanelGeometry panel;
    // The geometry is still invalid, so the window's corner counts: right is 1000 - 8, bottom 860
    // - 4, and the left edge lies the note's width of 60 further in.
    expectBox(*cornerNoteBox(panel, 60, 1000, 860), 932, 836.6f, 992, 856);
    // The last four values are left, top, width and height. The panel ends at 900 and 854, which
    // puts the note's corner at 892 and 850.
    panel = {true, 0, 0, 0, 0, 0, 100, 6, 800, 848};
    expectBox(*cornerNoteBox(panel, 60, 1000, 860), 832, 830.6f, 892, 850);
    EXPECT_FALSE(cornerNoteBox(panel, 60, 0, 860));
}

}  // namespace
}  // namespace kobalux
