// The debugger's window on the real program: opened with Ctrl+D, a breakpoint set by a click in
// the disassembly, the program started through the monitor stops there; stepping back, stepping
// and stepping over; the trainer's own screens and menu stay as they were.
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "debug/debug_run.h"
#include "debug/saved_registers.h"
#include "gui/debugger_window.h"
#include "gui_fixture.h"

namespace kobalux::testing {
namespace {

using Debugger = GuiTest;

// INCA; JSR REDIS; BRA back to the start.
constexpr uint8_t Program[] = {0x4C, 0xBD, 0xFC, 0xBC, 0x20, 0xFA};

CpuRegisters registers(Trainer& t) {
    std::lock_guard<std::mutex> hold(t.machine.machineLock);
    return t.machine.cpu;
}

TEST_F(Debugger, StopsAtABreakpointClickedInTheDisassemblyAndStepsBackAndOver) {
    press(Qt::Key_F1);  // the guide away
    press(Qt::Key_F5);  // power on: the monitor greets
    ASSERT_TRUE(waitForDisplay("CPU UP"));
    {
        std::lock_guard<std::mutex> hold(t().machine.machineLock);
        for (std::size_t i = 0; i < sizeof Program; ++i) t().machine.ram[i] = Program[i];
    }
    const QImage board = frame();

    press(Qt::Key_D, Qt::ControlModifier);
    DebuggerWindow* window = program.window().debuggerWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(t().run.stepper, nullptr) << "the trainer runs through the debugger";
    EXPECT_TRUE(t().run.running.load()) << "opening it does not stop the trainer";

    // The listing from 0000, and a click in the left column of the JSR's line.
    QTest::keyClicks(window->goToField(), "0000");
    QTest::keyClick(window->goToField(), Qt::Key_Return);
    QTableWidget* listing = window->listingTable();
    ASSERT_EQ(listing->item(1, 1)->text(), "0001");
    EXPECT_EQ(listing->item(1, 4)->text(), "JSR REDIS");
    const QRect jsr = listing->visualItemRect(listing->item(1, 0));
    QTest::mouseClick(listing->viewport(), Qt::LeftButton, {}, jsr.center());
    EXPECT_EQ(listing->item(1, 0)->text(), QString::fromUtf16(u"\u25CF"));

    // DO 0000 on the keypad: the program starts with the registers the monitor keeps for it,
    // runs its INCA and stops before the JSR.
    uint8_t a;
    {
        std::lock_guard<std::mutex> hold(t().machine.machineLock);
        a = debug::savedRegistersLocked(t().machine).a;
    }
    for (Qt::Key key : {Qt::Key_D, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_0}) press(key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t().run.running.load(); }, 15000));
    window->refresh();
    EXPECT_EQ(registers(t()).pc, 0x0001);
    EXPECT_EQ(registers(t()).a, static_cast<uint8_t>(a + 1));
    EXPECT_TRUE(t().run.powerOn) << "paused, not off";
    EXPECT_EQ(window->statusText(), "Breakpoint at 0001");
    EXPECT_TRUE(window->windowTitle().endsWith("Breakpoint at 0001"));

    // F8: back over the INCA; F6 does it again; F7 over the JSR to the BRA.
    QTest::keyClick(window, Qt::Key_F8);
    EXPECT_EQ(registers(t()).pc, 0x0000);
    EXPECT_EQ(registers(t()).a, a);
    QTest::keyClick(window, Qt::Key_F6);
    EXPECT_EQ(registers(t()).pc, 0x0001);
    EXPECT_EQ(registers(t()).a, static_cast<uint8_t>(a + 1));
    QTest::keyClick(window, Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !t().run.running.load() && registers(t()).pc == 0x0004; }, 5000));
    window->refresh();
    EXPECT_EQ(window->statusText(), "Stepped over to 0004");
    EXPECT_FALSE(window->shown().trace.empty());

    // The trainer's own screens are as they were: the board's frame, the display untouched.
    EXPECT_EQ(frame().size(), board.size());
    window->close();
    EXPECT_EQ(t().run.stepper, nullptr) << "closed, it lets go of the trainer";
}

TEST_F(Debugger, SaysWhatItCannotDo) {
    press(Qt::Key_D, Qt::ControlModifier);
    DebuggerWindow* window = program.window().debuggerWindow();
    ASSERT_NE(window, nullptr);
    window->stepBack();
    EXPECT_EQ(window->statusText(), "The history reaches back no further.");
    QTest::keyClicks(window->watchField(), "0050-0040");
    QTest::keyClick(window->watchField(), Qt::Key_Return);
    EXPECT_EQ(window->statusText(),
              "Watch: a watched range runs from the lower address to the higher.");
    QTest::keyClicks(window->goToField(), "ZZ");
    QTest::keyClick(window->goToField(), Qt::Key_Return);
    EXPECT_EQ(window->statusText(), "Go to an address of one to four hex digits, or a label.");
    window->watchField()->setText("0040:w");
    QTest::keyClick(window->watchField(), Qt::Key_Return);
    EXPECT_EQ(window->debugger().watchpoints().size(), 1u);
    EXPECT_TRUE(window->shown().watched[0x40]);
}

}  // namespace
}  // namespace kobalux::testing
