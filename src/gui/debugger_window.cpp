/*
 * A window onto a debugger that works on the running trainer. Commands act through target_, edits
 * of points change debugger_ under the machine lock, and both end in refresh(), which takes a
 * snapshot into view_ and lets the show functions fill the widgets from it. A timer repeats the
 * refresh while the window is open, so a stop that comes by itself appears as well. Copies of the
 * registers and memory at the last two stops move along with each new stop and decide what is
 * marked as changed. open() attaches the debugger and takes the first copy; closing detaches it.
 */
#include "gui/debugger_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>
#include <system_error>

#include "asm/assembler.h"
#include "asm/loaded_program.h"
#include "cpu/disassembler.h"
#include "debug/saved_registers.h"
#include "debug/typed_address.h"
#include "gui/dialogs.h"
#include "loading/file_bytes.h"
#include "loading/symbols_file.h"
#include "shell/ram_file.h"
#include "shell/trainer.h"

namespace kobalux {
namespace {

constexpr int RefreshMs = 150;
constexpr int ListingLines = 36;
constexpr std::size_t TraceLines = 200;

const QColor PcLine(255, 236, 160);
const QColor WatchedByte(255, 214, 140);
const QColor Changed(200, 0, 0);
const QColor BreakpointMark(200, 0, 0);

// digits is a minimum width filled with zeros: hex(5, 2) gives "05", while a value that needs more
// digits is not cut.
QString hex(unsigned value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString flagBits(uint8_t ccr) {
    QString text;
    for (int bit = 5; bit >= 0; --bit) {
        text += (ccr >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
        if (bit > 0) text += QLatin1Char(' ');
    }
    return text;
}

// The flags leave out editing, so an item can be selected but not typed into. The caller passes
// the item to a table, which then owns it.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

DebuggerWindow::DebuggerWindow(Trainer& trainer, Dialogs& dialogs)
    : QWidget(nullptr, Qt::Window),
      trainer_(trainer),
      dialogs_(dialogs),
      target_{trainer.run, trainer.io, debugger_} {
    setWindowTitle(QString::fromUtf16(DebuggerTitle));
    // The variable is only a switch: whatever its value, if not empty, the log goes to the same
    // file in the temporary directory.
    if (!qEnvironmentVariableIsEmpty("KOBALUX_DEBUGGER_LOG")) {
        logPath_ = QDir::temp().filePath(QStringLiteral("kobalux_debugger.log"));
    }
    buildLayout();
    // Created here but left stopped; open() starts it and closeEvent() stops it.
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!isVisible()) return;
        debug::releaseStrandedKeys(target_, trainer_.effects.nowMs());
        refresh();
    });
    resize(1280, 800);
}

// Covers a window destroyed without having been closed; after a close this is a further detach.
DebuggerWindow::~DebuggerWindow() {
    debug::detach(target_);
}

// The action belongs to the window itself and not to a button, and its shortcut has window scope,
// so the key works whichever child has the focus.
void DebuggerWindow::addCommand(const QString& label, const QKeySequence& key,
                                void (DebuggerWindow::*command)()) {
    auto* action = new QAction(label, this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    addAction(action);
}

// Runs once, from the constructor. Widgets that are read or filled later are kept in members; the
// others are reached only through their parent, which also deletes them.
void DebuggerWindow::buildLayout() {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* top = new QVBoxLayout(this);

    // The commands, each with its key.
    struct Command {
        const char* label;
        QKeySequence key;
        void (DebuggerWindow::*run)();
    };
    const Command commands[] = {
        {"Run", QKeySequence(Qt::Key_F5), &DebuggerWindow::run},
        {"Pause", QKeySequence(Qt::SHIFT | Qt::Key_F5), &DebuggerWindow::pause},
        {"Step", QKeySequence(Qt::Key_F6), &DebuggerWindow::step},
        {"Step over", QKeySequence(Qt::Key_F7), &DebuggerWindow::stepOver},
        {"Step out", QKeySequence(Qt::SHIFT | Qt::Key_F7), &DebuggerWindow::stepOut},
        {"Step back", QKeySequence(Qt::Key_F8), &DebuggerWindow::stepBack},
        {"Back to last stop", QKeySequence(Qt::SHIFT | Qt::Key_F8), &DebuggerWindow::backToStop},
        {"Run to cursor", QKeySequence(Qt::Key_F4), &DebuggerWindow::runToCursor},
    };
    auto* buttons = new QHBoxLayout;
    for (const Command& c : commands) {
        const QString label = QString::fromLatin1(c.label);
        auto* button = new QPushButton(
            label + QStringLiteral(" (") + c.key.toString(QKeySequence::NativeText) + ")", this);
        // A click on a button leaves the keyboard focus where it was, in the listing or a text
        // field.
        button->setFocusPolicy(Qt::NoFocus);
        // c is captured by value, since the array and the loop variable are gone by the time the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, c] { (this->*c.run)(); });
        buttons->addWidget(button);
        addCommand(label, c.key, c.run);
    }
    buttons->addStretch();
    top->addLayout(buttons);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Go to:"), this));
    goTo_ = new QLineEdit(this);
    goTo_->setPlaceholderText(QStringLiteral("address or label"));
    goTo_->setMaximumWidth(160);
    connect(goTo_, &QLineEdit::returnPressed, this, &DebuggerWindow::goToTyped);
    auto* focusGoTo = new QAction(this);
    focusGoTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // Selecting the old text lets the next typing replace it.
    connect(focusGoTo, &QAction::triggered, this, [this] {
        goTo_->setFocus();
        goTo_->selectAll();
    });
    addAction(focusGoTo);
    fields->addWidget(goTo_);
    fields->addSpacing(16);
    fields->addWidget(new QLabel(QStringLiteral("Watch:"), this));
    watchText_ = new QLineEdit(this);
    watchText_->setPlaceholderText(QStringLiteral("0040, 0040-004F:rw, SUM:w=05"));
    watchText_->setMaximumWidth(220);
    connect(watchText_, &QLineEdit::returnPressed, this, &DebuggerWindow::addTypedWatchpoint);
    auto* focusWatch = new QAction(this);
    focusWatch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(focusWatch, &QAction::triggered, this, [this] {
        watchText_->setFocus();
        watchText_->selectAll();
    });
    addAction(focusWatch);
    fields->addWidget(watchText_);
    auto* symbolsButton = new QPushButton(QStringLiteral("Symbols\u2026"), this);
    connect(symbolsButton, &QPushButton::clicked, this, &DebuggerWindow::chooseSymbolsFile);
    fields->addSpacing(16);
    fields->addWidget(symbolsButton);
    auto* resetStopwatch = new QPushButton(QStringLiteral("Reset stopwatch"), this);
    connect(resetStopwatch, &QPushButton::clicked, this, [this] {
        {
            // The inner block ends the lock before refresh(), which takes the same mutex; a
            // std::mutex must not be locked twice by one thread. The other handlers that edit
            // debugger_ use the same shape.
            std::lock_guard<std::mutex> hold(trainer_.machine.machineLock);
            debugger_.resetStopwatch();
        }
        refresh();
    });
    fields->addWidget(resetStopwatch);
    fields->addStretch();
    top->addLayout(fields);

    auto* columns = new QSplitter(Qt::Horizontal, this);
    top->addWidget(columns, 1);

    // Left: the disassembly over the RAM.
    auto* left = new QSplitter(Qt::Vertical, columns);
    listing_ = new QTableWidget(0, 6, left);
    listing_->setHorizontalHeaderLabels(
        {QString(), "Address", "Bytes", "Label", "Instruction", "Source"});
    listing_->verticalHeader()->hide();
    listing_->setFont(fixed);
    listing_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listing_->setSelectionMode(QAbstractItemView::SingleSelection);
    listing_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listing_->horizontalHeader()->setStretchLastSection(true);
    listing_->setColumnWidth(0, 24);
    listing_->verticalHeader()->setDefaultSectionSize(QFontMetrics(fixed).height() + 4);
    // A single click sets a breakpoint only in the mark column. Elsewhere it just chooses the
    // line, which "Run to cursor" needs, and a double click does the toggling.
    connect(listing_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0) toggleBreakpointAtLine(row);
    });
    connect(listing_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // Column 0 is left out because its single clicks already toggle; handling it here too
        // would toggle once more.
        if (column != 0) toggleBreakpointAtLine(row);
    });

    memory_ = new QTableWidget(0, 16, left);
    memory_->setFont(fixed);
    memory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList columnsHex;
    for (int c = 0; c < 16; ++c) columnsHex << hex(static_cast<unsigned>(c), 1);
    memory_->setHorizontalHeaderLabels(columnsHex);
    memory_->horizontalHeader()->setDefaultSectionSize(
        QFontMetrics(fixed).horizontalAdvance("000"));
    memory_->verticalHeader()->setDefaultSectionSize(QFontMetrics(fixed).height() + 2);
    // A double click on a byte watches its writes, or stops watching it.
    connect(memory_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // A row holds 16 bytes, so row 4, column 10 is address 004A.
        const auto address = static_cast<uint16_t>(row * 16 + column);
        {
            std::lock_guard<std::mutex> hold(trainer_.machine.machineLock);
            const debug::Watchpoint write{address, address, debug::Access::Write, {}};
            const auto& all = debugger_.watchpoints();
            // Only a watchpoint equal to this one is removed: the one byte, writes, no value. A
            // range that merely covers the byte stays, and the single byte is added beside it.
            const auto found = std::find(all.begin(), all.end(), write);
            if (found != all.end()) {
                debugger_.removeWatchpoint(static_cast<std::size_t>(found - all.begin()));
            } else {
                debugger_.addWatchpoint(write);
            }
        }
        refresh();
    });
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 2);

    // Right: the registers and counters, the breakpoints and watchpoints, the trace.
    auto* right = new QWidget(columns);
    auto* side = new QVBoxLayout(right);
    side->setContentsMargins(0, 0, 0, 0);
    registers_ = new QLabel(right);
    registers_->setFont(fixed);
    registers_->setTextFormat(Qt::RichText);
    side->addWidget(registers_);
    counters_ = new QLabel(right);
    counters_->setFont(fixed);
    side->addWidget(counters_);
    side->addWidget(
        new QLabel(QStringLiteral("Breakpoints and watchpoints (Delete removes):"), right));
    points_ = new QListWidget(right);
    points_->setFont(fixed);
    points_->setMaximumHeight(110);
    auto* remove = new QAction(QStringLiteral("Remove"), points_);
    remove->setShortcut(QKeySequence::Delete);
    // With widget scope, Delete removes a point only while this list has the focus; in the text
    // fields it still deletes characters.
    remove->setShortcutContext(Qt::WidgetShortcut);
    points_->addAction(remove);
    connect(remove, &QAction::triggered, this, [this] {
        const QListWidgetItem* item = points_->currentItem();
        if (item == nullptr) return;
        // showPoints() stores this code: below 0x10000 it is a breakpoint's address, from there on
        // 0x10000 plus a watchpoint's index. 00E1 is the breakpoint at 00E1, 0x10002 the third
        // watchpoint.
        const int code = item->data(Qt::UserRole).toInt();
        {
            std::lock_guard<std::mutex> hold(trainer_.machine.machineLock);
            if (code >= 0x10000) {
                debugger_.removeWatchpoint(static_cast<std::size_t>(code - 0x10000));
            } else {
                debugger_.setBreakpoint(static_cast<uint16_t>(code), false);
            }
        }
        refresh();
    });
    side->addWidget(points_);
    side->addWidget(
        new QLabel(QStringLiteral("Trace (the last instructions, newest last):"), right));
    trace_ = new QListWidget(right);
    trace_->setFont(fixed);
    side->addWidget(trace_, 1);
    columns->setStretchFactor(0, 1);
    columns->setStretchFactor(1, 1);

    status_ = new QLabel(this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(status_);
}

