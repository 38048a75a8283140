// The screens over the board in the real window: the information screen first, its links and
// its closing click, one screen at a time, and the ROM notice after a failed --rom load.
#include "gui/qt_panel_metrics.h"
#include "gui_fixture.h"
#include "link_catcher.h"
#include "loading/ram_load_plan.h"
#include "presentation/info_screen.h"
#include "presentation/rom_notice.h"

namespace kobalux::testing {
namespace {

using Screens = GuiTest;

constexpr QRgb PanelFillPixel = 0xFF202020;

TEST_F(Screens, InformationScreenFirstThenClosedByAClick) {
    const QImage first = frame();
    const PanelGeometry& panel = t().frame.panel;
    ASSERT_TRUE(panel.valid);
    // The guide fits the height: it fills the client area less 6 pixels above and below.
    EXPECT_NEAR(panel.height, static_cast<float>(view().height() - 12), 0.05f);
    EXPECT_NEAR(panel.top, 6.0f, 0.05f);
    const QPoint inside(static_cast<int>(panel.left) + 8, static_cast<int>(panel.top) + 8);
    EXPECT_EQ(first.pixel(inside), PanelFillPixel);
    // Drawn again from the image kept of it, the guide looks the same (up to rounding).
    EXPECT_LE(largestDifference(first, frame()), 1);

    // A click on a link opens it and leaves the screen open.
    ASSERT_EQ(t().frame.clickRegions.size(), 2u);
    LinkCatcher links(QStringLiteral("https"));
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre(t().frame.clickRegions[0]));
    const InfoScreen info = infoScreen();
    EXPECT_EQ(links.opened, QStringList{QString::fromStdU16String(info.linkTargets[0])});
    EXPECT_TRUE(t().view.infoScreenShown);

    // Anywhere else closes it, and the board shows there again.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, inside);
    EXPECT_FALSE(t().view.infoScreenShown);
    EXPECT_NE(frame().pixel(inside), PanelFillPixel);
}

TEST_F(Screens, OneScreenAtATime) {
    // A pending RAM load's overlay goes over the guide and takes its clicks.
    LoadContext loads = t().loads();
    planRamLoad(loads, {{0x0010, std::vector<uint8_t>(4, 0x11)}}, u"p.s19");
    ASSERT_TRUE(t().pendingRamLoad.active);
    frame();
    ASSERT_EQ(t().frame.clickRegions.size(), 2u) << "Load and Cancel";
    LinkCatcher links(QStringLiteral("https"));
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre(t().frame.clickRegions[1]));
    EXPECT_FALSE(t().pendingRamLoad.active) << "Cancel, not the guide's second link";
    EXPECT_TRUE(links.opened.isEmpty());
    EXPECT_TRUE(t().view.infoScreenShown);

    t().view.processorScreenShown = true;  // under the information screen
    frame();
    EXPECT_EQ(t().frame.clickRegions.size(), 2u) << "the guide's two links, no buttons";
    EXPECT_EQ(t().frame.ramDumpFirstLine, -1);

    press(Qt::Key_F1);
    frame();
    EXPECT_EQ(t().frame.clickRegions.size(), 6u) << "the processor screen's buttons";
    // Its Close button works.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre(t().frame.clickRegions[5]));
    EXPECT_FALSE(t().view.processorScreenShown);
}

struct RomNotice : GuiTest {
    RomNotice() : GuiTest(quietOptions({u"--rom", u"/nonexistent/monitor.bin"})) {}
};

TEST_F(RomNotice, AFailedRomLoadIsShownInRedNearTheBottom) {
    ASSERT_EQ(t().romNotice.colour, ErrorText);
    const QImage shown = frame();
    EXPECT_EQ(t().frame.clickRegions.size(), 2u) << "the guide beneath keeps its links";

    const auto request = romNoticePanel(t().romNotice, t().effects.nowMs());
    ASSERT_TRUE(request.has_value());
    Renderer& r = program.renderer();
    QtPanelMetrics metrics(r.fonts, r.infoPictures, view(), r.textWidths);
    const PanelLayout layout = layoutPanel(*request, static_cast<float>(view().width()),
                                           static_cast<float>(view().height()), metrics);
    ASSERT_EQ(layout.texts.size(), 1u);
    EXPECT_GT(layout.panel.top, view().height() * 0.8f);
    EXPECT_EQ(shown.pixel(static_cast<int>(layout.panel.left) + 3,
                          static_cast<int>(layout.panel.top) + 3),
              PanelFillPixel);
    int red = 0;
    const PanelBox& box = layout.texts[0].box;
    for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom); ++y) {
        for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right); ++x) {
            const QRgb p = shown.pixel(x, y);
            if (qRed(p) > 160 && qGreen(p) < 120 && qBlue(p) < 110) ++red;
        }
    }
    EXPECT_GT(red, 200) << "red letters in the notice's text box";

    // Once its time is up the notice is not drawn, even before the timer empties it.
    t().romNotice.expiresAt = t().effects.nowMs();
    const QImage later = frame();
    EXPECT_NE(later.pixel(static_cast<int>(layout.panel.left) + 3,
                          static_cast<int>(layout.panel.top) + 3),
              PanelFillPixel);
}

}  // namespace
}  // namespace kobalux::testing
