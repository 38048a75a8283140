/*
 * Builds the processor panel in two steps, so that the machine is locked only while its state is
 * copied. The snapshot is taken under machineLock, and the screen is then composed from that copy
 * and the view settings without touching the machine. Text columns are aligned by counting
 * characters, so the row builders, the header lines and the selection arithmetic depend on each
 * other's exact spacing. The dump's position in the line list is likewise a fixed number that must
 * match the order in which lines are added.
 */
#include "presentation/processor_screen.h"

#include <cstdio>
#include <mutex>
#include <string_view>
#include <utility>

#include "board/machine.h"
#include "board/text_format.h"
#include "cpu/disassembler.h"
#include "run/run_control.h"

namespace kobalux {
namespace {

constexpr float FontWithoutDump = 22.0f;
constexpr float FontWithDump = 18.0f;
constexpr float FontWithBothDumps = 12.0f;
constexpr int DumpRows = 16;
// The five lines above the dump and its header take indexes 0 to 5. Adding or removing a line
// there means changing this, or the highlight lands on the wrong row.
constexpr int DumpFirstLine = 6;
constexpr std::size_t OptionalRamBase = 0x100;
constexpr std::u16string_view DumpHeaderWithOptionalRam =
    u"RAM 0x0000-0x01FF (click row / arrows: select, type 2 hex digits: write, Esc: cancel)";
constexpr std::u16string_view DumpHeader =
    u"RAM  (click row / arrows: select, type 2 hex digits: write, Esc: cancel)";

// Two digits for the accumulators and four for the others give 52 characters, which fits the
// buffer with its terminator; snprintf would cut anything longer.
std::u16string registerLine(const CpuRegisters& r) {
    char text[64];
    std::snprintf(text, sizeof text, "AccA: %02x   AccB: %02x   IX: %04x   SP: %04x   PC: %04x",
                  static_cast<unsigned>(r.a), static_cast<unsigned>(r.b),
                  static_cast<unsigned>(r.x), static_cast<unsigned>(r.sp),
                  static_cast<unsigned>(r.pc));
    return asciiText(text);
}

std::u16string flagValuesLine(uint8_t ccr) {
    // Twelve spaces put the first digit under the H of the flags heading, and three between digits
    // match the spacing of its letters.
    std::u16string line(12, u' ');
    for (uint8_t mask : {FlagH, FlagI, FlagN, FlagZ, FlagV, FlagC}) {
        if (mask != FlagH) line += u"   ";
        line += (ccr & mask) != 0 ? u'1' : u'0';
    }
    return line;
}

// The label and the sixteen bytes of one half of a dump row.
void appendDumpHalf(std::u16string& row, std::size_t address, const uint8_t* bytes,
                    bool fourDigits) {
    row += hexText(static_cast<uint32_t>(address), fourDigits ? 4 : 2);
    row += u':';
    for (int c = 0; c < 16; ++c) {
        row += u' ';
        row += hexText(bytes[c], 2);
    }
}

std::u16string dumpRow(const ProcessorSnapshot& snapshot, int r, bool fourDigits) {
    const std::size_t i = static_cast<std::size_t>(16 * r);
    std::u16string row;
    appendDumpHalf(row, i, &snapshot.ram[i], fourDigits);
    if (snapshot.optionalRamFitted) {
        row += u"    ";
        appendDumpHalf(row, OptionalRamBase + i, &snapshot.optionalRam[i], fourDigits);
    }
    return row;
}

// The two hex digits of the selected byte, when the dump shows that address.
std::optional<PanelSelection> dumpSelection(const ProcessorView& view, bool fitted) {
    const int32_t address = view.ramEntryAddress;
    const int32_t shown = fitted ? 0x200 : 0x100;
    if (!view.ramDumpShown || address < 0 || address >= shown) return std::nullopt;
    const int row = address / 16;
    const int column = address % 16;
    int start = 3 * column + (view.ramAddressFourDigits ? 6 : 4);
    if (row >= DumpRows) start = 3 * column + (view.ramAddressFourDigits ? 63 : 59);
    return PanelSelection{row % DumpRows + DumpFirstLine, start, 2};
}

}  // namespace

// The caller must not hold machineLock, since a std::mutex cannot be locked twice by one thread.
ProcessorSnapshot takeProcessorSnapshot(const RunControl& run) {
    Machine& machine = run.machine;
    ProcessorSnapshot snapshot;
    std::string instruction;
    {
        std::lock_guard<std::mutex> hold(machine.machineLock);
        snapshot.optionalRamFitted = machine.optionalRamEnabled;
        if (snapshot.optionalRamFitted) snapshot.optionalRam = machine.optionalRam;
        // Disassembled in the same hold as the registers are copied, so the instruction shown
        // belongs to the pc shown.
        instruction = disassemble(machine, machine.cpu.pc);
        snapshot.registers = machine.cpu;
        snapshot.ram = machine.ram;
        snapshot.running = run.running.load();
    }
    for (char c : instruction) {
        // Going through unsigned char keeps bytes above 0x7F from being sign-extended into other
        // characters.
        snapshot.nextInstruction += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return snapshot;
}

ProcessorScreen processorScreen(const ProcessorSnapshot& snapshot, const ProcessorView& view,
                                const StatusLine& processorStatus, uint64_t now) {
    ProcessorScreen screen;
    PanelRequest& panel = screen.panel;
    auto& lines = panel.lines;
    lines.push_back(textLine(u"Next instruction:   " + snapshot.nextInstruction));
    lines.push_back(textLine(u""));
    lines.push_back(textLine(registerLine(snapshot.registers)));
    lines.push_back(textLine(u"Flags       H   I   N   Z   V   C", DimText));
    lines.push_back(textLine(flagValuesLine(snapshot.registers.ccr), FlagText));
    const bool fitted = snapshot.optionalRamFitted;
    if (view.ramDumpShown) {
        lines.push_back(
            textLine(std::u16string(fitted ? DumpHeaderWithOptionalRam : DumpHeader), DimText));
        screen.ramDumpFirstLine = DumpFirstLine;
        for (int r = 0; r < DumpRows; ++r) {
            lines.push_back(textLine(dumpRow(snapshot, r, view.ramAddressFourDigits)));
        }
    }
    lines.push_back(textLine(u""));
    if (statusShown(processorStatus, now))
        lines.push_back(textLine(processorStatus.text, AmberText));

    panel.fontSize = !view.ramDumpShown ? FontWithoutDump
                     : fitted           ? FontWithBothDumps
                                        : FontWithDump;
    // The order must match ProcessorButton, because clicks report the position in this list and
    // the active bit below is shifted by the enum value (RamDump gives 8).
    panel.buttons = {snapshot.running ? u"F5 Pause" : u"F5 Run",   u"F6 Step",      u"F2 Reset",
                     view.ramDumpShown ? u"RAM: On" : u"RAM: Off", u"Ctrl+V Paste", u"Close"};
    if (view.ramDumpShown) panel.activeButtons = 1u << static_cast<int>(ProcessorButton::RamDump);
    panel.selection = dumpSelection(view, fitted);
    // Only the dump may grow, up to twice its font size: 12 can reach 24 and 18 can reach 36.
    panel.allowGrow = view.ramDumpShown;
    return screen;
}

}  // namespace kobalux