// On a window that is already attached this brings it to the front and refreshes it, but keeps the
// copies that changes are measured against.
void DebuggerWindow::open() {
    if (!target_.attached) {
        // What the first stop's changes are seen against: the trainer as the window opens.
        std::lock_guard<std::mutex> hold(trainer_.machine.machineLock);
        atStop_ = trainer_.machine.cpu;
        // The optional RAM follows directly on the main RAM because showMemory() compares this
        // copy with view_.memory index by index.
        memoryAtStop_.assign(trainer_.machine.ram.begin(), trainer_.machine.ram.end());
        if (trainer_.machine.optionalRamEnabled) {
            memoryAtStop_.insert(memoryAtStop_.end(), trainer_.machine.optionalRam.begin(),
                                 trainer_.machine.optionalRam.end());
        }
        // Stops counted so far are taken as shown; otherwise the first refresh would treat an old
        // stop as new and replace the copies just taken.
        shownStop_ = debugger_.stopCount();
    }
    debug::attach(target_);
    show();
    raise();
    activateWindow();
    timer_->start(RefreshMs);
    refresh();
}

// Accepting the event hides the window; it does not by itself destroy it, so open() can attach and
// start the timer again.
void DebuggerWindow::closeEvent(QCloseEvent* event) {
    timer_->stop();
    debug::detach(target_);
    event->accept();
}

