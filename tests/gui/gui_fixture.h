// The real program's window, started as kobalux starts it (without sound), with helpers to
// render frames, read the latches, find board pixels in the window, click and answer the
// open-file dialog.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "board/display_text.h"
#include "gui/board_view.h"
#include "gui/main_window.h"
#include "gui/program.h"
#include "presentation/board_layout.h"
#include "shell/trainer.h"

namespace kobalux::testing {

inline ProgramOptions quietOptions(std::vector<std::u16string> arguments = {}) {
    ProgramOptions options;
    options.arguments = std::move(arguments);
    options.sound = false;
    return options;
}

struct GuiTest : ::testing::Test {
    explicit GuiTest(ProgramOptions options = quietOptions()) : program(std::move(options)) {}

    void SetUp() override {
        ASSERT_EQ(program.start(), 0);
        program.effects().setSoundOutput([this](Sound s) { sounds.push_back(soundNumber(s)); });
    }

    Trainer& t() { return program.trainer(); }
    BoardView& view() { return *program.window().boardView(); }

    // The board view's next frame, painted as a paint event paints it.
    QImage frame() { return view().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::array<uint8_t, 48> latches() {
        std::lock_guard<std::mutex> hold(t().machine.machineLock);
        return t().io.segmentLatch;
    }
    void setLatches(uint8_t value) {
        std::lock_guard<std::mutex> hold(t().machine.machineLock);
        t().io.segmentLatch.fill(value);
    }
    std::string display() { return displayText(latches()); }
    bool keyDown(int key) {
        std::lock_guard<std::mutex> hold(t().machine.machineLock);
        return t().io.keyDown[static_cast<std::size_t>(key)] != 0;
    }

    // Waits (running the event loop) until the display reads text.
    bool waitForDisplay(const std::string& text, int timeoutMs = 10000) {
        return QTest::qWaitFor([&] { return display() == text; }, timeoutMs);
    }

    // The window point where board pixel (x, y) is drawn.
    QPoint onBoard(int x, int y) {
        const BoardFit& fit = t().frame.fit;
        return QPoint(static_cast<int>(std::floor(fit.offsetX + (x + 0.5f) * fit.scale)),
                      static_cast<int>(std::floor(fit.offsetY + (y + 0.5f) * fit.scale)));
    }
    // A board rectangle in window pixels, grown by margin on every side.
    QRect onBoardRect(const Rect& r, int margin) {
        const BoardFit& fit = t().frame.fit;
        const int left = static_cast<int>(std::floor(fit.offsetX + r.left * fit.scale)) - margin;
        const int top = static_cast<int>(std::floor(fit.offsetY + r.top * fit.scale)) - margin;
        const int right = static_cast<int>(std::ceil(fit.offsetX + r.right * fit.scale)) + margin;
        const int bottom = static_cast<int>(std::ceil(fit.offsetY + r.bottom * fit.scale)) + margin;
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&view(), key, modifiers);
    }
    void click(QPoint at) { QTest::mouseClick(&view(), Qt::LeftButton, {}, at); }

    // Answers the next open-file dialog with path and keeps the filter list it offered.
    void chooseInNextFileDialog(const QString& path, QStringList& filters) {
        QTimer::singleShot(0, [this, path, &filters] {
            auto* dialog = qobject_cast<QFileDialog*>(program.window().dialogs().current());
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();  // public in QDialog; the dialog's own runs
        });
    }

    Program program;
    std::vector<int> sounds;
};

// Calls open, which opens a dialog of window's and returns once it has closed, and runs inside
// on the dialog while it is open. A dialog still open after 5 s is closed, and the test fails.
inline void withDialogOpen(MainWindow& window, const std::function<void()>& open,
                           const std::function<void(QDialog&)>& inside) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QDialog* dialog = window.dialogs().current();
        ASSERT_NE(dialog, nullptr) << "no dialog is open";
        ran = true;
        inside(*dialog);
    });
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the dialog did not close";
        if (QDialog* dialog = window.dialogs().current()) dialog->reject();
    });
    rescue.start(5000);
    open();
    EXPECT_TRUE(ran);
}

// The middle of a click region, in window pixels.
inline QPoint centre(const ClickRegion& r) {
    return QPoint(static_cast<int>((r.left + r.right) / 2),
                  static_cast<int>((r.top + r.bottom) / 2));
}

// The pixels where two frames differ.
inline std::vector<QPoint> differences(const QImage& a, const QImage& b) {
    std::vector<QPoint> points;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) points.emplace_back(x, y);
        }
    }
    return points;
}

// The largest difference of one colour channel between two frames of the same size.
inline int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (QPoint p : differences(a, b)) {
        const QRgb x = a.pixel(p), y = b.pixel(p);
        largest = std::max({largest, std::abs(qRed(x) - qRed(y)), std::abs(qGreen(x) - qGreen(y)),
                            std::abs(qBlue(x) - qBlue(y))});
    }
    return largest;
}

}  // namespace kobalux::testing
