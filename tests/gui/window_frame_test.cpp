// The main window's frame: full screen and back with a fresh menu bar, and the resize band
// along the board view's edges.
#include <QAction>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include "gui/resize_zones.h"
#include "gui_fixture.h"
#include "presentation/board_layout.h"
#include "shell/commands.h"
#include "shell/window_frame.h"

namespace kobalux::testing {
namespace {

using WindowFrame = GuiTest;

TEST_F(WindowFrame, FullScreenAndBackRestoresThePlaceAndShowsTheCurrentChecks) {
    MainWindow& w = program.window();
    const QRect normal = w.geometry();
    const QMenuBar* oldBar = w.menuBar();

    press(Qt::Key_F11);
    ASSERT_TRUE(t().view.fullScreen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.geometry() == w.screen()->geometry(); }, 2000));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w.menuBar()->isVisible());
    EXPECT_EQ(view().geometry(), w.rect()) << "the board covers the whole screen";

    // Toggles changed while there is no menu bar to show them.
    press(Qt::Key_F4);
    w.runCommand(CommandRamAddressDigits);
    w.runCommand(CommandRamDump);

    w.runCommand(CommandFullScreen);  // the same switch as F11
    ASSERT_FALSE(t().view.fullScreen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.geometry() == normal; }, 2000));
    EXPECT_FALSE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NE(w.menuBar(), oldBar) << "a freshly built menu bar";
    EXPECT_TRUE(w.menuBar()->isVisible());
    EXPECT_TRUE(w.menuAction(CommandOptionalRam)->isChecked());
    EXPECT_FALSE(w.menuAction(CommandRamAddressDigits)->isChecked());
    EXPECT_TRUE(w.menuAction(CommandRamDump)->isChecked());
    EXPECT_FALSE(w.menuAction(CommandFullScreen)->isCheckable());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(view().hasFocus()) << "keys still reach the trainer";

    // The new items work.
    w.menuAction(CommandRamDump)->trigger();
    EXPECT_FALSE(t().view.ramDumpShown);
    EXPECT_FALSE(w.menuAction(CommandRamDump)->isChecked());
}

TEST_F(WindowFrame, TheOuterEightPixelsShowTheResizeCursorsOnlyInAWindow) {
    struct Case {
        QPoint at;
        Qt::CursorShape windowed;
        Qt::Edges edges;
    };
    // The view's edges at its size of the moment.
    const auto cases = [](int w, int h) {
        return std::vector<Case>{
            {{3, 3}, Qt::SizeFDiagCursor, Qt::TopEdge | Qt::LeftEdge},
            {{w - 1, 2}, Qt::SizeBDiagCursor, Qt::TopEdge | Qt::RightEdge},
            {{0, h - 1}, Qt::SizeBDiagCursor, Qt::BottomEdge | Qt::LeftEdge},
            {{w - 8, h - 8}, Qt::SizeFDiagCursor, Qt::BottomEdge | Qt::RightEdge},
            {{w - 8, h / 2}, Qt::SizeHorCursor, Qt::RightEdge},
            {{7, h / 2}, Qt::SizeHorCursor, Qt::LeftEdge},
            {{w / 2, 7}, Qt::SizeVerCursor, Qt::TopEdge},
            {{w / 2, h - 8}, Qt::SizeVerCursor, Qt::BottomEdge},
            {{8, 8}, Qt::ArrowCursor, {}},
            {{w / 2, h / 2}, Qt::ArrowCursor, {}},
        };
    };
    for (bool fullScreen : {false, true}) {
        if (fullScreen) press(Qt::Key_F11);
        ASSERT_EQ(t().view.fullScreen, fullScreen);
        for (const Case& c : cases(view().width(), view().height())) {
            const QPoint at = c.at;
            const ResizeZone zone = zoneOf(view(), at, fullScreen);
            EXPECT_EQ(resizeEdges(zone), fullScreen ? Qt::Edges() : c.edges)
                << at.x() << "," << at.y();
            QTest::mouseMove(&view(), at);
            EXPECT_EQ(view().cursor().shape(), fullScreen ? Qt::ArrowCursor : c.windowed)
                << at.x() << "," << at.y() << (fullScreen ? " full screen" : " windowed");
        }
    }
}

// A press in the band is held back: the window system resizes only for a drag, so a quick
// click there stays a click (given at the release, where it was pressed) and a drag is none.
TEST_F(WindowFrame, AClickInTheBandIsAClickAndADragFromItIsNone) {
    struct Case {
        const char* what;
        QPoint press, release;
        bool click;
    };
    const int w = view().width(), h = view().height();
    const Case cases[] = {
        {"click on the top edge", {w / 2, 3}, {w / 2, 3}, true},
        {"click in a corner", {w - 2, h - 2}, {w - 2, h - 2}, true},
        {"a hand's jitter", {3, h / 2}, {4, h / 2 + 1}, true},
        {"drag from the left edge", {3, h / 2}, {3 + BandDragStart, h / 2}, false},
        {"drag from the bottom edge", {w / 2, h - 3}, {w / 2, h - 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t().view.infoScreenShown = true;  // any click on it closes it
        QTest::mousePress(&view(), Qt::LeftButton, {}, c.press);
        EXPECT_TRUE(t().view.infoScreenShown) << "nothing happens before the button is let go";
        QMouseEvent move(QEvent::MouseMove, QPointF(c.release),
                         view().mapToGlobal(QPointF(c.release)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&view(), &move);
        QTest::mouseRelease(&view(), Qt::LeftButton, {}, c.release);
        EXPECT_EQ(!t().view.infoScreenShown, c.click);
    }
}

TEST_F(WindowFrame, NoSmallerThanTheWholeMenuBarAndALegibleBoard) {
    MainWindow& w = program.window();
    EXPECT_EQ(w.minimumSize(), QSize(MinimumWindowWidth, MinimumWindowHeight));
    EXPECT_LE(w.menuBar()->sizeHint().width(), MinimumWindowWidth);
    w.resize(50, 19);
    EXPECT_EQ(w.size(), w.minimumSize());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view().height() > 0; }, 2000));
    // The display's digits stay readable, seven pixels high or more.
    EXPECT_GE(BoardLayout.segmentOnBoard(0, 1).height() * t().frame.fit.scale * 2, 7.0);
}

}  // namespace
}  // namespace kobalux::testing