// Call this with machineLock held, as refresh() does. It returns the cached index while a key made
// from the symbols' source stays the same, and rebuilds it when the key differs. The reference is
// to symbols_, so its contents change with the next rebuild.
const debug::SymbolIndex& DebuggerWindow::symbols() {
    // Chosen in the debugger, else beside the RAM file loaded last, else those of the last
    // source loaded.
    std::string key;
    std::optional<std::filesystem::path> beside;
    if (loadedSymbols_) {
        key = "chosen " + loadedSymbols_->source.string();
    } else if (trainer_.lastRamFile && !isAssemblerSourcePath(trainer_.lastRamFile->path)) {
        beside = symbolsPathBeside(trainer_.lastRamFile->path);
        std::error_code error;
        // The file's write time is part of the key, so symbols saved anew are read again. Without
        // a readable time the key holds the path alone, and a file that appears later changes the
        // key too.
        const auto stamp = std::filesystem::last_write_time(*beside, error);
        key = "beside " + beside->string() +
              (error ? "" : std::to_string(stamp.time_since_epoch().count()));
    } else {
        key = "loaded " + trainer_.programSymbols.source.string() + " " +
              std::to_string(trainer_.programSymbols.lines.size());
    }
    const bool monitor = debug::isBuiltInMonitorLocked(trainer_.machine);
    // The index is built with this flag as well, so a change of monitor must give another key.
    key += monitor ? " monitor" : "";
    if (key == symbolsKey_) return symbols_;
    // Stored before the file is read: a file that cannot be read or parsed gives an empty program
    // once, and is not tried again at each tick of the timer while the key stays the same.
    symbolsKey_ = key;
    ProgramSymbols program;
    if (loadedSymbols_) {
        program = *loadedSymbols_;
    } else if (beside) {
        const FileRead read = readFile(*beside, MaxTextFileSize);
        std::string problem;
        if (read.ok()) {
            // The reason for a failed parse is dropped here: these symbols were not asked for by
            // name. loadSymbols() reports its failures.
            if (auto parsed = parseSymbolsFile(byteView(read.bytes), problem)) program = *parsed;
        }
    } else {
        program = trainer_.programSymbols;
    }
    symbols_ = debug::SymbolIndex(program, monitor);
    return symbols_;
}

