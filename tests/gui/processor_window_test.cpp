// The processor screen in the real window: its panel and the selected byte's highlight as drawn,
// direct RAM entry by click and typing while the monitor runs, and a screen that follows the
// running processor and its keys.
#include <QAction>
#include <QEvent>
#include <array>
#include <atomic>
#include <mutex>

#include "gui/main_window.h"
#include "gui_fixture.h"
#include "presentation/board_layout.h"
#include "presentation/panel_layout.h"
#include "shell/board_hit.h"
#include "shell/commands.h"

namespace kobalux::testing {
namespace {

constexpr QRgb PanelFillPixel = 0xFF202020;

// Counts the frames the board view paints.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

struct ProcessorWindow : GuiTest {
    // The window point in the middle of the dump cell of address (four-digit labels, no
    // optional RAM), from the geometry the last frame recorded.
    QPoint dumpCell(int address) {
        const PanelGeometry& g = t().frame.panel;
        const int line = t().frame.ramDumpFirstLine + address / 16;
        const int column = 6 + 3 * (address % 16);
        return QPoint(static_cast<int>(g.textLeft + (column + 1.0f) * g.charWidth),
                      static_cast<int>(g.firstLineTop + (line + 0.5f) * g.lineHeight));
    }
    std::array<uint8_t, 256> ram() {
        std::lock_guard<std::mutex> hold(t().machine.machineLock);
        return t().machine.ram;
    }
    uint16_t pc() {
        std::lock_guard<std::mutex> hold(t().machine.machineLock);
        return t().machine.cpu.pc;
    }
    void showDump() {
        program.window().menuAction(CommandRamDump)->trigger();
        frame();
        ASSERT_EQ(t().frame.ramDumpFirstLine, 6);
    }
};

bool near(QRgb pixel, const Colour& c) {
    auto channel = [](int v, float f) {
        return std::abs(v - static_cast<int>(f * 255 + 0.5f)) <= 2;
    };
    return channel(qRed(pixel), c.red) && channel(qGreen(pixel), c.green) &&
           channel(qBlue(pixel), c.blue);
}

TEST_F(ProcessorWindow, TheSelectedByteIsHighlightedWhereTheClickFoundIt) {
    press(Qt::Key_F3);
    ASSERT_TRUE(t().view.processorScreenShown);
    showDump();
    click(dumpCell(0x42));
    ASSERT_EQ(t().view.ramEntryAddress, 0x42);
    EXPECT_EQ(t().processorStatus.text,
              u"RAM entry: 0042 selected (type 2 hex digits, Esc deselects)");

    const QImage shown = frame();
    const PanelGeometry& g = t().frame.panel;
    EXPECT_EQ(g.lineCount, 24) << "5 lines, the dump's title and 16 rows, a gap, the status";
    EXPECT_EQ(shown.pixel(static_cast<int>(g.left) + 6, static_cast<int>(g.top) + 6),
              PanelFillPixel);

    // The highlight covers the two digits of 0042 (row 4, byte 2): every pixel in its colour
    // lies there or in the active RAM button, and the digits are drawn over it in amber.
    const int line = t().frame.ramDumpFirstLine + 4;
    const QRectF cell(
        QPointF(g.textLeft + 12 * g.charWidth - 1, g.firstLineTop + line * g.lineHeight),
        QPointF(g.textLeft + 14 * g.charWidth + 1, g.firstLineTop + (line + 1) * g.lineHeight));
    const ClickRegion& ramButton = t().frame.clickRegions.at(3);
    int inCell = 0, amber = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            const QPointF at(x + 0.5, y + 0.5);
            if (near(p, SelectionFill)) {
                if (cell.contains(at)) {
                    ++inCell;
                } else {
                    ASSERT_TRUE(
                        ramButton.contains(static_cast<float>(at.x()), static_cast<float>(at.y())))
                        << "highlight colour at " << x << "," << y;
                }
            } else if (cell.contains(at) && qRed(p) > 200 && qGreen(p) > 160 && qBlue(p) < 140) {
                ++amber;
            }
        }
    }
    EXPECT_GT(inCell, static_cast<int>(cell.width() * cell.height() / 3));
    EXPECT_GT(amber, 10);

