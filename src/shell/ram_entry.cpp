/*
 * Lets the user pick a byte of the RAM dump and overwrite it with two typed hex digits. The state
 * is two fields of the view: the selected address and the first digit typed, each -1 when absent.
 * Clicks and arrow keys set the address and drop a pending digit; typing fills the digit, then
 * writes and moves on. Clicks depend on the panel geometry and first dump line recorded for the
 * last frame.
 */
#include "shell/ram_entry.h"

#include <algorithm>
#include <mutex>

#include "board/text_format.h"
#include "shell/trainer.h"

namespace kobalux {
namespace {

// Both limits are the last valid address, not a size.
constexpr int StandardRamLimit = 0x00FF;
constexpr int OptionalRamLimit = 0x01FF;

int limitFor(bool optionalRamFitted) {
    return optionalRamFitted ? OptionalRamLimit : StandardRamLimit;
}

void reportSelected(Trainer& t) {
    setStatus(t.processorStatus, t.effects,
              u"RAM entry: " + hexText(static_cast<uint32_t>(t.view.ramEntryAddress), 4) +
                  u" selected (type 2 hex digits, Esc deselects)");
}

}  // namespace

bool selectRamByClick(Trainer& t, int x, int y) {
    const PanelGeometry& panel = t.frame.panel;
    const int firstLine = t.frame.ramDumpFirstLine;
    // Also keeps the divisions below from dividing by zero.
    if (!t.view.ramDumpShown || firstLine < 0 || !panel.valid || panel.lineHeight <= 0 ||
        panel.charWidth <= 0) {
        return false;
    }
    const int line =
        static_cast<int>((static_cast<float>(y) - panel.firstLineTop) / panel.lineHeight);
    const int row = line - firstLine;
    if (line < firstLine || row > 15) return false;
    int column = static_cast<int>((static_cast<float>(x) - panel.textLeft) / panel.charWidth);

    const bool fourDigits = t.view.ramAddressFourDigits;
    // A block is its label plus 16 bytes of three columns each, then a gap of four: 3 + 48 + 4 =
    // 55, or 5 + 48 + 4 = 57.
    const int secondColumn = fourDigits ? 57 : 55;
    const int labelWidth = fourDigits ? 5 : 3;
    const bool fitted = t.machine.optionalRamEnabled;  // only this thread writes it
    int base = 0x0000;
    if (fitted && column >= secondColumn) {
        column -= secondColumn;
        base = 0x0100;
    }
    // A click on the label counts as the row's first byte, one past the end as its last. With
    // two-digit labels, column 10 in row 2 gives (10 - 3) / 3 = 2, address 0022.
    column = std::clamp(column - labelWidth, 0, 47);
    const int address = std::min(base + row * 16 + column / 3, limitFor(fitted));

    t.view.ramEntryAddress = address;
    // A digit typed for the previous address must not become the high half of a byte at this one.
    t.view.ramEntryHighNibble = -1;
    reportSelected(t);
    return true;
}

void moveRamSelection(Trainer& t, int step) {
    if (!t.view.ramDumpShown) return;
    const int start = t.view.ramEntryAddress >= 0 ? t.view.ramEntryAddress : 0;
    // Stops at either end instead of wrapping: -16 from 0005 selects 0000.
    t.view.ramEntryAddress = std::clamp(start + step, 0, limitFor(t.machine.optionalRamEnabled));
    t.view.ramEntryHighNibble = -1;
    reportSelected(t);
}

void typeRamDigit(Trainer& t, char16_t digit) {
    ViewState& v = t.view;
    if (v.ramEntryAddress < 0) return;
    // The value isn't checked here, so callers must pass hex digits only.
    const int value = hexDigitValue(digit);
    if (v.ramEntryHighNibble < 0) {
        v.ramEntryHighNibble = value;
        setStatus(t.processorStatus, t.effects,
                  u"RAM entry: " + hexText(static_cast<uint32_t>(v.ramEntryAddress), 4) + u" = " +
                      hexText(static_cast<uint32_t>(value), 1) +
                      u"_ (type one more hex digit, Esc cancels)");
        return;
    }
    // 'A' then '5' gives 10 * 16 + 5 = 165, byte A5.
    const int byte = v.ramEntryHighNibble * 16 + value;
    v.ramEntryHighNibble = -1;
    const int written = v.ramEntryAddress;
    int limit;
    {
        // The lock puts the write between two instructions of a running processor; it is released
        // before the status is set.
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        t.machine.write(static_cast<uint16_t>(written), static_cast<uint8_t>(byte));
        limit = limitFor(t.machine.optionalRamEnabled);
    }
    // At the last address the selection stays, so the next two digits overwrite the same byte.
    if (v.ramEntryAddress < limit) ++v.ramEntryAddress;
    setStatus(t.processorStatus, t.effects,
              u"Wrote " + hexText(static_cast<uint32_t>(byte), 2) + u" to RAM " +
                  hexText(static_cast<uint32_t>(written), 4) + u" (now: " +
                  hexText(static_cast<uint32_t>(v.ramEntryAddress), 4) + u")");
}

void cancelRamEntry(Trainer& t) {
    clearRamEntry(t);
    setStatus(t.processorStatus, t.effects, u"RAM entry cancelled");
}

void clearRamEntry(Trainer& t) {
    // A negative address is what typeRamDigit takes as nothing selected.
    t.view.ramEntryAddress = -1;
    t.view.ramEntryHighNibble = -1;
}

}  // namespace kobalux
