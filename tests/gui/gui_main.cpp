// The gui tests' main: a QApplication on the offscreen platform (no display needed), then
// every test on the window thread.
#include <gtest/gtest.h>

#include <QApplication>

// Fontconfig and Qt keep a few allocations for the whole process; they are not ours to report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6Gui\nleak:libQt6Core\nleak:libdbus-1\nleak:libQt6DBus\n";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A test that closes its window must not end the event loops of the tests after it.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
