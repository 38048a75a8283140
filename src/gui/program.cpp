/*
 * Owns the program's parts and runs them in order: the constructor wires the trainer to its
 * effects and timer, start() builds the window and loads what it needs, and runProgram() then
 * enters the event loop. Shutdown runs after the loop, and again harmlessly from the destructor,
 * which also covers a failed start. The emulation thread is stopped before the sound and pictures
 * are released.
 */
#include "gui/program.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <filesystem>

#include "gui/board_view.h"
#include "gui/main_window.h"
#include "loading/rom_image.h"
#include "resource_bytes.h"
#include "resource_paths.h"
#include "shell/command_line.h"
#include "shell/dispatch.h"
#include "shell/trainer.h"
#include "shell/window_frame.h"

namespace kobalux {

QIcon programIcon() {
    QIcon icon;
    for (int size : IconSizes) {
        const QString path = QString::fromStdString(iconResourcePath(size));
        // Only sizes that exist are added, so the icon stays null when none does.
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

// effects_ is declared before trainer_, so it is already constructed when the Trainer receives it.
Program::Program(ProgramOptions options)
    : options_(std::move(options)), trainer_(std::make_unique<Trainer>(effects_)) {
    // The Trainer's records exist from here on: the monitor is in ROM and the processor reset,
    // the trainer Off and the information screen open.
    if (!options_.reportStartFailure) {
        options_.reportStartFailure = [](QWidget* owner, const QString& text) {
            QMessageBox::critical(owner, QString::fromUtf16(ProgramCaption), text);
        };
    }
    // The lambda needs no context object, since timer_ is a member and its connection ends with
    // it.
    QObject::connect(&timer_, &QTimer::timeout, [this] { handleTimer(*trainer_); });
}

// Detaches the effects while window_ still exists; the members are destroyed only after this body.
Program::~Program() {
    shutdown();
    effects_.attachWindow(nullptr);  // the view goes with the window
}

// The window is made first so that a failure box has an owner. On failure it is never shown, and
// neither the sound nor the timer is started.
int Program::start() {
    const QIcon icon = programIcon();

    // The window and its menu bar, sized and centred in the screen's available area.
    window_ = std::make_unique<MainWindow>(*trainer_, renderer_);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const ScreenRect place = mainWindowRect({area.x(), area.y(), area.width(), area.height()});
    window_->resize(place.width, place.height);
    window_->move(place.left, place.top);
    window_->setWindowIcon(icon);
    effects_.attachWindow(window_.get());

    const auto fail = [this](const char16_t* text) {
        options_.reportStartFailure(window_.get(), QString::fromUtf16(text));
        return 1;
    };
    if (!initRenderer(renderer_)) return fail(RendererFailedText);
    if (!loadBoardResources(renderer_, trainer_->frame, options_.pictures)) {
        return fail(ResourcesFailedText);
    }

    // Without an audio output the program runs silently.
    if (options_.sound) {
        initSoundBank(soundBank_, resourceBytes);
        // The lambda refers to this Program's sound bank, which is why shutdown() clears the
        // output before releasing the bank.
        effects_.setSoundOutput([this](Sound sound) { playSound(soundBank_, sound); });
    }

    if (const auto rom = romPathFromArguments(options_.arguments)) {
        LoadContext loads = trainer_->loads();
        loadRom(loads, std::filesystem::path(*rom));
    }

    // The first fit, with the client area the window will open with.
    window_->layout()->activate();
    // Needs the layout activated just before, which gives the board view its size while the window
    // is still hidden.
    window_->boardView()->fitBoardToSize();

    // Ticks are delivered only once the event loop runs, so none can interrupt the rest of
    // start-up.
    timer_.start(static_cast<int>(TimerPeriodMs));
    window_->show();
    window_->boardView()->setFocus();
    return 0;
}

void Program::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    timer_.stop();
    // The quitting flag is raised before the thread is stopped, as in MainWindow::closeEvent.
    // After a normal close both steps have already run once.
    trainer_->run.quitting.store(true);
    stopEmulation(trainer_->run);
    effects_.setSoundOutput({});
    releaseSoundBank(soundBank_);
    releaseRenderer(renderer_);
}

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgramOptions options;
    const QStringList arguments = QCoreApplication::arguments();
    // Starts at 1 to skip the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        options.arguments.push_back(arguments[i].toStdU16String());
    }
    // Declared after app, so the window and timer are destroyed while the QApplication still
    // exists, also on the early return.
    Program program(std::move(options));
    if (const int failed = program.start(); failed != 0) return failed;
    const int code = QApplication::exec();
    program.shutdown();
    return code;
}

}  // namespace kobalux