// Brings the whole window up to date. It takes machineLock itself, twice counting showPoints(), so
// no caller may hold it.
void DebuggerWindow::refresh() {
    const uint64_t stops = debugger_.stopCount();
    const bool newStop = stops != shownStop_;
    // A new stop drops the address chosen with "Go to", so that the listing does not stay there.
    if (newStop) anchor_.reset();
    {
        // One hold covers the whole snapshot, so registers, memory and listing belong to the same
        // moment. Most of the slow widget work follows from the copy, after the lock is released.
        std::lock_guard<std::mutex> hold(trainer_.machine.machineLock);
        view_ = debug::debugViewLocked(debugger_, trainer_.machine, symbols(), anchor_,
                                       ListingLines, TraceLines);
    }
    if (newStop) {
        // This is the count read before the snapshot. A stop that came in between still differs
        // from it and is handled as new by the next refresh.
        shownStop_ = stops;
        // The older copy must take over atStop_ before that is overwritten. At the third stop the
        // previous copy is the second stop's and atStop_ the third's. Refreshes without a new stop
        // leave both alone, so the marks last until the next stop.
        atPreviousStop_ = atStop_;
        atStop_ = view_.live;
        memoryAtPreviousStop_ = memoryAtStop_;
        memoryAtStop_ = view_.memory;
        // A message outlives the timer's refreshes and ends with the next new stop.
        message_.clear();
    }
    const bool running = trainer_.run.running;
    QString title = QString::fromUtf16(DebuggerTitle) + QStringLiteral(" - ");
    if (running) {
        title += QStringLiteral("running");
    } else {
        title += QStringLiteral("PC ") + hex(view_.live.pc, 4);
        if (!view_.stop.empty())
            title += QStringLiteral(" - ") + QString::fromStdString(view_.stop);
    }
    setWindowTitle(title);
    showListing();
    showRegisters();
    showMemory();
    showTrace();
    showPoints();
    status_->setText(!message_.isEmpty() ? message_
                     : running           ? QStringLiteral("Running")
                                         : QString::fromStdString(view_.stop));
    if (!logPath_.isEmpty()) writeLog();
}

