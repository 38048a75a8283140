// Programs into RAM in the real window: File > Load RAM... with its overlay, Enter and Esc and
// the overlay's buttons, the clipboard through the screen's button and the menu, and files
// dropped on the window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <mutex>

#include "gui/file_drop.h"
#include "gui/main_window.h"
#include "gui/window_effects.h"
#include "gui_fixture.h"
#include "loading/ram_load_plan.h"
#include "shell/commands.h"
#include "support/srecord_text.h"

namespace kobalux::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// The open-file dialog's filter lists as Qt reads them, all files as "*" (not "*.*", which
// would hide the files without a dot in their name).
TEST(OpenFileFilter, TheDialogsFilterLists) {
    EXPECT_EQ(openFileFilter(FileKind::Rom),
              "ROM files (*.s19 *.sre *.hex *.bin *.rom *.txt);;All files (*)");
    EXPECT_EQ(openFileFilter(FileKind::Ram),
              "RAM data (*.s19 *.sre *.hex *.txt);;All files (*);;"
              "Assembler source (*.asm *.s *.a68 *.src)");
}

struct RamLoadWindow : GuiTest {
    QTemporaryDir dir;

    QString writeFile(const QString& name, const std::string& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    Bytes ram(int first, int count) {
        std::lock_guard<std::mutex> hold(t().machine.machineLock);
        return Bytes(t().machine.ram.begin() + first, t().machine.ram.begin() + first + count);
    }
    Bytes rom() {
        std::lock_guard<std::mutex> hold(t().machine.machineLock);
        return t().machine.rom;
    }
    void runCommand(int id) { program.window().menuAction(id)->trigger(); }

    // Drags data over the window and drops it there, as a file manager does; false when the
    // window refused the drag. The drop is answered with a copy whatever the source proposed.
    bool drop(const QMimeData& data, Qt::KeyboardModifiers modifiers = {}) {
        MainWindow& window = program.window();
        const QPoint at(window.width() / 2, window.height() / 2);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&window, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(at), offered, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&window, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
        QTest::qWait(0);  // the file is loaded once the drop has been answered
        return true;
    }
    bool dropFile(const QString& path, Qt::KeyboardModifiers modifiers = {}) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        return drop(data, modifiers);
    }
};

// Answers the next message box over window with OK once it is up and keeps its text.
void answerNextMessageBox(MainWindow& window, QString& text) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &window, &text] {
        auto* box = qobject_cast<QMessageBox*>(window.dialogs().current());
        if (box == nullptr) return;
        text = box->text();
        box->accept();
        poll->deleteLater();
    });
    poll->start(10);
}

