// The program's dialogs (About, the open-file dialogs, the warning box) as the window runs
// them: a close request while one is open ends the program after closing it, and while one is
// open no other opens, whatever the user or a file drop asks for.
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QDialog>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "gui/about_dialog.h"
#include "gui/dialogs.h"
#include "gui_fixture.h"
#include "shell/commands.h"

namespace kobalux::testing {
namespace {

// The dialogs the program opens, each as the user opens it.
struct Opener {
    const char* name;
    std::function<void(Program&)> open;
    std::function<bool(QDialog*)> isIt;
};

const Opener& opener(int index) {
    static const Opener openers[] = {
        {"About", [](Program& p) { p.window().runCommand(CommandAbout); },
         [](QDialog* d) { return dynamic_cast<AboutDialog*>(d) != nullptr; }},
        {"Load ROM", [](Program& p) { p.window().runCommand(CommandLoadRom); },
         [](QDialog* d) { return qobject_cast<QFileDialog*>(d) != nullptr; }},
        {"Load RAM", [](Program& p) { p.window().runCommand(CommandLoadRam); },
         [](QDialog* d) { return qobject_cast<QFileDialog*>(d) != nullptr; }},
        {"warning box",
         [](Program& p) {
             p.effects().showWarning(u"Could not read x.s19: Is a directory.", u"Kobalux");
         },
         [](QDialog* d) { return qobject_cast<QMessageBox*>(d) != nullptr; }},
    };
    return openers[index];
}
constexpr int Openers = 4;

// The windows on the screen that are dialogs.
int dialogsShown() {
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qobject_cast<QDialog*>(w) != nullptr) ++shown;
    }
    return shown;
}

// Watches for warning boxes and answers each with OK, keeping its text.
struct WarningAnswerer {
    explicit WarningAnswerer(MainWindow& window) {
        QObject::connect(&timer, &QTimer::timeout, [this, &window] {
            auto* box = qobject_cast<QMessageBox*>(window.dialogs().current());
            if (box != nullptr && box->isVisible()) {
                texts << box->text();
                box->accept();
            }
        });
        timer.start(10);
    }
    QTimer timer;
    QStringList texts;
};

// A fresh program for one row of a table, started as kobalux starts.
struct Started {
    Started() { EXPECT_EQ(program.start(), 0); }
    Program program{quietOptions()};

    // Opens the dialog of o and runs inside on it, checking it is that dialog.
    void withOpen(const Opener& o, const std::function<void(QDialog&)>& inside) {
        withDialogOpen(
            program.window(), [&] { o.open(program); },
            [&](QDialog& dialog) {
                EXPECT_TRUE(o.isIt(&dialog));
                inside(dialog);
            });
    }
};

// Runs body once for each dialog, with a fresh program each time.
void forEachDialog(const std::function<void(const Opener&, Started&, MainWindow&)>& body) {
    for (int i = 0; i < Openers; ++i) {
        SCOPED_TRACE(opener(i).name);
        Started row;
        body(opener(i), row, row.program.window());
    }
}

TEST(Dialogs, ACloseRequestWhileOneIsOpenClosesItThenTheWindow) {
    forEachDialog([](const Opener& o, Started& row, MainWindow& window) {
        Program& program = row.program;
        togglePowerOrRun(program.trainer().run, false);  // closing stops the processor too
        row.withOpen(o, [&](QDialog& dialog) {
            // The close box, as the window system's request reaches the window. (QWindow's
            // close() would be a close by the program itself, which Qt never holds back.)
            QCloseEvent request;
            QApplication::sendEvent(window.windowHandle(), &request);
            EXPECT_FALSE(dialog.isVisible()) << "the dialog closes at once";
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 2000))
            << "the window was not closed after the dialog";
        EXPECT_TRUE(program.trainer().run.quitting);
        EXPECT_FALSE(program.trainer().run.running);
        EXPECT_EQ(dialogsShown(), 0);
        EXPECT_FALSE(program.trainer().pendingRamLoad.active);
    });
}

// Everything that could open a second dialog while one is open: the menu commands (as the
// menu or a shortcut would run them), the menu bar's keys, a warning, a dropped file.
TEST(Dialogs, WhileOneIsOpenNoOtherOpensAndAWarningWaitsItsTurn) {
    forEachDialog([](const Opener& o, Started& row, MainWindow& window) {
        Program& program = row.program;
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(QStringLiteral("/dev/null"))});
        std::unique_ptr<WarningAnswerer> answerer;
        row.withOpen(o, [&](QDialog& dialog) {
            for (int command : {CommandAbout, CommandLoadRom, CommandLoadRam}) {
                window.menuAction(command)->trigger();
                EXPECT_EQ(window.dialogs().current(), &dialog) << command;
            }
            QTest::keyClick(window.windowHandle(), Qt::Key_F, Qt::AltModifier);
            QTest::keyClick(window.windowHandle(), Qt::Key_H, Qt::AltModifier);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
            // A drop is refused; a second warning waits until this dialog has closed.
            QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &dropped, Qt::LeftButton, {});
            QApplication::sendEvent(&window, &enter);
            EXPECT_FALSE(enter.isAccepted());
            program.effects().showWarning(u"later", u"Kobalux - Load RAM");
            EXPECT_EQ(dialogsShown(), 1);
            answerer = std::make_unique<WarningAnswerer>(window);
            dialog.reject();
        });
        ASSERT_TRUE(answerer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !answerer->texts.isEmpty(); }, 2000));
        EXPECT_EQ(answerer->texts, QStringList{"later"});
        EXPECT_EQ(dialogsShown(), 0);
        EXPECT_TRUE(window.isVisible());
    });
}

// Keys typed into the open-file dialog's name field reach it also through the completer's list,
// a window of its own that belongs to no widget.
TEST(Dialogs, APathTypedIntoTheFileDialogArrivesWholeWhileItsCompleterShows) {
    Started row;
    row.withOpen(opener(2), [&](QDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("/"));
        QCompleter* completer = name->completer();
        ASSERT_NE(completer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 2000));
        QTest::keyClicks(completer->popup(), QStringLiteral("dev"));
        EXPECT_EQ(name->text(), QStringLiteral("/dev"));
        dialog.reject();
    });
}

// A file dropped just before a dialog opens is loaded after it, with its warning then.
TEST(Dialogs, ADropAnsweredBeforeADialogLoadsAfterIt) {
    Started row;
    MainWindow& window = row.program.window();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/dev/null"))});  // no regular file
    const QPoint at(window.width() / 2, window.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    WarningAnswerer answerer(window);
    row.withOpen(opener(0), [&](QDialog& about) {
        QTest::qWait(50);  // the drop's load would run now, were it not waiting
        EXPECT_EQ(dialogsShown(), 1);
        about.reject();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answerer.texts.isEmpty(); }, 2000));
    EXPECT_EQ(answerer.texts, QStringList{"Could not read /dev/null: Not a regular file."});
}

}  // namespace
}  // namespace kobalux::testing
