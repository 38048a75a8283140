// The window's drawing cost on Qt's offscreen raster backend. PaintFrame: one whole frame of a
// 1000 x 860 client area for the looks the user sees most (the guide as the program starts,
// the running board, the processor screen with the RAM dump as a running program changes it)
// and the rescaling a new window size costs once. ProcessCpu: the whole program for 10 s of
// wall time, Off (as it starts) and Running, with the process's CPU time as a share of one
// core, the frames painted per second and how often the process woke up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <mutex>

#include <sys/resource.h>

#include "gui/board_view.h"
#include "gui/frame_painter.h"
#include "gui/main_window.h"
#include "gui/program.h"
#include "shell/dispatch.h"
#include "shell/trainer.h"

namespace {

using namespace kobalux;

constexpr int Width = 1000;
constexpr int Height = 860;

enum Look { OffWithInformation, RunningBoard, RescaleBoard, RunningProcessorWithDump };

ProgramOptions quiet() {
    ProgramOptions options;
    options.sound = false;
    return options;
}

void showCpuUp(Trainer& t) {
    // The latches as the monitor leaves them after reset: "CPU UP".
    const uint8_t patterns[6] = {0x4E, 0x67, 0x3E, 0x00, 0x3E, 0x67};  // digit 5 first
    std::lock_guard<std::mutex> hold(t.machine.machineLock);
    for (int d = 0; d < 6; ++d) {
        for (int s = 0; s < 8; ++s) {
            t.io.segmentLatch[static_cast<std::size_t>((5 - d) * 8 + s)] = (patterns[d] >> s) & 1;
        }
    }
}

void PaintFrame(benchmark::State& state) {
    const auto look = static_cast<Look>(state.range(0));
    Program program(quiet());
    if (program.start() != 0) {
        state.SkipWithError("start-up failed");
        return;
    }
    Trainer& t = program.trainer();
    Renderer& r = program.renderer();
    t.frame.fit = fitBoard({}, Width, Height, r.imageWidth, r.imageHeight);
    if (look != OffWithInformation) {
        t.view.infoScreenShown = false;
        t.run.powerOn = true;  // the running look, without the thread changing anything
        showCpuUp(t);
    }
    if (look == RunningProcessorWithDump) {
        t.view.processorScreenShown = true;
        t.view.ramDumpShown = true;
    }
    QImage target(Width, Height, QImage::Format_RGB32);
    const BoardFit fitted = t.frame.fit;
    BoardFit nudged = fitted;
    nudged.offsetX += 0.5f;
    bool flip = false;
    for (auto _ : state) {
        if (look == RescaleBoard) {  // every frame at a new fit: the cache is rebuilt
            t.frame.fit = flip ? nudged : fitted;
            flip = !flip;
        }
        if (look == RunningProcessorWithDump) {  // a running program changes it every frame
            std::lock_guard<std::mutex> hold(t.machine.machineLock);
            ++t.machine.cpu.x;
            ++t.machine.ram[0x40];
        }
        QPainter painter(&target);
        paintFrame(painter, QSize(Width, Height), 1.0, t, r);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(PaintFrame)
    ->ArgName("look")
    ->Arg(OffWithInformation)
    ->Arg(RunningBoard)
    ->Arg(RescaleBoard)
    ->Arg(RunningProcessorWithDump)
    ->Unit(benchmark::kMicrosecond);

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

double cpuSeconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void ProcessCpu(benchmark::State& state) {
    const bool running = state.range(0) != 0;
    for (auto _ : state) {
        Program program(quiet());
        if (program.start() != 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        MainWindow& window = program.window();
        BoardView& view = *window.boardView();
        window.resize(Width, Height + window.menuBar()->sizeHint().height());
        if (running) {
            handleKey(program.trainer(), Key::F1, false);  // the board alone, as after the guide
            handleKey(program.trainer(), Key::F5, false);
        }
        QEventLoop settle;  // the first frames and the monitor's greeting
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();

        PaintCounter counter;
        view.installEventFilter(&counter);
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        getrusage(RUSAGE_SELF, &after);
        const double seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
        view.removeEventFilter(&counter);
        program.shutdown();

        state.counters["client_width"] = view.width();
        state.counters["client_height"] = view.height();
        state.counters["cpu_pct_of_core"] =
            (cpuSeconds(after) - cpuSeconds(before)) / seconds * 100;
        state.counters["frames_per_s"] = counter.paints / seconds;
        state.counters["wakeups_per_s"] =
            static_cast<double>((after.ru_nvcsw - before.ru_nvcsw) +
                                (after.ru_nivcsw - before.ru_nivcsw)) /
            seconds;
    }
}
BENCHMARK(ProcessCpu)->ArgName("running")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
