/*
 * Turns S-record or hex-byte text into bytes in the machine's RAM. Files, in-memory bytes and the
 * clipboard all end up in loadRamText, which tries S-records first and hex bytes second. S-records
 * leave a plan in context.pendingRamLoad and no RAM changes until executeRamLoad carries it out,
 * while cancelRamLoad discards it; hex bytes are written straight away. Both writing routes stop
 * the emulation before they take machineLock. Results reach the user through the processor status
 * line or a warning box, and callers through a RamTextOutcome.
 */
#include "loading/ram_load_plan.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "board/effects.h"
#include "board/machine.h"
#include "board/status_line.h"
#include "board/text_format.h"
#include "loading/file_bytes.h"
#include "run/run_control.h"

namespace kobalux {
namespace {

constexpr std::u16string_view ClipboardName = u"the clipboard";

void report(LoadContext& context, std::u16string text) {
    setStatus(context.processorStatus, context.run.effects, std::move(text));
}

}  // namespace

// Marks the covered addresses in a bitmap, cuts its RAM part into runs, then derives the warnings
// and the preview from those runs. Data that misses RAM entirely is either offered from 0000 on or
// marked too large.
void planRamLoad(LoadContext& context, const LoadedImage& image, std::u16string sourceName) {
    RunControl& run = context.run;
    // Which addresses the data lands on, each once however many records cover it: an address
    // written twice is one byte in RAM. Addresses run on past FFFF (no wrap-around).
    std::size_t end = RamAreaSize;
    // Counts bytes record by record, so two records over the same address count twice here but
    // mark one entry in written.
    uint64_t total = 0;
    for (const LoadedBlock& block : image) {
        end = std::max(end, block.address + block.bytes.size());
        total += block.bytes.size();
    }
    // Since end starts at RamAreaSize, the bitmap covers the whole RAM area even for an empty
    // image, which keeps outsideBegin and the later copy into previewMap in range.
    std::vector<bool> written(end, false);
    for (const LoadedBlock& block : image) {
        std::fill_n(written.begin() + block.address, block.bytes.size(), true);
    }
    const auto outsideBegin = written.begin() + RamAreaSize;
    auto outside = static_cast<uint64_t>(std::count(outsideBegin, written.end(), true));

    RamLoadPlan plan;
    // Data at 0010-0012 and 0020 gives two runs, 0010-0012 with 3 bytes and 0020-0020 with 1. Data
    // crossing 01FF gives a run that ends there, and the rest is only counted in outside. A run
    // over 00FF-0100 is not split and has inOptionalRam false.
    for (std::size_t a = 0; a < RamAreaSize;) {
        if (!written[a]) {
            ++a;
            continue;
        }
        const std::size_t first = a;
        while (a < RamAreaSize && written[a]) ++a;
        plan.runs.push_back({static_cast<uint16_t>(first), static_cast<uint16_t>(a - 1), a - first,
                             first >= FirstOptionalRamAddress});
    }

    if (plan.runs.empty()) {
        if (total == 0) {
            report(context, u"No data in " + sourceName);
            return;
        }
        if (total > SequentialLimit) {
            RamLoadPlan& pending = context.pendingRamLoad;
            // Starts from a blank plan so that nothing of an earlier pending one remains. No
            // blocks are stored, so this plan holds no data to write.
            pending = RamLoadPlan{};
            pending.active = true;
            pending.tooLarge = true;
            pending.sourceName = std::move(sourceName);
            pending.totalBytes = total;
            run.effects.requestRepaint();
            return;
        }
        // The total is 1 to 256 here, so the last address is at most 00FF and the optional RAM is
        // not needed. Sixteen bytes meant for C000 become the run 0000-000F.
        plan.runs.push_back({0x0000, static_cast<uint16_t>(total - 1), total, false});
        plan.sequential = true;
        // Bytes are written in turn, so repeated addresses each take a place of their own and the
        // plain total is the right count.
        outside = total;
    }

    {
        // Planning does not stop the emulation, so the flag is read under the lock.
        std::lock_guard<std::mutex> hold(run.machine.machineLock);
        plan.optionalRamWasOn = run.machine.optionalRamEnabled;
    }
    plan.enableOptionalRam = !plan.optionalRamWasOn &&
                             std::any_of(plan.runs.begin(), plan.runs.end(), reachesOptionalRam);
    // A run ending at 00BF gives no warning, one ending at 00C0 does. Runs that start at 0100 or
    // above also end past 00C0 but do not touch the work area, hence the first test.
    plan.osAreaWarning = std::any_of(plan.runs.begin(), plan.runs.end(), [](const RamRun& r) {
        return !r.inOptionalRam && r.last >= MonitorWorkArea;
    });
    for (const RamRun& r : plan.runs) plan.totalBytes += r.byteCount;
    plan.active = true;
    plan.sourceName = std::move(sourceName);
    plan.outsideCount = outside;
    plan.blocks = image;
    // Nothing in written lies inside RAM in the sequential case, so the preview is filled from the
    // byte count instead.
    if (plan.sequential) {
        const std::size_t marked = std::min<uint64_t>(plan.totalBytes, RamAreaSize);
        std::fill(plan.previewMap.begin(), plan.previewMap.begin() + marked, true);
    } else {
        std::copy_n(written.begin(), RamAreaSize, plan.previewMap.begin());
    }
    context.pendingRamLoad = std::move(plan);
    run.effects.requestRepaint();
}

void executeRamLoad(LoadContext& context) {
    RamLoadPlan& plan = context.pendingRamLoad;
    if (!plan.active) return;
    RunControl& run = context.run;
    Machine& machine = run.machine;
    // The plan's flag dates from when it was made, so the machine is asked again in case the
    // optional RAM has been switched on since.
    if (plan.enableOptionalRam && !machine.optionalRamEnabled) setOptionalRam(run, true);
    stopEmulation(run);
    {
        std::lock_guard<std::mutex> hold(machine.machineLock);
        uint16_t next = 0;
        // Blocks go in text order, so where records overlap the later one wins.
        for (const LoadedBlock& block : plan.blocks) {
            for (std::size_t i = 0; i < block.bytes.size(); ++i) {
                if (plan.sequential) {
                    machine.write(next++, block.bytes[i]);
                    continue;
                }
                // The sum is wider than 16 bits: FFFF + 1 gives 10000 and is skipped, where a
                // uint16_t would wrap and overwrite 0000.
                const std::size_t address = block.address + i;
                if (address < RamAreaSize)
                    machine.write(static_cast<uint16_t>(address), block.bytes[i]);
            }
        }
    }
    // plan refers to context.pendingRamLoad itself, so the message and the symbols must be taken
    // from it before it is reset below.
    report(context, u"Loaded " + decimalText(plan.totalBytes) + u" byte(s) into RAM (" +
                        plan.sourceName + u")");
    if (!plan.symbols.empty()) context.programSymbols = std::move(plan.symbols);
    plan = RamLoadPlan{};
    run.effects.requestRepaint();
}

void cancelRamLoad(LoadContext& context) {
    if (!context.pendingRamLoad.active) return;
    context.pendingRamLoad = RamLoadPlan{};
    report(context, u"RAM load cancelled");
    context.run.effects.requestRepaint();
}

bool writeBytesFromZero(LoadContext& context, const std::vector<uint8_t>& bytes) {
    RunControl& run = context.run;
    const bool writing = !bytes.empty() && bytes.size() <= SequentialLimit;
    if (bytes.empty()) {
        report(context, u"Clipboard does not contain parsable SREC/HEX data");
    } else if (bytes.size() > SequentialLimit) {
        report(context, u"Copy 256 or fewer bytes (SREC/HEX) to the clipboard");
    } else {
        // Stopping only in this branch lets a processor keep running when the bytes are refused.
        stopEmulation(run);
        {
            std::lock_guard<std::mutex> hold(run.machine.machineLock);
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                run.machine.write(static_cast<uint16_t>(i), bytes[i]);
            }
        }
        report(context, u"Pasted " + decimalText(bytes.size()) + u" byte(s) into RAM 0000-" +
                            hexText(static_cast<uint32_t>(bytes.size() - 1), 4));
    }
    run.effects.requestRepaint();
    return writing;
}

