// The kobalux program from start to end: start-up in a fixed order (the window, the renderer
// and pictures, sound, the command line's ROM, the first fit, the 30 ms timer, then showing
// the window with the information screen open and the trainer Off) and the orderly shutdown.
// Thread affinity: the window thread alone.
#pragma once

#include <QIcon>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/renderer.h"
#include "gui/window_effects.h"
#include "sound/sound_bank.h"

namespace kobalux {

struct Trainer;
class MainWindow;

inline constexpr const char16_t* ProgramCaption = u"Kobalux";
inline constexpr const char16_t* RendererFailedText = u"Failed to initialise Direct2D.";
inline constexpr const char16_t* ResourcesFailedText = u"Failed to load embedded board resources.";

struct ProgramOptions {
    std::vector<std::u16string> arguments;  // the command line without the program's name
    PictureSource pictures = embeddedPicture;
    bool sound = true;  // false: no audio output is opened and every sound is silent
    // Tells the user that start-up failed; by default an error box owned by the window.
    std::function<void(QWidget* owner, const QString& text)> reportStartFailure;
};

// The program's icon from every embedded size; the platform's default when none is there.
QIcon programIcon();

class Program {
public:
    explicit Program(ProgramOptions options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs start-up up to showing the window. 0 when the window is up; otherwise the exit
    // code (1), after the failure was reported.
    int start();
    // Stops the timer and the emulation thread, releases the sound bank, then the pictures.
    // Harmless to repeat.
    void shutdown();

    Trainer& trainer() { return *trainer_; }
    MainWindow& window() { return *window_; }
    Renderer& renderer() { return renderer_; }
    WindowEffects& effects() { return effects_; }

private:
    ProgramOptions options_;
    WindowEffects effects_;
    std::unique_ptr<Trainer> trainer_;  // the process-wide records; goes before the effects
    Renderer renderer_;
    SoundBank soundBank_;
    std::unique_ptr<MainWindow> window_;
    QTimer timer_;
    bool shutDown_ = false;
};

// The whole program: what main() runs. Returns the process's exit code.
int runProgram(int argc, char** argv);

}  // namespace kobalux
