// The main window as the user meets it: title, icon, menu bar texts and check marks, the menu
// commands, the open-file dialog, closing, and the failures that stop start-up.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include "gui/menu_bar.h"
#include "gui_fixture.h"
#include "shell/commands.h"

namespace kobalux::testing {
namespace {

using Window = GuiTest;

// The four sizes are checked because QIcon may hand back a smaller pixmap than it was asked for:
// an equal width shows that the icon holds a picture at least that large.
TEST_F(Window, OpensOffWithTheInformationScreen) {
    const MainWindow& w = program.window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kobalux - Heathkit ET-3400 emulator"));
    EXPECT_TRUE(w.isVisible());
    for (int size : {16, 32, 48, 256}) {
        EXPECT_EQ(w.windowIcon().pixmap(size, size).width(), size) << size;
    }
    EXPECT_TRUE(t().view.infoScreenShown);
    EXPECT_FALSE(t().run.powerOn);
    EXPECT_FALSE(t().run.running);
    // The board was fitted to the client area before the first paint.
    EXPECT_EQ(t().frame.fit, fitBoard({}, static_cast<unsigned>(view().width()),
                                      static_cast<unsigned>(view().height()), 2500, 2317));
}

// Collects every menu's items into one flat list. A "-" stands for a separator item, not for the
// border between two menus, so the list does not say which menu an item belongs to.
TEST_F(Window, MenuBarTextsAndCheckMarks) {
    const QList<QAction*> menus = program.window().menuBar()->actions();
    QStringList titles;
    QStringList items;
    for (QAction* menu : menus) {
        titles << menu->text();
        for (QAction* item : menu->menu()->actions()) {
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
            // The key names are plain text after the tab. With a real shortcut on the item, Qt
            // would give the key to the action before the board view saw it.
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
        }
    }
    EXPECT_EQ(titles, QStringList({"&File", "&Machine", "&View", "&Help"}));
    EXPECT_EQ(items, QStringList({
                         QString::fromUtf16(u"&Load ROM\u2026"),
                         QString::fromUtf16(u"Load &RAM\u2026"),
                         "-",
                         "E&xit",
                         "-",
                         "R&eload\tCtrl+R",  // after the system's own items
                         "&Run / Pause\tF5",
                         "S&tep\tF6",
                         "&Reset\tF2",
                         "-",
                         "Paste clipboard to RAM\tCtrl+V",
                         "&Fullscreen\tF11",
                         "&Processor screen",
                         "RAM &dump",
                         "RAM address &digits: 4 hex",
                         "Optional &RAM (IC16/IC17)",
                         "-",
                         "De&bugger\tCtrl+D",  // after the system's own items
                         "&Information...\tF1",
                         "&About",
                     }));

    auto action = [&](int id) { return program.window().menuAction(id); };
    for (int id : {CommandFullScreen, CommandProcessorScreen}) {
        EXPECT_FALSE(action(id)->isCheckable()) << id;
    }
    EXPECT_TRUE(action(CommandRamAddressDigits)->isChecked());
    EXPECT_FALSE(action(CommandRamDump)->isChecked());
    EXPECT_FALSE(action(CommandOptionalRam)->isChecked());

    // The menu item and F4 must change the same setting and leave the same check mark: off at
    // first, on after the trigger, off again after the key.
    action(CommandOptionalRam)->trigger();
    EXPECT_TRUE(t().machine.optionalRamEnabled);
    EXPECT_TRUE(action(CommandOptionalRam)->isChecked());
    press(Qt::Key_F4);  // the key changes the check mark too
    EXPECT_FALSE(t().machine.optionalRamEnabled);
    EXPECT_FALSE(action(CommandOptionalRam)->isChecked());

    // The mark is set while addresses have four digits, so triggering the item once takes it away.
    action(CommandRamAddressDigits)->trigger();
    EXPECT_FALSE(t().view.ramAddressFourDigits);
    EXPECT_FALSE(action(CommandRamAddressDigits)->isChecked());
    action(CommandRamDump)->trigger();
    EXPECT_TRUE(t().view.ramDumpShown);
    EXPECT_TRUE(action(CommandRamDump)->isChecked());
}

// The commands run in sequence on one program, and each step starts from the state the one before
// it left. Moving a step changes what the later ones must expect.
TEST_F(Window, MenuCommandsReachTheTrainer) {
    auto run = [&](int id) { program.window().menuAction(id)->trigger(); };
    // F1 closes the screen that is open from the start, whereas the menu item used next leaves an
    // open screen open.
    press(Qt::Key_F1);
    EXPECT_FALSE(t().view.infoScreenShown);
    run(CommandInformation);
    EXPECT_TRUE(t().view.infoScreenShown);
    run(CommandInformation);  // the item only opens it
    EXPECT_TRUE(t().view.infoScreenShown);

    run(CommandRunPause);
    EXPECT_TRUE(t().run.running);
    EXPECT_EQ(sounds, std::vector<int>{17});
    run(CommandReset);
    run(CommandRunPause);
    EXPECT_FALSE(t().run.powerOn);
    EXPECT_EQ(sounds, (std::vector<int>{17, 16, 18}));

    // The information screen is drawn over the processor screen, so choosing the processor screen
    // must leave the other one closed.
    run(CommandProcessorScreen);
    EXPECT_TRUE(t().view.processorScreenShown);
    EXPECT_FALSE(t().view.infoScreenShown);
    run(CommandStep);
    EXPECT_EQ(t().machine.cpu.pc, 0xFC03) << "one instruction from the reset vector";

    run(CommandRunPause);  // on the processor screen F5 runs; closing the window stops it
    ASSERT_TRUE(t().run.running);
    // The processor was asserted to be running just before, so finding it stopped here shows that
    // closing the window did it.
    run(CommandExit);
    EXPECT_FALSE(program.window().isVisible());
    EXPECT_TRUE(t().run.quitting);
    EXPECT_FALSE(t().run.running);
}

TEST_F(Window, LoadRomAsksWithTheRomFilters) {
    QTemporaryDir dir;
    const QString rom = dir.filePath(QStringLiteral("tiny.bin"));
    QFile file(rom);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x01\x02\x03\x04", 4));
    file.close();

    QStringList filters;
    // The answer is arranged before the command is triggered, because the checks that follow
    // expect the dialog to be over by then.
    chooseInNextFileDialog(rom, filters);
    program.window().menuAction(CommandLoadRom)->trigger();
    EXPECT_EQ(filters,
              QStringList({"ROM files (*.s19 *.sre *.hex *.bin *.rom *.txt)", "All files (*)"}));
    // A short binary image keeps its own size: four bytes in the file give a ROM of four, with no
    // padding.
    EXPECT_EQ(t().machine.rom, (std::vector<uint8_t>{1, 2, 3, 4}));
    // The first 11 characters are exactly "ROM loaded:"; the rest of the text depends on the size
    // and the addresses.
    EXPECT_EQ(t().romNotice.text.substr(0, 11), u"ROM loaded:");
}

// Start-up stops with an error box when the pictures cannot be loaded.
TEST(StartUp, MissingBoardPicturesEndItWithAMessage) {
    for (int missing : {101, 102, 103, 104, 105}) {
        ProgramOptions options = quietOptions();
        options.pictures = [missing](int id) {
            return id == missing ? QByteArray() : embeddedPicture(id);
        };
        // Declared before the program because the callback holds a reference to it and the program
        // holds the callback.
        QStringList reported;
        options.reportStartFailure = [&](QWidget* owner, const QString& text) {
            // The window already exists as the owner of the message, though it must not be visible
            // after the failure.
            EXPECT_NE(owner, nullptr);
            reported << text;
        };
        Program program(std::move(options));
        EXPECT_EQ(program.start(), 1) << missing;
        EXPECT_EQ(reported, QStringList{"Failed to load embedded board resources."}) << missing;
        EXPECT_FALSE(program.window().isVisible());
    }
}

// Every picture id from 107 on gives no bytes here, and start() still returns 0. The picture is
// then left null, so code that uses infoPictures must cope with that.
TEST(StartUp, MissingInformationPicturesAreNoFailure) {
    ProgramOptions options = quietOptions();
    options.pictures = [](int id) { return id >= 107 ? QByteArray() : embeddedPicture(id); };
    Program program(std::move(options));
    EXPECT_EQ(program.start(), 0);
    EXPECT_TRUE(program.renderer().infoPictures[0].isNull());
}

}  // namespace
}  // namespace kobalux::testing