RamTextOutcome loadRamText(LoadContext& context, std::u16string_view text,
                           std::u16string sourceName) {
    const LoadedImage image = parseSRecordBlocks(text);
    if (!image.empty()) {
        planRamLoad(context, image, std::move(sourceName));
        // Also returned for a plan marked tooLarge, which can only be cancelled.
        return RamTextOutcome::Planned;
    }
    const std::vector<uint8_t> bytes = parseHexByteText(text);
    if (bytes.empty()) return RamTextOutcome::NotParsed;
    // The bytes are not empty here, so false can only mean there were more than SequentialLimit.
    return writeBytesFromZero(context, bytes) ? RamTextOutcome::Written : RamTextOutcome::Refused;
}

RamTextOutcome refuseRamRead(LoadContext& context, std::u16string_view name, const FileRead& read) {
    context.run.effects.showWarning(fileReadFailedMessage(name, read), LoadRamCaption);
    return RamTextOutcome::Unreadable;
}

namespace {

RamTextOutcome loadRamFileText(LoadContext& context, std::u16string_view text,
                               std::u16string name) {
    const RamTextOutcome outcome = loadRamText(context, text, std::move(name));
    // Only this outcome needs the box: a refused text has already been reported on the status line
    // by writeBytesFromZero.
    if (outcome == RamTextOutcome::NotParsed) {
        context.run.effects.showWarning(u"Could not parse the file as SREC or hex-byte text.",
                                        LoadRamCaption);
    }
    return outcome;
}

}  // namespace

RamTextOutcome loadRamPath(LoadContext& context, const std::filesystem::path& path) {
    const FileRead read = readFile(path, MaxTextFileSize);
    if (!read.ok()) return refuseRamRead(context, pathText(path), read);
    return loadRamFileText(context, decodeTextBytes(byteView(read.bytes)), pathText(path));
}

RamTextOutcome loadRamBytes(LoadContext& context, std::string_view bytes,
                            std::u16string_view name) {
    // The same limit as a file read from disk, with the same message.
    if (bytes.size() > MaxTextFileSize) {
        return refuseRamRead(
            context, name,
            {{}, FileReadFailure::TooLarge, "Larger than " + sizeLimitText(MaxTextFileSize)});
    }
    return loadRamFileText(context, decodeTextBytes(bytes), std::u16string(name));
}

std::optional<RamTextOutcome> pasteClipboard(LoadContext& context) {
    Effects& effects = context.run.effects;
    // An empty optional tells the caller that no text has been handled yet, as opposed to any
    // outcome of a paste.
    if (effects.clipboardArrivesLater()) return std::nullopt;
    return pasteText(context, effects.clipboardText());
}

RamTextOutcome pasteText(LoadContext& context, std::u16string_view text) {
    const RamTextOutcome outcome = loadRamText(context, text, std::u16string(ClipboardName));
    if (outcome == RamTextOutcome::NotParsed) {
        writeBytesFromZero(context, {});  // reports that nothing could be parsed
    }
    return outcome;
}

}  // namespace kobalux