// Writes the title, the breakpoints and, for each listing row in view, its address and the
// position of its mark cell in window coordinates. The file is truncated each time, so it holds
// the latest refresh only. It must run after showListing(), which creates the items read here.
void DebuggerWindow::writeLog() const {
    QFile file(logPath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    QString text = QStringLiteral("title ") + windowTitle() + QStringLiteral("\nbreakpoints");
    for (uint16_t address : debugger_.breakpoints()) text += QLatin1Char(' ') + hex(address, 4);
    text += QLatin1Char('\n');
    for (int row = 0; row < listing_->rowCount(); ++row) {
        const QRect cell = listing_->visualItemRect(listing_->item(row, 0));
        // Rows scrolled out of view, judged by the centre of their mark cell, have no usable
        // position and are left out.
        if (!listing_->viewport()->rect().contains(cell.center())) continue;
        const QPoint at = listing_->viewport()->mapTo(this, cell.center());
        text += QStringLiteral("row ") + listing_->item(row, 1)->text() + QLatin1Char(' ') +
                QString::number(at.x()) + QLatin1Char(' ') + QString::number(at.y()) +
                QLatin1Char('\n');
    }
    file.write(text.toUtf8());
}

// Table row i shows view_.listing[i]. Toggling a breakpoint and "Run to cursor" turn a row back
// into an address by this rule, so rows must not be sorted, added or skipped.
void DebuggerWindow::showListing() {
    listing_->setRowCount(static_cast<int>(view_.listing.size()));
    for (std::size_t i = 0; i < view_.listing.size(); ++i) {
        const debug::ListingLine& line = view_.listing[i];
        const int row = static_cast<int>(i);
        QString bytes;
        // Only the instruction's own bytes are shown: a length of 2 with 86 05 gives "86 05 ", and
        // the last space is trimmed below.
        for (uint8_t b = 0; b < line.length; ++b) bytes += hex(line.bytes[b], 2) + ' ';
        auto* mark =
            cell(debugger_.hasBreakpoint(line.address) ? QStringLiteral("\u25CF") : QString());
        mark->setForeground(BreakpointMark);
        listing_->setItem(row, 0, mark);
        listing_->setItem(row, 1, cell(hex(line.address, 4)));
        listing_->setItem(row, 2, cell(bytes.trimmed()));
        listing_->setItem(row, 3, cell(QString::fromStdString(line.label)));
        listing_->setItem(row, 4, cell(QString::fromStdString(line.text)));
        listing_->setItem(
            row, 5,
            cell(line.source ? QString::number(line.source->line) + ": " +
                                   QString::fromStdString(line.source->text).simplified()
                             : QString()));
        // pcLine is empty when there is no line to mark, so it is tested before it is compared.
        const bool pc = view_.pcLine && *view_.pcLine == i;
        for (int column = 0; column < listing_->columnCount(); ++column) {
            // Nothing has to clear the old mark: each refresh puts new items into the rows, and
            // setItem deletes those it replaces.
            if (pc) listing_->item(row, column)->setBackground(PcLine);
        }
    }
    // Columns 1 to 3 fit their contents. Column 0 keeps its fixed width, column 4 is measured
    // below, and the last column takes what is left.
    for (int column = 1; column < 4; ++column) listing_->resizeColumnToContents(column);
    // The instructions' column as wide as the widest instruction: the text of an undefined
    // opcode (RAM never written reads 00) may be cut short rather than the source lines.
    const QFontMetrics metrics(listing_->font());
    // The heading's width is the least, so the column stays readable when the listing holds
    // nothing but undefined opcodes.
    int width = metrics.horizontalAdvance(QStringLiteral("Instruction"));
    for (const debug::ListingLine& line : view_.listing) {
        if (line.text == UndefinedOpcodeText) continue;
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line.text)));
    }
    listing_->setColumnWidth(4, width + 2 * metrics.averageCharWidth());
}