const std::string TwoRuns =
    record(0x0000, {0x86, 0x01, 0x97, 0x10, 0x3F, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) +
    record(0x0020, Bytes(16, 0xA5));

TEST_F(RamLoadWindow, LoadRamShowsThePlanAndEnterWritesIt) {
    press(Qt::Key_F5);
    ASSERT_TRUE(t().run.running);
    const QString path = writeFile(QStringLiteral("two.s19"), TwoRuns);
    QStringList filters;
    chooseInNextFileDialog(path, filters);
    runCommand(CommandLoadRam);
    EXPECT_EQ(filters, QStringList({"RAM data (*.s19 *.sre *.hex *.txt)", "All files (*)",
                                    "Assembler source (*.asm *.s *.a68 *.src)"}));

    ASSERT_TRUE(t().pendingRamLoad.active);
    EXPECT_EQ(t().pendingRamLoad.runs.size(), 2u);
    frame();
    EXPECT_EQ(t().frame.clickRegions.size(), 2u) << "Load and Cancel";
    EXPECT_EQ(t().frame.panel.lineCount, 21) << "heading, two runs, a gap, the preview";
    const Bytes before = ram(0x00, 0x30);
    EXPECT_NE(ram(0x20, 16), Bytes(16, 0xA5)) << "nothing written before Enter";

    press(Qt::Key_Return);
    EXPECT_FALSE(t().pendingRamLoad.active);
    EXPECT_EQ(ram(0x00, 16),
              (Bytes{0x86, 0x01, 0x97, 0x10, 0x3F, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(ram(0x20, 16), Bytes(16, 0xA5));
    EXPECT_EQ(ram(0x10, 16), Bytes(before.begin() + 0x10, before.begin() + 0x20));
    EXPECT_FALSE(t().run.running) << "loading pauses the processor";
    EXPECT_TRUE(t().run.powerOn);

    // The processor screen's status line says so.
    const std::u16string said = u"Loaded 32 byte(s) into RAM (" + path.toStdU16String() + u")";
    EXPECT_EQ(t().processorStatus.text, said);
    press(Qt::Key_F3);
    frame();
    EXPECT_EQ(t().frame.panel.lineCount, 7) << "five lines, a gap and the status";
    EXPECT_NE(t().frame.statusShownUntil, 0u);
}

TEST_F(RamLoadWindow, ATooLargePlanCanOnlyBeCancelled) {
    press(Qt::Key_F1);  // the board beneath
    LoadContext loads = t().loads();
    planRamLoad(loads, {{0x2000, Bytes(300, 0x77)}}, u"big.s19");
    const Bytes before = ram(0, 256);
    frame();
    ASSERT_EQ(t().frame.clickRegions.size(), 1u) << "Cancel only";
    const ClickRegion cancel = t().frame.clickRegions[0];

    press(Qt::Key_Return);
    EXPECT_TRUE(t().pendingRamLoad.active) << "Enter is taken but loads nothing";
    const PanelGeometry& panel = t().frame.panel;
    click(QPoint(static_cast<int>(panel.left) + 4, static_cast<int>(cancel.top + 2)));
    EXPECT_TRUE(t().pendingRamLoad.active) << "a click beside the button";
    const Rect key0 = BoardLayout.keyColour[0].extent;
    click(onBoard((key0.left + key0.right) / 2, (key0.top + key0.bottom) / 2));
    EXPECT_TRUE(t().pendingRamLoad.active);
    EXPECT_FALSE(keyDown(0)) << "the board beneath gets no click";

    click(centre(cancel));
    EXPECT_FALSE(t().pendingRamLoad.active);
    EXPECT_EQ(t().processorStatus.text, u"RAM load cancelled");
    EXPECT_EQ(ram(0, 256), before);
}

TEST_F(RamLoadWindow, TheClipboardReachesRamFromTheScreenAndTheMenu) {
    press(Qt::Key_F3);
    frame();
    QGuiApplication::clipboard()->setText(QStringLiteral("86 01 97 10 3F"));
    click(centre(t().frame.clickRegions.at(4)));  // "Ctrl+V Paste"
    EXPECT_EQ(ram(0, 5), (Bytes{0x86, 0x01, 0x97, 0x10, 0x3F}));
    EXPECT_EQ(t().processorStatus.text, u"Pasted 5 byte(s) into RAM 0000-0004");

    // S-records through the Machine menu: the overlay names the clipboard, Esc drops it.
    QGuiApplication::clipboard()->setText(QString::fromStdString(record(0x0040, {1, 2, 3})));
    runCommand(CommandPaste);
    ASSERT_TRUE(t().pendingRamLoad.active);
    EXPECT_EQ(t().pendingRamLoad.sourceName, u"the clipboard");
    press(Qt::Key_Escape);
    EXPECT_FALSE(t().pendingRamLoad.active);
    EXPECT_EQ(ram(0x40, 3), Bytes(3, 0));
    EXPECT_TRUE(t().view.processorScreenShown);
}

TEST_F(RamLoadWindow, DroppedFilesLoadAsTheFileMenuLoadsThem) {
    EXPECT_TRUE(program.window().acceptDrops());
    EXPECT_FALSE(view().acceptDrops()) << "the board view leaves its drops to the window";

    // S-records: the overlay, as File > Load RAM... shows it.
    const QString program19 = writeFile(QStringLiteral("prog.s19"), TwoRuns);
    ASSERT_TRUE(dropFile(program19));
    ASSERT_TRUE(t().pendingRamLoad.active);
    EXPECT_EQ(t().pendingRamLoad.sourceName, program19.toStdU16String());
    EXPECT_EQ(t().pendingRamLoad.totalBytes, 32u);
    frame();
    EXPECT_EQ(t().frame.clickRegions.size(), 2u);
    press(Qt::Key_Escape);

    // A .bin file, or S-records with Shift held, replace the ROM.
    const QString tiny = writeFile(QStringLiteral("tiny.bin"), std::string("\x01\x02\x03\x04", 4));
    ASSERT_TRUE(dropFile(tiny));
    EXPECT_EQ(rom(), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(t().romNotice.text.substr(0, 11), u"ROM loaded:");
    const QString romRecords = writeFile(QStringLiteral("rom.s19"), record(0xFFFE, {0xFC, 0x00}));
    ASSERT_TRUE(dropFile(romRecords, Qt::ShiftModifier));
    EXPECT_EQ(rom(), (Bytes{0xFC, 0x00}));
    EXPECT_FALSE(t().pendingRamLoad.active);

    // Text or a web link is no file: the window refuses the drag.
    QMimeData text;
    text.setText(QStringLiteral("86 01"));
    EXPECT_FALSE(drop(text));
    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("https://example.org/prog.s19"))});
    EXPECT_FALSE(drop(link));
    EXPECT_EQ(rom(), (Bytes{0xFC, 0x00}));
}

// The learner's loop: a dropped source with an error says where in the warning box; fixed in
// the editor and reloaded with Ctrl+R it is in RAM at once, and DO runs it.
TEST_F(RamLoadWindow, ADroppedSourceIsFixedAndReloadedWithCtrlR) {
    const std::string fixed =
        "OUTSTO  EQU     $FD8D\n"
        "        ORG     $0000\n"
        "START   JSR     OUTSTO\n"
        "        FCB     $4E,$77,$47,$4F,0,0,$80\n"
        "STOP    BRA     STOP\n";
    std::string broken = fixed;
    broken.replace(broken.find("OUTSTO\n        FCB"), 6, "outsto");
    const QString path = writeFile(QStringLiteral("cafe.asm"), broken);
    QString warning;
    answerNextMessageBox(program.window(), warning);
    ASSERT_TRUE(dropFile(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !warning.isEmpty(); }, 5000));
    EXPECT_EQ(warning, "cafe.asm:3: undefined label 'outsto' (did you mean 'OUTSTO'?)");
    EXPECT_FALSE(t().pendingRamLoad.active);

    writeFile(QStringLiteral("cafe.asm"), fixed);
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(t().pendingRamLoad.active);
    EXPECT_EQ(ram(0, 3), (Bytes{0xBD, 0xFD, 0x8D}));
    EXPECT_EQ(t().romNotice.text, u"Loaded 12 byte(s) into RAM (" + path.toStdU16String() + u")");

    press(Qt::Key_F1);  // the guide away, the board beneath
    press(Qt::Key_F5);
    ASSERT_TRUE(waitForDisplay("CPU UP"));
    for (const char c : {'d', '0', '0', '0', '0'}) QTest::keyClick(&view(), c);
    EXPECT_TRUE(waitForDisplay("CAFE  ")) << display();
}

}  // namespace
}  // namespace kobalux::testing