    // Esc deselects, and the highlight is gone from the next frame.
    press(Qt::Key_Escape);
    EXPECT_EQ(t().view.ramEntryAddress, -1);
    EXPECT_FALSE(
        near(frame().pixel(static_cast<int>(cell.center().x()), static_cast<int>(cell.top() + 2)),
             SelectionFill));
}

TEST_F(ProcessorWindow, TwoTypedDigitsWriteTheClickedByteWhileTheMonitorRuns) {
    press(Qt::Key_F5);
    ASSERT_TRUE(waitForDisplay("CPU UP"));
    press(Qt::Key_F3);  // opening the screen leaves the processor running
    frame();
    click(centre(t().frame.clickRegions.at(3)));  // the screen's RAM button shows the dump
    ASSERT_TRUE(t().view.ramDumpShown);
    EXPECT_TRUE(program.window().menuAction(CommandRamDump)->isChecked());
    frame();
    click(dumpCell(0x37));
    ASSERT_EQ(t().view.ramEntryAddress, 0x37);

    const std::array<uint8_t, 256> before = ram();
    QTest::keyClick(&view(), '5');
    EXPECT_EQ(ram()[0x37], before[0x37]) << "one digit writes nothing";
    QTest::keyClick(&view(), 'a');
    const std::array<uint8_t, 256> after = ram();
    EXPECT_EQ(after[0x37], 0x5A);
    EXPECT_EQ(t().processorStatus.text, u"Wrote 5A to RAM 0037 (now: 0038)");
    EXPECT_TRUE(t().run.running);
    // The monitor keeps its own bytes from 00C5 on; below that only 0037 changed.
    for (int a = 0; a < 0xC5; ++a) {
        if (a != 0x37) {
            EXPECT_EQ(after[a], before[a]) << a;
        }
    }
    EXPECT_FALSE(keyDown(5));
    EXPECT_FALSE(keyDown(0xA)) << "the digits went to the RAM, not to the keypad";
}

TEST_F(ProcessorWindow, FollowsTheRunningProcessorAndItsKeys) {
    press(Qt::Key_F1);
    press(Qt::Key_F5);
    ASSERT_TRUE(t().run.running);
    const Rect chip = BoardLayout.processorChip.extent;
    const QPoint onChip = onBoard((chip.left + chip.right) / 2, (chip.top + chip.bottom) / 2);
    ASSERT_EQ(hitTestBoard(t().frame, onChip.x(), onChip.y()).part, BoardPart::ProcessorChip);
    click(onChip);
    ASSERT_TRUE(t().view.processorScreenShown);

    // Nothing but the running processor asks for these frames.
    PaintCounter counter(view());
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 5; }, 5000)) << counter.paints;

    press(Qt::Key_F5);  // pauses; the power stays on
    EXPECT_FALSE(t().run.running);
    EXPECT_TRUE(t().run.powerOn);
    const uint16_t paused = pc();
    press(Qt::Key_F6);
    EXPECT_NE(pc(), paused);

    // A paused screen is painted again when its status line's time is up.
    setStatus(t().processorStatus, t().effects, u"soon gone");
    t().processorStatus.expiresAt = t().effects.nowMs() + 100;
    frame();
    const int lines = t().frame.panel.lineCount;
    ASSERT_NE(t().frame.statusShownUntil, 0u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t().frame.panel.lineCount == lines - 1; }, 5000))
        << "the status line is still drawn";

    press(Qt::Key_F3);  // closing resumes the processor
    EXPECT_FALSE(t().view.processorScreenShown);
    EXPECT_TRUE(t().run.running);
}

}  // namespace
}  // namespace kobalux::testing
