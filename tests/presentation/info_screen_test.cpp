// The information screen: its thirty lines and their kinds, its links and targets, and how it
// fits a window of the default height.
#include <gtest/gtest.h>

#include <string>

#include "presentation/fake_metrics.h"
#include "presentation/frame_record.h"
#include "presentation/info_screen.h"
#include "presentation/panel_layout.h"

namespace kobalux {
namespace {

using testing::FakeMetrics;

// One letter per line: B bold text, T text, s spacer, P picture, L link.
std::string kinds(const PanelRequest& panel) {
    std::string k;
    for (const PanelLine& line : panel.lines) {
        // The order of the tests matters: a picture line may have no text either, so pictures are
        // sorted out before the empty-text branch could take them for spacers.
        if (line.picture != InfoPicture::None) {
            k += 'P';
        } else if (line.underline) {
            k += 'L';
        } else if (line.text.empty()) {
            // A spacer is an empty line half a unit high. An empty line of another height gives
            // '?', which appears in no expected string and so fails the comparison.
            k += line.lineHeight == 0.5f ? 's' : '?';
        } else {
            k += line.bold ? 'B' : 'T';
        }
    }
    return k;
}

TEST(InfoScreen, LinesPicturesAndLinks) {
    const InfoScreen screen =
        infoScreen(u"https://manual.example/et3400", u"manuals.example", u"https://coffee.example");
    const PanelRequest& panel = screen.panel;
    // Positions in this string are line indices, so the numbers used below can be read off it: P
    // stands at 4, 12, 17 and 21, L at 23 and 27. Adding or removing a line means shifting both.
    EXPECT_EQ(kinds(panel), "BsTsPsTTsTTsPsTTsPsTsPsLsBTLsT");
    EXPECT_EQ(panel.lines[0].text, u"Welcome to Kobalux, the ET-3400 simulator!");
    EXPECT_EQ(panel.lines[26].text,
              u"This app is provided for free and without advertisment. If you like it consider "
              u"to");
    EXPECT_EQ(panel.lines[29].text, u"Click anywhere to close this screen.");

    const std::pair<InfoPicture, float> pictures[] = {{InfoPicture::PowerSwitch, 2.0f},
                                                      {InfoPicture::Display, 1.8f},
                                                      {InfoPicture::Processor, 2.4f},
                                                      {InfoPicture::RamSockets, 1.8f}};
    const int pictureLines[] = {4, 12, 17, 21};
    for (int i = 0; i < 4; ++i) {
        const PanelLine& line = panel.lines[static_cast<std::size_t>(pictureLines[i])];
        EXPECT_EQ(line.picture, pictures[i].first);
        EXPECT_FLOAT_EQ(line.pictureHeight, pictures[i].second);
    }

    EXPECT_EQ(panel.lines[23].text,
              u"More information: the original Heathkit ET-3400 manual on manuals.example");
    EXPECT_EQ(panel.lines[27].text, u"buy me a coffee here");
    for (int link : {23, 27})
        EXPECT_EQ(panel.lines[static_cast<std::size_t>(link)].colour, LinkText);
    EXPECT_EQ(screen.linkTargets, (std::vector<std::u16string>{u"https://manual.example/et3400",
                                                               u"https://coffee.example"}));

    EXPECT_FLOAT_EQ(panel.fontSize, 20.0f);
    EXPECT_TRUE(panel.centred);
    EXPECT_TRUE(panel.proportional);
    EXPECT_FALSE(panel.allowGrow);
    EXPECT_FLOAT_EQ(panel.anchorY, 0.5f);
    EXPECT_TRUE(panel.buttons.empty());
    EXPECT_FALSE(panel.selection);
    EXPECT_EQ(infoVersionNote(), u"Version 2.0");
}

TEST(InfoScreen, BuiltInLinksHaveTargets) {
    const InfoScreen screen = infoScreen();
    ASSERT_EQ(screen.linkTargets.size(), 2u);
    for (const std::u16string& target : screen.linkTargets) {
        EXPECT_EQ(target.substr(0, 8), u"https://");
    }
    // The built-in label may change freely; the text merely has to be longer than its fixed
    // beginning, so that some label follows it.
    EXPECT_GT(
        screen.panel.lines[23].text.size(),
        std::u16string_view(u"More information: the original Heathkit ET-3400 manual on ").size());
}

TEST(InfoScreen, FitsTheDefaultWindowByShrinkingToItsHeight) {
    FakeMetrics metrics;
    metrics.withInfoPictures();
    const InfoScreen screen = infoScreen();
    // The 28 units are 14 text lines, 12 spacers of 0.5 and pictures of 2 + 1.8 + 2.4 + 1.8 = 8.
    // The 848 pixels are the window's 860 less 6 at either edge.
    const PanelLayout layout = layoutPanel(screen.panel, 1000, 860, metrics);

    // 28 line units and two margins: 44.8 x 20 = 896 pixels, in 848.
    EXPECT_NEAR(layout.fontSize, 20.0f * 848.0f / 896.0f, 0.001f);
    EXPECT_NEAR(layout.fontSize, 18.93f, 0.01f);
    EXPECT_NEAR(layout.panel.height(), 848.0f, 0.01f);
    EXPECT_NEAR(layout.panel.top, 6.0f, 0.01f);
    EXPECT_EQ(layout.pictures.size(), 4u);
    // An upper bound on work, not an exact count: five measurements for each of the thirty lines.
    // A fitting loop that kept on measuring would break it.
    EXPECT_LE(metrics.textMeasurements, 5 * 30);

    ASSERT_EQ(layout.clickRegions.size(), 2u);
    // Index 0 belongs to the upper link and so selects the first entry of linkTargets.
    EXPECT_EQ(layout.clickRegions[0].index, 0);
    EXPECT_EQ(layout.clickRegions[1].index, 1);
    EXPECT_LT(layout.clickRegions[0].bottom, layout.clickRegions[1].top);

    FrameRecord frame;
    recordPanel(layout, frame);
    // The note is placed from the recorded geometry, so recordPanel has to run first; 70 is the
    // note's width.
    const auto note = cornerNoteBox(frame.panel, 70, 1000, 860);
    ASSERT_TRUE(note);
    EXPECT_NEAR(note->right, layout.panel.right - 8, 0.001f);
    EXPECT_NEAR(note->bottom, layout.panel.bottom - 4, 0.001f);
}

TEST(InfoScreen, MissingPictureLeavesABlankLineAndTheRestInPlace) {
    FakeMetrics all;
    all.withInfoPictures();
    FakeMetrics withoutDisplay;
    withoutDisplay.withInfoPictures();
    withoutDisplay.pictures.erase(InfoPicture::Display);
    const InfoScreen screen = infoScreen();
    // At 1200 high the 896 pixels fit, so both layouts stay at 20 px and their heights can be
    // compared directly.
    const PanelLayout full = layoutPanel(screen.panel, 1600, 1200, all);
    const PanelLayout missing = layoutPanel(screen.panel, 1600, 1200, withoutDisplay);

    EXPECT_EQ(missing.pictures.size(), 3u);
    EXPECT_NEAR(missing.panel.height(), full.panel.height() - 0.8f * 1.55f * 20, 0.001f);
    // The blank line is one unit instead of 1.8: the lines below it move up by 0.8 units.
    const float fullSpan = full.texts.back().box.top - full.texts.front().box.top;
    // Spans are compared, not absolute tops: the shorter panel is centred too, so its top moves
    // down by half of the 24.8 pixels it loses.
    const float missingSpan = missing.texts.back().box.top - missing.texts.front().box.top;
    EXPECT_NEAR(fullSpan - missingSpan, 0.8f * 1.55f * 20, 0.001f);
}

}  // namespace
}  // namespace kobalux
