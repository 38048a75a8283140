#include "shell/ram_file.h"

#include <string>
#include <utility>

#include "asm/assembler.h"
#include "asm/loaded_program.h"
#include "board/effects.h"
#include "board/status_line.h"
#include "board/text_format.h"
#include "loading/file_bytes.h"
#include "loading/record_formats.h"
#include "shell/trainer.h"

namespace kobalux {
namespace {

bool failedQuietly(RamTextOutcome outcome) {
    // The others say so in the warning box, or are no failure.
    return outcome == RamTextOutcome::Refused || outcome == RamTextOutcome::NoData;
}

// The processor screen's status line repeated on the board's notice line, where the user looks
// while that screen is hidden.
void showOnBoard(Trainer& t, Colour colour) {
    if (t.view.processorScreenShown || t.processorStatus.text.empty()) return;
    setStatus(t.romNotice, t.effects, t.processorStatus.text, colour);
}

void showPasteFailureOnBoard(Trainer& t, RamTextOutcome outcome) {
    if (outcome == RamTextOutcome::NotParsed || failedQuietly(outcome)) showOnBoard(t, ErrorText);
}

std::u16string errorsText(const AsmResult& result, std::u16string_view name) {
    std::u16string text;
    const std::size_t shown = std::min(result.errors.size(), ShownAssemblyErrors);
    for (std::size_t i = 0; i < shown; ++i) {
        const AsmError& error = result.errors[i];
        if (i > 0) text += u'\n';
        text += std::u16string(name) + u':' + decimalText(static_cast<uint64_t>(error.line)) +
                u": " + decodeUtf8Lenient(error.message);
    }
    if (result.errors.size() > shown) {
        const std::size_t more = result.errors.size() - shown;
        text += u"\n... and " + decimalText(more) + (more == 1 ? u" more error" : u" more errors");
    }
    return text;
}

}  // namespace

bool isAssemblerSourcePath(const std::filesystem::path& path) {
    std::u8string extension = path.filename().extension().u8string();
    for (char8_t& c : extension) {
        if (c >= u8'A' && c <= u8'Z') c = static_cast<char8_t>(c - u8'A' + u8'a');
    }
    return extension == u8".asm" || extension == u8".s" || extension == u8".a68" ||
           extension == u8".src";
}

RamTextOutcome loadAssemblerSource(Trainer& t, const std::filesystem::path& path,
                                   std::string_view bytes, std::u16string_view errorName) {
    const AsmResult result = assemble(bytes);
    if (!result.ok()) {
        t.effects.showWarning(errorsText(result, errorName), LoadRamCaption);
        return RamTextOutcome::NotAssembled;
    }
    const LoadedImage image = loadedImageOf(result);
    LoadContext loads = t.loads();
    planRamLoad(loads, image, pathText(path));  // says "No data in ..." for an empty image
    if (image.empty()) return RamTextOutcome::NoData;
    // Bytes loaded in turn from 0000 are not where the labels say: no symbols for those.
    RamLoadPlan& plan = t.pendingRamLoad;
    if (!plan.tooLarge && !plan.sequential) plan.symbols = programSymbolsOf(result, path);
    return RamTextOutcome::Planned;
}

namespace {

// Said after what a reload of the kept copy loaded: the file itself may have changed since.
constexpr std::u16string_view KeptCopyNote =
    u" from the copy kept: load the file again for your changes";

// A RAM file's bytes as the front end handed them over, loaded without touching what Reload
// keeps.
RamTextOutcome loadBytesNamed(Trainer& t, std::u16string_view name, std::string_view bytes) {
    const std::filesystem::path path{std::u16string(name)};
    RamTextOutcome outcome;
    if (isAssemblerSourcePath(path) && bytes.size() <= MaxTextFileSize) {
        outcome = loadAssemblerSource(t, path, bytes, pathText(path.filename()));
    } else {
        LoadContext loads = t.loads();
        outcome = loadRamBytes(loads, bytes, name);
    }
    if (failedQuietly(outcome)) showOnBoard(t, ErrorText);
    return outcome;
}

// What Reload keeps of bytes handed over: all of them, or for a file above the size limit
// just enough to be refused with the same message again.
std::string keptCopy(std::string_view bytes) {
    return std::string(bytes.substr(0, MaxTextFileSize + 1));
}

// Reload's end: the file was chosen before, so its plan is written at once unless the overview
// must ask first; what was loaded then shows on the board's notice line, with note after it.
void finishReload(Trainer& t, RamTextOutcome outcome, std::u16string_view note) {
    if (outcome == RamTextOutcome::Planned) {
        const RamLoadPlan& plan = t.pendingRamLoad;
        if (plan.tooLarge || plan.sequential) return;  // the overview asks first, as always
        LoadContext loads = t.loads();
        executeRamLoad(loads);
    }
    if (outcome == RamTextOutcome::Planned || outcome == RamTextOutcome::Written) {
        if (!note.empty()) {
            setStatus(t.processorStatus, t.effects, t.processorStatus.text + std::u16string(note));
        }
        showOnBoard(t, LightText);
    }
}

// The last RAM file if it awaits the front end's answer about its file frontEndFile, which is
// then taken, so that a second answer is dropped.
LastRamFile* awaitingAnswer(Trainer& t, uint32_t frontEndFile) {
    LastRamFile* last = t.lastRamFile ? &*t.lastRamFile : nullptr;
    if (last == nullptr || !last->freshBytesAwaited || last->frontEndFile != frontEndFile)
        return nullptr;
    last->freshBytesAwaited = false;
    return last;
}

}  // namespace

RamTextOutcome loadRamFileAt(Trainer& t, const std::filesystem::path& path) {
    t.lastRamFile = LastRamFile{path, std::nullopt, 0, false};
    RamTextOutcome outcome;
    if (isAssemblerSourcePath(path)) {
        const FileRead read = readFile(path, MaxTextFileSize);
        if (read.ok()) {
            outcome = loadAssemblerSource(t, path, byteView(read.bytes),
                                          pathText(path.filename()));
        } else {
            t.effects.showWarning(fileReadFailedMessage(pathText(path), read), LoadRamCaption);
            outcome = RamTextOutcome::Unreadable;
        }
    } else {
        LoadContext loads = t.loads();
        outcome = loadRamPath(loads, path);
    }
    if (failedQuietly(outcome)) showOnBoard(t, ErrorText);
    return outcome;
}

void openRamFile(Trainer& t) {
    if (const auto path = t.effects.askOpenPath(FileKind::Ram)) loadRamFileAt(t, *path);
}

void reloadRamFile(Trainer& t) {
    if (!t.lastRamFile) {
        setStatus(t.processorStatus, t.effects,
                  u"Nothing to reload yet: load a RAM file first (File > Load RAM\u2026)");
        showOnBoard(t, ErrorText);
        return;
    }
    LastRamFile& last = *t.lastRamFile;
    if (!last.keptBytes) {
        const std::filesystem::path path = last.path;
        finishReload(t, loadRamFileAt(t, path), {});
    } else if (last.frontEndFile != 0 && t.effects.readRamFileAgain(last.frontEndFile)) {
        last.freshBytesAwaited = true;
    } else {
        finishReload(t, loadBytesNamed(t, pathText(last.path), *last.keptBytes), KeptCopyNote);
    }
}

RamTextOutcome loadDroppedRamBytes(Trainer& t, std::u16string_view name, std::string_view bytes,
                                   uint32_t frontEndFile) {
    t.lastRamFile = LastRamFile{std::filesystem::path{std::u16string(name)}, keptCopy(bytes),
                                frontEndFile, false};
    return loadBytesNamed(t, name, bytes);
}

void reloadRamBytes(Trainer& t, uint32_t frontEndFile, std::string_view bytes) {
    LastRamFile* last = awaitingAnswer(t, frontEndFile);
    if (last == nullptr) return;
    last->keptBytes = keptCopy(bytes);
    finishReload(t, loadBytesNamed(t, pathText(last->path), bytes), {});
}

void reloadUnreadable(Trainer& t, uint32_t frontEndFile, std::string_view reason) {
    const LastRamFile* last = awaitingAnswer(t, frontEndFile);
    if (last == nullptr) return;
    LoadContext loads = t.loads();
    refuseRamRead(loads, pathText(last->path), {{}, FileReadFailure::Unreadable, std::string(reason)});
}

void pasteIntoRam(Trainer& t) {
    LoadContext loads = t.loads();
    const std::optional<RamTextOutcome> outcome = pasteClipboard(loads);
    if (outcome) showPasteFailureOnBoard(t, *outcome);
}

void pasteTextIntoRam(Trainer& t, std::u16string_view text) {
    LoadContext loads = t.loads();
    showPasteFailureOnBoard(t, pasteText(loads, text));
}

}  // namespace kobalux
