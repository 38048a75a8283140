/*
 * Records what the core wants from the browser and returns without waiting for it, while sounds
 * and the clock are served within the call.
 */
#include "web_effects.h"

#include <emscripten.h>

namespace kobalux::web {

void WebEffects::playSound(Sound sound) {
    kobalux::playSound(bank_, sound);
}

uint64_t WebEffects::nowMs() {
    return static_cast<uint64_t>(emscripten_get_now());
}

void WebEffects::setMenuCheck(int, bool) {
    actions.menuChanged = true;
}

void WebEffects::showWarning(std::u16string_view text, std::u16string_view caption) {
    // The pair holds the caption first, the reverse of the parameter order.
    actions.warnings.emplace_back(caption, text);
}

std::optional<std::filesystem::path> WebEffects::askOpenPath(FileKind kind) {
    // The picker answers later; the page then hands the chosen file's bytes to the loader.
    actions.picker = kind;
    return std::nullopt;
}

std::u16string WebEffects::clipboardText() {
    return pasteEventText.value_or(std::u16string());
}

bool WebEffects::clipboardArrivesLater() {
    // During a paste event the text is already here, so clipboardText can supply it at once;
    // otherwise the page is asked to read it.
    if (pasteEventText) return false;
    actions.readClipboard = true;
    return true;
}

bool WebEffects::readRamFileAgain(uint32_t frontEndFile) {
    actions.readAgain = frontEndFile;
    return true;
}

void WebEffects::openLink(std::u16string_view target) {
    actions.links.emplace_back(target);
}

}  // namespace kobalux::web