void DebuggerWindow::showRegisters() {
    const bool running = trainer_.run.running;
    // While the trainer runs no register is marked. At a stop the live values are compared with
    // those of the stop before, not with those of the last refresh.
    const uint8_t changed = running ? 0 : debug::changedRegisters(atPreviousStop_, view_.live);
    // Each register has one bit in changed: A 1, B 2, X 4, SP 8, PC 16, CCR 32. If A, PC and CCR
    // changed, the mask is 1 + 16 + 32 = 49 and those three turn red, along with the single flags,
    // which share CCR's bit.
    const auto value = [&](const QString& text, uint8_t bit) {
        return (changed & bit)
                   ? QStringLiteral("<b><font color=\"#c80000\">") + text + "</font></b>"
                   : text;
    };
    const CpuRegisters& r = view_.live;
    const CpuRegisters& s = view_.saved;
    // The table opened here is closed at the end of saved, so the three parts must be joined in
    // the order head, live, saved.
    const QString head = QStringLiteral(
        "<table cellspacing=\"0\" cellpadding=\"2\"><tr><td></td><td>A</td><td>B</td><td>X</td>"
        "<td>SP</td><td>PC</td><td>CCR</td><td>H I N Z V C</td></tr>");
    const QString live = "<tr><td>Processor</td><td>" + value(hex(r.a, 2), 1) + "</td><td>" +
                         value(hex(r.b, 2), 2) + "</td><td>" + value(hex(r.x, 4), 4) + "</td><td>" +
                         value(hex(r.sp, 4), 8) + "</td><td>" + value(hex(r.pc, 4), 16) +
                         "</td><td>" + value(hex(r.ccr, 2), 32) + "</td><td>" +
                         value(flagBits(r.ccr), 32) + "</td></tr>";
    const QString saved = "<tr><td>Program</td><td>" + hex(s.a, 2) + "</td><td>" + hex(s.b, 2) +
                          "</td><td>" + hex(s.x, 4) + "</td><td>" + hex(s.sp, 4) + "</td><td>" +
                          hex(s.pc, 4) + "</td><td>" + hex(s.ccr, 2) + "</td><td>" +
                          flagBits(s.ccr) + "</td></tr></table>";
    const QString note =
        view_.inMonitor
            ? QStringLiteral(
                  "The processor is in the monitor; Program: your registers as it saved them at "
                  "00E1 after an SWI or a breakpoint (its routines use those bytes too).")
            : QStringLiteral(
                  "Program: your registers as the monitor saved them at 00E1 at its last SWI "
                  "(its routines use those bytes too).");
    registers_->setText(head + live + saved + "<small>" + note + "</small>");
    // Dividing by 500 takes 500 cycles as one millisecond: 1250 cycles show as 2.500 ms.
    counters_->setText(QStringLiteral("Stopwatch: %1 cycles (%2 ms), %3 instructions\n"
                                      "History: at instruction %4 (back to %5, up to %6)")
                           .arg(view_.stopwatchCycles)
                           .arg(static_cast<double>(view_.stopwatchCycles) / 500.0, 0, 'f', 3)
                           .arg(view_.stopwatchInstructions)
                           .arg(view_.position)
                           .arg(view_.historyStart)
                           .arg(view_.historyEnd));
}

