// The About window as Help > About opens it: modal over the main window, its text and the
// licence resource, its layout and place, and every way of closing it.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "gui/about_dialog.h"
#include "gui_fixture.h"
#include "shell/commands.h"
#include "shell/window_frame.h"

namespace kobalux::testing {
namespace {

using AboutWindow = GuiTest;

// Opens Help > About and runs inside on the open dialog; returns once the dialog has closed.
void withAboutOpen(MainWindow& window, const std::function<void(AboutDialog&)>& inside) {
    withDialogOpen(
        window, [&] { window.runCommand(CommandAbout); },
        [&](QDialog& dialog) {
            auto* about = dynamic_cast<AboutDialog*>(&dialog);
            // ASSERT_NE returns from this lambda only: inside never gets a null pointer, but the
            // calling test carries on after the helper returns.
            ASSERT_NE(about, nullptr) << "the dialog open is not the About window";
            inside(*about);
        });
    // This is also the check that each way of closing worked: the callers need no check of their
    // own after closing.
    EXPECT_EQ(window.dialogs().current(), nullptr);
}

// A ScreenRect carries a width and a height, not a right and bottom edge, so the four values go
// straight into QRect's constructor.
QRect rectOf(const ScreenRect& r) {
    return {r.left, r.top, r.width, r.height};
}

TEST_F(AboutWindow, ShowsTheTextOverTheWindowLaidOutAndPlacedInTheScreen) {
    withAboutOpen(program.window(), [&](AboutDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Kobalux"));
        const QString text = dialog.textBox()->toPlainText();
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("Kobalux - Heathkit ET-3400 emulator\nVersion 2.0\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\n\nMIT License\n")));
        for (const char* notice : {"Qt 6", "OpenAL Soft", "DejaVu"}) {
            EXPECT_TRUE(text.contains(QLatin1String(notice))) << notice;
        }
        // The resource's lines end in CR LF, but the text read back from the box must have LF
        // alone.
        EXPECT_FALSE(text.contains(QLatin1Char('\r')));
        EXPECT_TRUE(dialog.textBox()->isReadOnly());
        EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
        EXPECT_TRUE(dialog.okButton()->isDefault());

        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect place =
            rectOf(aboutWindowRect({area.x(), area.y(), area.width(), area.height()}));
        // The place is compared with the outer frame's corner, title bar included, while size() is
        // the area inside the frame.
        EXPECT_EQ(dialog.frameGeometry().topLeft(), place.topLeft());
        EXPECT_EQ(dialog.size(), place.size());
        // The margins hold at any size.
        for (QSize size : {place.size(), QSize(500, 300)}) {
            dialog.resize(size);
            const int w = size.width(), h = size.height();
            EXPECT_EQ(dialog.textBox()->geometry(), QRect(12, 12, w - 24, h - 62)) << w;
            // At 500 by 300 the text box is 476 by 238 from (12, 12) and so ends at y 250; the
            // button starts at (398, 258), 8 below it, and leaves 12 free to its right and
            // beneath.
            EXPECT_EQ(dialog.okButton()->geometry(), QRect(w - 102, h - 42, 90, 30)) << w;
        }

        // The main window takes no keys or clicks while the About window is open.
        QTest::keyClick(program.window().windowHandle(), Qt::Key_F1);
        // Key and click go to the window handle, where Qt holds back input for a window blocked by
        // a modal one; sent straight to a widget they would bypass that. The point is therefore
        // mapped from the view into the main window.
        QTest::mouseClick(program.window().windowHandle(), Qt::LeftButton, {},
                          view().mapTo(&program.window(), view().rect().center()));
        // The information screen is up from the start and F1 closes it, so true means the key was
        // held back.
        EXPECT_TRUE(t().view.infoScreenShown);
        dialog.accept();
    });
    // Afterwards it does again.
    QTest::keyClick(program.window().windowHandle(), Qt::Key_F1);
    // The same key by the same route now works, so it was the open dialog that stopped it before.
    EXPECT_FALSE(t().view.infoScreenShown);
}

TEST_F(AboutWindow, OkEnterEscAndTheCloseBoxCloseIt) {
    struct Closer {
        const char* name;
        bool textBoxFocused;
        std::function<void(AboutDialog&)> close;
    };
    // The returned lambda copies k, since the parameter is gone by the time a row runs it.
    const auto key = [](Qt::Key k) {
        return [k](AboutDialog& d) { QTest::keyClick(d.windowHandle(), k); };
    };
    // The two rows with the focus in the text check that the read-only box does not keep Enter or
    // Esc to itself.
    const Closer closers[] = {
        {"OK", false, [](AboutDialog& d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); }},
        {"Enter", false, key(Qt::Key_Enter)},
        {"Return", false, key(Qt::Key_Return)},
        {"Esc", false, key(Qt::Key_Escape)},
        {"Enter in the text", true, key(Qt::Key_Return)},
        {"Esc in the text", true, key(Qt::Key_Escape)},
        {"close box", false, [](AboutDialog& d) { d.windowHandle()->close(); }},
    };
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.name);
        withAboutOpen(program.window(), [&](AboutDialog& dialog) {
            dialog.activateWindow();
            if (closer.textBoxFocused) dialog.textBox()->setFocus();
            closer.close(dialog);
        });
    }
}

TEST(LicenceText, ReadOnceAndAgainOnlyWhileMissing) {
    int reads = 0;
    QByteArray resource;
    // The reader captures resource by reference, so each assignment below changes what the next
    // read would find.
    LicenceText licence([&] {
        ++reads;
        return resource;
    });
    EXPECT_EQ(licence.text(), u"");
    EXPECT_EQ(licence.text(), u"");
    EXPECT_EQ(reads, 2) << "a missing licence is looked for at each opening";
    resource = "MIT \xE2\x80\x94 ok\r\n";
    // The three bytes E2 80 94 are one UTF-8 character, U+2014, and CR LF is still in the text at
    // this stage.
    EXPECT_EQ(licence.text(), u"MIT \u2014 ok\r\n");
    resource = "changed";
    EXPECT_EQ(licence.text(), u"MIT \u2014 ok\r\n");
    // Four calls, three reads: two found nothing, the third found the licence, and the fourth
    // returned the kept text although the resource had changed.
    EXPECT_EQ(reads, 3);
}

TEST(LicenceText, TheResourceIsTheLicenceThenTheNoticesInCrLfLines) {
    const QByteArray bytes = readLicenceResource();
    ASSERT_TRUE(bytes.startsWith("MIT License\r\n")) << "no byte-order mark, CR LF lines";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool lf = bytes[i] == '\n', cr = bytes[i] == '\r';
        // The test for i == 0 comes first so that bytes[i - 1] is never read before the start; the
        // next line guards the end likewise.
        ASSERT_FALSE(lf && (i == 0 || bytes[i - 1] != '\r')) << "bare LF at " << i;
        ASSERT_FALSE(cr && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) << "bare CR at " << i;
    }
    const qsizetype notices = bytes.indexOf("Kobalux is built with");
    // indexOf gives -1 for a text not found, which is greater than no other result, so missing
    // notices fail here.
    EXPECT_GT(notices, bytes.indexOf("SOFTWARE.\r\n\r\n"));
    EXPECT_GT(bytes.indexOf("OpenAL Soft"), notices);
}

}  // namespace
}  // namespace kobalux::testing
