/*
 * Composes the confirmation panel for a pending RAM load by appending to one list of lines:
 * heading, address runs, warning and then the preview. The flags of the plan choose the wording,
 * and tooLarge takes precedence over sequential in the heading. A load that is too large ends
 * after the warning and offers only Cancel. The plan is only read, so nothing is loaded or enabled
 * here.
 */
#include "presentation/ram_load_overlay.h"

#include <cstddef>
#include <string>

#include "board/text_format.h"

namespace kobalux {
namespace {

constexpr float OverlayFontSize = 16.0f;
constexpr std::size_t PreviewRows = 16;
constexpr std::size_t PreviewColumns = 16;
constexpr std::u16string_view OutsideAddressedHeading = u"The S19 records in ";

std::u16string hex4(uint32_t value) {
    return hexText(value, 4);
}

// The first line is shared by the two cases whose records lie outside RAM, and the branches below
// finish its sentence. Keep the pieces together when changing the wording.
void addHeading(const RamLoadPlan& plan, std::vector<PanelLine>& lines) {
    const std::u16string total = decimalText(plan.totalBytes);
    if (plan.tooLarge || plan.sequential) {
        lines.push_back(textLine(std::u16string(OutsideAddressedHeading) + plan.sourceName +
                                 u" are addressed"));
    }
    if (plan.tooLarge) {
        lines.push_back(
            textLine(u"outside the RAM range and the file holds " + total + u" bytes."));
        lines.push_back(textLine(u""));
        lines.push_back(textLine(u"Only 256 bytes or fewer can be loaded this way.", ErrorText));
    } else if (plan.sequential) {
        lines.push_back(textLine(u"outside the RAM range. Load the " + total));
        lines.push_back(textLine(u"byte(s) sequentially into RAM starting at 0x0000?"));
    } else {
        lines.push_back(textLine(u"Load " + total + u" byte(s) from " + plan.sourceName + u":"));
    }
}

void addRuns(const RamLoadPlan& plan, std::vector<PanelLine>& lines) {
    for (const RamRun& run : plan.runs) {
        std::u16string text = u"  " + hex4(run.first) + u" - " + hex4(run.last) + u": " +
                              decimalText(run.byteCount) + u" byte(s)";
        // The note appears only for a run that needs the optional RAM while it was off.
        if (reachesOptionalRam(run) && !plan.optionalRamWasOn) {
            text += u"   (Optional RAM will be enabled)";
        }
        lines.push_back(textLine(std::move(text), DimText));
    }
    // In the other two cases the heading already says that the addresses lie outside RAM.
    if (!plan.sequential && !plan.tooLarge && plan.outsideCount > 0) {
        lines.push_back(textLine(u"  " + decimalText(plan.outsideCount) +
                                     u" byte(s) outside RAM (0x0000-0x01FF) are ignored",
                                 DimText));
    }
}

void addWarning(const RamLoadPlan& plan, std::vector<PanelLine>& lines) {
    if (!plan.osAreaWarning) return;
    lines.push_back(textLine(u"WARNING: this overwrites the ET-3400 OS area", ErrorText));
    lines.push_back(textLine(
        u"at the top of the first RAM chip (from " + hex4(MonitorWorkArea) + u"), where the",
        ErrorText));
    lines.push_back(textLine(u"monitor keeps its stack and other important variables.", ErrorText));
}

// The marks of the sixteen addresses from first on; sets marked when any is overwritten.
std::u16string previewMarks(const RamLoadPlan& plan, std::size_t first, bool& marked) {
    std::u16string marks;
    for (std::size_t a = first; a < first + PreviewColumns; ++a) {
        marks += plan.previewMap[a] ? u'X' : u'.';
        marked = marked || plan.previewMap[a];
    }
    return marks;
}

void addPreview(const RamLoadPlan& plan, std::vector<PanelLine>& lines) {
    lines.push_back(textLine(u""));
    lines.push_back(textLine(u"Preview (X = overwritten, . = untouched):", DimText));
    bool second = false;
    // Decided once before any row is built, so either all rows get the second half or none does.
    // Equal row lengths keep the columns aligned although each line is centred on its own.
    for (std::size_t a = FirstOptionalRamAddress; a < RamAreaSize; ++a) {
        second = second || plan.previewMap[a];
    }
    for (std::size_t r = 0; r < PreviewRows; ++r) {
        const std::size_t first = r * PreviewColumns;
        bool marked = false;
        // A load of 0x0010 to 0x0012 marks the second row as 0010: XXX followed by thirteen dots.
        std::u16string row = hex4(static_cast<uint32_t>(first)) + u": ";
        row += previewMarks(plan, first, marked);
        if (second) row += u"    " + previewMarks(plan, FirstOptionalRamAddress + first, marked);
        // One overwritten address in either half colours the whole row.
        lines.push_back(textLine(std::move(row), marked ? AmberText : DimText));
    }
}

}  // namespace

// Button index 0 means Load in the normal panel but Cancel when the load is too large, so whoever
// handles a click must check tooLarge as well as the index.
PanelRequest ramLoadOverlay(const RamLoadPlan& plan) {
    PanelRequest request;
    request.fontSize = OverlayFontSize;
    request.centred = true;
    addHeading(plan, request.lines);
    addRuns(plan, request.lines);
    addWarning(plan, request.lines);
    if (plan.tooLarge) {
        request.buttons = {u"Cancel (Esc)"};
    } else {
        addPreview(plan, request.lines);
        request.buttons = {u"Load (Enter)", u"Cancel (Esc)"};
        // Bit 0 highlights Load; the panel with Cancel alone leaves the mask at its default.
        request.activeButtons = 1u;
    }
    return request;
}

}  // namespace kobalux