void DebuggerWindow::showMemory() {
    const int rows = static_cast<int>(view_.memory.size() / 16);
    // The row count changes only when the size of the memory shown does, so the row headings are
    // not built again at each refresh.
    if (memory_->rowCount() != rows) {
        memory_->setRowCount(rows);
        QStringList labels;
        for (int row = 0; row < rows; ++row) labels << hex(static_cast<unsigned>(row * 16), 4);
        memory_->setVerticalHeaderLabels(labels);
    }
    const bool running = trainer_.run.running;
    for (std::size_t a = 0; a < view_.memory.size(); ++a) {
        const int row = static_cast<int>(a / 16);
        const int column = static_cast<int>(a % 16);
        auto* item = cell(hex(view_.memory[a], 2));
        if (view_.watched[a]) item->setBackground(WatchedByte);
        // The size check covers memory that has grown since the previous stop: bytes beyond the
        // old copy have nothing to be compared with and stay unmarked.
        if (!running && a < memoryAtPreviousStop_.size() &&
            memoryAtPreviousStop_[a] != view_.memory[a]) {
            item->setForeground(Changed);
            QFont bold = memory_->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        memory_->setItem(row, column, item);
    }
}

void DebuggerWindow::showTrace() {
    // The index that refresh() has just brought up to date. Calling symbols() here would need the
    // machine lock, which has been released by now.
    const debug::SymbolIndex& index = symbols_;
    trace_->clear();
    for (const debug::TraceEntry& entry : view_.trace) {
        trace_->addItem(QString::fromStdString(debug::traceLineText(entry, &index)));
    }
    trace_->scrollToBottom();
}

void DebuggerWindow::showPoints() {
    // clear() loses the chosen row, so its number is kept across the rebuild. After the second of
    // three points is deleted, row 1 is the former third, and Delete can be pressed again. A row
    // past the new end is not restored.
    const int current = points_->currentRow();
    points_->clear();
    // refresh() has let go of the lock by now, so it is taken again for the lists, which are read
    // from debugger_ and not from view_.
    std::lock_guard<std::mutex> hold(trainer_.machine.machineLock);
    for (uint16_t address : debugger_.breakpoints()) {
        auto* item =
            new QListWidgetItem(QStringLiteral("Break ") +
                                QString::fromStdString(debug::addressText(address, symbols_)));
        item->setData(Qt::UserRole, static_cast<int>(address));
        points_->addItem(item);
    }
    const auto& watches = debugger_.watchpoints();
    for (std::size_t i = 0; i < watches.size(); ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("Watch ") +
                                         QString::fromStdString(debug::watchpointText(watches[i])));
        // Addresses end at FFFF, so codes from 0x10000 up are free for the indices. An index holds
        // only until the watchpoints change, which is why each edit in this window is followed by
        // a refresh that numbers them anew.
        item->setData(Qt::UserRole, static_cast<int>(0x10000 + i));
        points_->addItem(item);
    }
    if (current >= 0 && current < points_->count()) points_->setCurrentRow(current);
}

QString DebuggerWindow::statusText() const {
    return status_->text();
}

// The text goes through message_ because refresh() sets the status line each time; text written
// straight to the label would be gone at the next tick.
void DebuggerWindow::say(const QString& text) {
    message_ = text;
    refresh();
}

// Like the other commands, this refreshes at once instead of leaving the result to the timer, up
// to 150 ms later.
void DebuggerWindow::run() {
    debug::debugRun(target_);
    refresh();
}

void DebuggerWindow::pause() {
    debug::debugPause(target_);
    refresh();
}

void DebuggerWindow::step() {
    debug::debugStep(target_);
    refresh();
}

void DebuggerWindow::stepOver() {
    debug::debugStepOver(target_);
    refresh();
}

void DebuggerWindow::stepOut() {
    debug::debugStepOut(target_);
    refresh();
}

void DebuggerWindow::stepBack() {
    if (!debug::debugStepBack(target_)) {
        say(QStringLiteral("The history reaches back no further."));
        return;
    }
    say(QStringLiteral("Back one instruction"));
}

void DebuggerWindow::backToStop() {
    if (!debug::debugBackToStop(target_)) {
        say(QStringLiteral("There is no earlier stop in the history."));
        return;
    }
    say(QStringLiteral("Back to the last stop"));
}

void DebuggerWindow::runToCursor() {
    const int row = listing_->currentRow();
    // currentRow() is -1 while no line is chosen. The upper bound keeps the index inside the
    // listing now shown.
    if (row < 0 || row >= static_cast<int>(view_.listing.size())) {
        say(QStringLiteral("Choose a line of the disassembly to run to first."));
        return;
    }
    debug::debugRunTo(target_, view_.listing[static_cast<std::size_t>(row)].address);
    refresh();
}

