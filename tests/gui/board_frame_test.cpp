// Frames of the real window: the power-off look, the lit segments the monitor writes, and the
// keys and clicks that reach the trainer.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

#include "gui_fixture.h"
#include "presentation/board_layout.h"
#include "shell/board_hit.h"

namespace kobalux::testing {
namespace {

using BoardFrame = GuiTest;

bool inAny(const std::vector<QRect>& rects, QPoint p) {
    return std::any_of(rects.begin(), rects.end(), [p](const QRect& r) { return r.contains(p); });
}

TEST_F(BoardFrame, OffShowsTheOverlayAndNoSegment) {
    press(Qt::Key_F1);  // close the information screen
    ASSERT_FALSE(t().view.infoScreenShown);
    ASSERT_FALSE(t().run.powerOn);

    setLatches(1);
    const QImage offLit = frame();
    setLatches(0);
    const QImage offDark = frame();
    EXPECT_EQ(offLit, offDark) << "a segment is drawn while the power is off";

    // Paused with the power on: the same board without the overlay.
    t().run.powerOn = true;
    const QImage on = frame();
    t().run.powerOn = false;
    const std::vector<QPoint> changed = differences(offDark, on);
    const QRect overlay = onBoardRect(BoardLayout.powerOffOverlay, 1);
    EXPECT_GT(changed.size(), 500u);
    for (QPoint p : changed) ASSERT_TRUE(overlay.contains(p)) << p.x() << "," << p.y();
}

TEST_F(BoardFrame, LitSegmentsAreTheOnesTheLatchesLight) {
    press(Qt::Key_F1);
    press(Qt::Key_F5);
    ASSERT_TRUE(t().run.running);
    ASSERT_TRUE(waitForDisplay("CPU UP"));
    stopEmulation(t().run);  // paused: the latches stay as the monitor left them

    const std::array<uint8_t, 48> lit = latches();
    const QImage shown = frame();
    setLatches(0);
    const QImage dark = frame();

    std::vector<QRect> litRects;
    for (int d = 0; d < 6; ++d) {
        for (int s = 0; s < 8; ++s) {
            if (lit[static_cast<std::size_t>(d * 8 + s)] == 0) continue;
            const QRect r = onBoardRect(BoardLayout.segmentOnBoard(d, s), 1);
            litRects.push_back(r);
            // Each lit segment glows red somewhere inside its rectangle.
            int red = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QRgb now = shown.pixel(x, y), before = dark.pixel(x, y);
                    if (qRed(now) > qRed(before) + 40 && qRed(now) > qGreen(now) + 60) ++red;
                }
            }
            EXPECT_GT(red, 4) << "digit " << d << " segment " << s;
        }
    }
    for (QPoint p : differences(shown, dark)) {
        ASSERT_TRUE(inAny(litRects, p))
            << "lit pixel outside the segments at " << p.x() << "," << p.y();
    }
}

TEST_F(BoardFrame, TypingExamFc00ShowsTheFirstRomByte) {
    press(Qt::Key_F5);
    ASSERT_TRUE(waitForDisplay("CPU UP"));
    for (char c : {'E', 'F', 'C', '0', '0'}) {
        QTest::keyClick(&view(), c);
        QTest::qWait(650);  // the key is held 500 ms; a key still held is not pressed again
    }
    EXPECT_TRUE(waitForDisplay("FC008E")) << display();
    EXPECT_EQ(sounds, (std::vector<int>{17, 14, 15, 12, 0, 0}));
}

TEST_F(BoardFrame, ClickOnKeyZeroPressesIt) {
    press(Qt::Key_F1);
    const Rect key0 = BoardLayout.keyColour[0].extent;
    const QPoint at = onBoard((key0.left + key0.right) / 2, (key0.top + key0.bottom) / 2);
    ASSERT_EQ(hitTestBoard(t().frame, at.x(), at.y()).key, u'0');
    QTest::mouseClick(&view(), Qt::RightButton, {}, at);
    EXPECT_FALSE(keyDown(0)) << "only the left button presses";
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(keyDown(0));
    EXPECT_EQ(sounds, std::vector<int>{0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyDown(0); }, 2000)) << "the timer releases it";
}

TEST_F(BoardFrame, KeypadDigitsAndControlKeys) {
    // A keypad digit that comes without text still presses its key.
    QKeyEvent keypadSeven(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, QString());
    QApplication::sendEvent(&view(), &keypadSeven);
    EXPECT_TRUE(keyDown(7));
    // With Ctrl held a letter is a command, not a key of the trainer.
    QKeyEvent controlE(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05"));
    QApplication::sendEvent(&view(), &controlE);
    QTest::keyClick(&view(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(keyDown(0xE));

    QGuiApplication::clipboard()->setText(QStringLiteral("86 05"));
    press(Qt::Key_V);
    EXPECT_TRUE(t().processorStatus.text.empty()) << "V alone pastes nothing";
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t().processorStatus.text, u"Pasted 2 byte(s) into RAM 0000-0001");
}

}  // namespace
}  // namespace kobalux::testing
