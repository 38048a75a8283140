// An Effects that records every request and answers from fields the test sets: a clock the
// test moves, the clipboard's text and the path the open-file dialog returns; it always reads
// a file again when File > Reload asks, the answer being the test's to give.
#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/effects.h"

namespace kobalux::testing {

struct FakeEffects : Effects {
    uint64_t now = 1000;
    std::vector<int> sounds;       // sound numbers, in order
    std::atomic<int> repaints{0};  // the emulation thread requests repaints too
    std::vector<std::pair<int, bool>> menuChecks;
    std::vector<std::u16string> warnings;  // "caption: text"
    std::vector<FileKind> pathRequests;
    std::optional<std::filesystem::path> chosenPath;
    std::u16string clipboard;
    bool clipboardLater = false;  // the clipboard is read later, as a web page does
    std::vector<std::u16string> openedLinks;
    std::vector<uint32_t> readAgainRequests;  // the front end's files File > Reload asked for

    void playSound(Sound sound) override { sounds.push_back(soundNumber(sound)); }
    void requestRepaint() override { ++repaints; }
    uint64_t nowMs() override { return now; }
    void setMenuCheck(int commandId, bool checked) override {
        menuChecks.emplace_back(commandId, checked);
    }
    void showWarning(std::u16string_view text, std::u16string_view caption) override {
        warnings.push_back(std::u16string(caption) + u": " + std::u16string(text));
    }
    std::optional<std::filesystem::path> askOpenPath(FileKind kind) override {
        pathRequests.push_back(kind);
        return chosenPath;
    }
    std::u16string clipboardText() override { return clipboard; }
    bool clipboardArrivesLater() override { return clipboardLater; }
    void openLink(std::u16string_view target) override { openedLinks.emplace_back(target); }
    bool readRamFileAgain(uint32_t frontEndFile) override {
        readAgainRequests.push_back(frontEndFile);
        return true;
    }
};

}  // namespace kobalux::testing