void DebuggerWindow::toggleBreakpointAtLine(int row) {
    if (row < 0 || row >= static_cast<int>(view_.listing.size())) return;
    const uint16_t address = view_.listing[static_cast<std::size_t>(row)].address;
    {
        // The state is read and flipped under one hold of the lock, so nothing can change it in
        // between.
        std::lock_guard<std::mutex> hold(trainer_.machine.machineLock);
        debugger_.setBreakpoint(address, !debugger_.hasBreakpoint(address));
    }
    refresh();
}

void DebuggerWindow::goToTyped() {
    const std::string text = goTo_->text().trimmed().toStdString();
    // Empty text gives up the chosen address, so the listing is placed as it is after a new stop.
    if (text.empty()) {
        anchor_.reset();
    } else if (const std::optional<uint16_t> address = debug::parseAddress(text)) {
        anchor_ = *address;
    } else if (const std::optional<uint16_t> label = symbols_.addressOf(text)) {
        anchor_ = *label;
    } else {
        // anchor_ is untouched, so the listing stays where it was, and the typed text remains to
        // be corrected.
        say(QStringLiteral("Go to an address of one to four hex digits, or a label."));
        return;
    }
    message_.clear();
    refresh();
}

void DebuggerWindow::addTypedWatchpoint() {
    const std::string text = watchText_->text().trimmed().toStdString();
    std::string problem;
    // "SUM:w" is SUM's address, written (hex digits stay an address).
    const std::optional<debug::Watchpoint> watch = debug::parseWatchpoint(text, symbols_, problem);
    if (!watch) {
        // The full stop is added here, so the texts in problem must end without one. The field is
        // cleared only on success, which leaves a mistyped watchpoint to be corrected.
        say(QString::fromStdString("Watch: " + problem + "."));
        return;
    }
    {
        std::lock_guard<std::mutex> hold(trainer_.machine.machineLock);
        debugger_.addWatchpoint(*watch);
    }
    watchText_->clear();
    message_.clear();
    refresh();
}

// Takes a source or a symbols file. Each failure returns before loadedSymbols_ is assigned, so the
// symbols in use stay as they are and the status line gives the reason.
bool DebuggerWindow::loadSymbols(const std::filesystem::path& path) {
    const FileRead read = readFile(path, MaxTextFileSize);
    if (!read.ok()) {
        say(QString::fromStdString("Could not read " + path.filename().string() + ": " +
                                   read.reason));
        return false;
    }
    std::optional<ProgramSymbols> symbols;
    if (isAssemblerSourcePath(path)) {
        // The source is assembled for its symbols alone; the result is not put into the trainer's
        // memory.
        const AsmResult result = assemble(byteView(read.bytes));
        if (!result.ok()) {
            // Only the first error is shown, as file name, line and message.
            say(QString::fromStdString(path.filename().string() + ":" +
                                       std::to_string(result.errors.front().line) + ": " +
                                       result.errors.front().message));
            return false;
        }
        symbols = programSymbolsOf(result, path);
    } else {
        std::string problem;
        symbols = parseSymbolsFile(byteView(read.bytes), problem);
        if (!symbols) {
            say(QString::fromStdString(path.filename().string() + ": " + problem));
            return false;
        }
    }
    loadedSymbols_ = std::move(symbols);
    // Choosing the same path again gives the same key, and symbols() would keep the old index
    // although the contents may differ. An empty key matches none that it builds, so the refresh
    // below rebuilds the index.
    symbolsKey_.clear();
    message_ = QString::fromStdString("Symbols of " + loadedSymbols_->source.filename().string());
    refresh();
    return true;
}

void DebuggerWindow::chooseSymbolsFile() {
    QFileDialog dialog(this, QStringLiteral("Symbols"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Symbols and sources (*.sym *.asm *.s *.a68 *.src)"),
                           QStringLiteral("All files (*)")});
    const std::optional<int> result = dialogs_.run(dialog);
    // An empty result, a cancelled dialog and an empty selection all leave the symbols as they
    // are.
    if (!result || *result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The path is built from UTF-16, so names outside ASCII do not depend on the narrow encoding
    // of the platform.
    loadSymbols(std::filesystem::path(dialog.selectedFiles().front().toStdU16String()));
}

}  // namespace kobalux
