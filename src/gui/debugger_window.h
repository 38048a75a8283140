// The debugger's window (View > Debugger, Ctrl+D), beside the trainer's own screens, which it
// leaves as they are: the disassembly around the PC (a click in its left column sets or clears
// a breakpoint), the registers beside the ones the monitor saved for the program, the RAM with
// the watched bytes marked, the last instructions, and Run, Pause, Step, Step over, Step out,
// Step back, Back to the last stop and Run to cursor, each with a key. Everything it shows comes
// from debug_view.h and everything it does is a call of debug_run.h: it only draws and asks.
// While it is open the trainer runs through the debugger; closed, it lets go of it.
//
// With KOBALUX_DEBUGGER_LOG set in the environment, each refresh writes kobalux_debugger.log
// in the temporary folder afresh: the title, the breakpoints, and where in the window the left
// column of each line of the listing is ("row ADDRESS X Y"), for a test at a real window.
// Thread affinity: the window thread alone.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "debug/debug_run.h"
#include "debug/debug_view.h"
#include "debug/listing.h"
#include "loading/program_symbols.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTimer;
class QPushButton;

namespace kobalux {

struct Trainer;
class Dialogs;

inline constexpr const char16_t* DebuggerTitle = u"Kobalux - Debugger";

class DebuggerWindow final : public QWidget {
public:
    DebuggerWindow(Trainer& trainer, Dialogs& dialogs);
    ~DebuggerWindow() override;

    debug::Debugger& debugger() { return debugger_; }
    // Shows the window (attaching the debugger) and brings it to the front.
    void open();
    // What is shown, worked out afresh (the window does it on a timer).
    void refresh();

    // The commands, as the buttons and keys run them.
    void run();
    void pause();
    void step();
    void stepOver();
    void stepOut();
    void stepBack();
    void backToStop();
    void runToCursor();
    // Sets or clears the breakpoint at the listing's line row.
    void toggleBreakpointAtLine(int row);
    // Shows the listing from the address in the "Go to" field (empty: around the PC again).
    void goToTyped();
    // Adds the watchpoint typed in the "Watch" field ("0040", "0040-004F:rw", "0040:w=05"; a
    // label may stand for the first address: "SUM:w").
    void addTypedWatchpoint();
    // Reads symbols from a file kobalux-cli asm --symbols wrote, or from a source.
    bool loadSymbols(const std::filesystem::path& path);

    QTableWidget* listingTable() const { return listing_; }
    QTableWidget* memoryTable() const { return memory_; }
    QLineEdit* goToField() const { return goTo_; }
    QLineEdit* watchField() const { return watchText_; }
    // The status line: the last stop in words, or what went wrong with a command.
    QString statusText() const;
    const debug::DebugView& shown() const { return view_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void addCommand(const QString& label, const QKeySequence& key,
                    void (DebuggerWindow::*command)());
    void chooseSymbolsFile();
    const debug::SymbolIndex& symbols();
    void showListing();
    void showRegisters();
    void showMemory();
    void showTrace();
    void showPoints();
    void say(const QString& text);
    void writeLog() const;

    Trainer& trainer_;
    Dialogs& dialogs_;
    debug::Debugger debugger_;
    debug::DebugTarget target_;
    debug::DebugView view_;
    std::optional<uint16_t> anchor_;  // the listing starts here, until the next stop
    uint64_t shownStop_ = ~uint64_t{0};
    CpuRegisters atPreviousStop_;  // for what changed since
    CpuRegisters atStop_;
    std::vector<uint8_t> memoryAtPreviousStop_;
    std::vector<uint8_t> memoryAtStop_;
    QString message_;  // a command's complaint, shown until the next stop
    QString logPath_;  // empty unless KOBALUX_DEBUGGER_LOG asks for the log

    // The symbols shown, and what they were made from.
    std::optional<ProgramSymbols> loadedSymbols_;
    debug::SymbolIndex symbols_;
    std::string symbolsKey_;

    QTableWidget* listing_ = nullptr;
    QTableWidget* memory_ = nullptr;
    QListWidget* trace_ = nullptr;
    QListWidget* points_ = nullptr;
    QLabel* registers_ = nullptr;
    QLabel* counters_ = nullptr;
    QLabel* status_ = nullptr;
    QLineEdit* goTo_ = nullptr;
    QLineEdit* watchText_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace kobalux
