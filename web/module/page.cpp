// The page's calls into the trainer: one Trainer with the page's effects, driven by the
// script's events and animation frames. Every decision is the core's; the script forwards the
// browser's events here, draws the frames drawList describes and carries out the actions
// takeActions hands it. Strings cross as UTF-8, bytes as (pointer, length) of the module's
// memory.
#include <emscripten.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/machine.h"
#include "dom_keys.h"
#include "draw_list.h"
#include "json_writer.h"
#include "licence_text.h"
#include "loading/ram_load_plan.h"
#include "loading/record_formats.h"
#include "loading/rom_image.h"
#include "presentation/board_layout.h"
#include "presentation/mask_runs.h"
#include "shell/dispatch.h"
#include "shell/file_drop.h"
#include "shell/menu.h"
#include "shell/open_filters.h"
#include "shell/ram_file.h"
#include "shell/saved_state.h"
#include "shell/trainer.h"
#include "shell/window_frame.h"
#include "sound/openal_backend.h"
#include "web_effects.h"
#include "web_metrics.h"

namespace kobalux::web {
namespace {

struct Page {
    SoundBank sounds;
    WebEffects effects{sounds};
    Trainer trainer{effects};
    WebMetrics metrics;
    float width = 0;
    float height = 0;
    uint64_t lastTimerMs = 0;
    std::vector<std::vector<uint8_t>> soundFiles = std::vector<std::vector<uint8_t>>(SoundCount);
    bool soundOpened = false;
    std::vector<uint8_t> lastSaved;
    std::vector<uint8_t> saved;  // what savedStateBytes last handed out
    std::string text;            // the last string handed out
    DrawList shown;              // the layers on the page's canvases
    std::string changedLayers;   // what kbDrawList hands out: the layers that changed
    // What the last event left to the page itself.
    bool fullScreenWanted = false;
    bool aboutWanted = false;
    bool closeWanted = false;
    int menuWanted = -1;  // the menu Alt and its letter opened
};

Page& page() {
    static Page* p = new Page;  // lives as long as the page
    return *p;
}

const char* handOut(std::string text) {
    page().text = std::move(text);
    return page().text.c_str();
}

std::u16string utf16(const char* utf8) {
    return decodeUtf8Lenient(utf8 != nullptr ? std::string_view(utf8) : std::string_view());
}

std::string_view bytesAt(const uint8_t* data, int length) {
    return {reinterpret_cast<const char*>(data), length > 0 ? static_cast<std::size_t>(length) : 0};
}

// Browsers let a page start sound only from a user's gesture: the bank opens with the first
// one once every sound has arrived.
void gesture() {
    Page& p = page();
    if (p.soundOpened) return;
    for (const auto& file : p.soundFiles) {
        if (file.empty()) return;
    }
    p.soundOpened = true;
    initSoundBank(p.sounds, [&p](int id) {
        const int n = id - FirstSoundResourceId;
        return n >= 0 && n < SoundCount ? p.soundFiles[static_cast<std::size_t>(n)]
                                        : std::vector<uint8_t>();
    });
}

// Why the browser could not read a file again, in the words the desktop's system uses.
std::string_view readFailureReason(std::string_view domExceptionName) {
    if (domExceptionName == "NotFoundError") return "No such file or directory";
    if (domExceptionName == "TypeMismatchError") return "Is a directory";
    if (domExceptionName == "NotAllowedError" || domExceptionName == "SecurityError")
        return "Permission denied";
    return "The browser could not read it";
}

// When a frame was asked for: the layers of it that differ from the ones the page shows, as one
// JSON object with a member for each ("board", "display", "panels"), kept for kbDrawList. 1 when
// there is one.
int changedLayers() {
    Page& p = page();
    if (!p.effects.repaint) return 0;
    p.effects.repaint = false;
    const DrawList list = drawList(p.trainer, p.metrics, p.width, p.height, p.effects.nowMs());
    std::string& out = p.changedLayers;
    out = "{";
    const auto add = [&out](const char* name, const std::string& layer, std::string& shown) {
        if (layer == shown) return;
        if (out.size() > 1) out += ',';
        out += '"';
        out += name;
        out += "\":";
        out += layer;
        shown = layer;
    };
    add("board", list.board, p.shown.board);
    add("display", list.display, p.shown.display);
    add("panels", list.panels, p.shown.panels);
    out += '}';
    return out.size() > 2 ? 1 : 0;
}

int carryOut(Handling handling) {
    Page& p = page();
    switch (handling) {
        case Handling::NotHandled:
        case Handling::ShowDebugger:  // the page has no debugger
            return 0;
        case Handling::Handled:
            break;
        case Handling::CloseWindow:
            p.closeWanted = true;
            break;
        case Handling::ToggleFullScreen:
            p.fullScreenWanted = true;
            break;
        case Handling::ShowAbout:
            p.aboutWanted = true;
            break;
    }
    return 1;
}

}  // namespace
}  // namespace kobalux::web

using namespace kobalux;
using namespace kobalux::web;

extern "C" {

// The client area's size in CSS pixels: the board is fitted to it.
EMSCRIPTEN_KEEPALIVE void kbResize(int width, int height) {
    Page& p = page();
    if (width <= 0 || height <= 0) return;
    p.width = static_cast<float>(width);
    p.height = static_cast<float>(height);
    p.trainer.frame.fit =
        fitBoard(p.trainer.frame.fit, static_cast<unsigned>(width), static_cast<unsigned>(height),
                 static_cast<unsigned>(BoardLayout.imageWidth),
                 static_cast<unsigned>(BoardLayout.imageHeight));
    p.shown = DrawList{};  // a canvas of a new size is blank
    p.effects.requestRepaint();
}

// The decoded size of information picture index (0-3).
EMSCRIPTEN_KEEPALIVE void kbPictureSize(int index, int width, int height) {
    page().metrics.setPictureSize(index, static_cast<float>(width), static_cast<float>(height));
    page().shown.panels.clear();
    page().effects.requestRepaint();
}

// The hit mask as runs (hit-mask.bin); false when the bytes are not such a file.
EMSCRIPTEN_KEEPALIVE int kbHitMask(const uint8_t* data, int length) {
    auto mask = decodeMaskRuns({data, static_cast<std::size_t>(std::max(length, 0))});
    if (!mask) return 0;
    FrameRecord& frame = page().trainer.frame;
    frame.maskWidth = mask->width;
    frame.maskHeight = mask->height;
    frame.boardHitMask = std::move(mask->pixels);
    return 1;
}

// The WAV file of sound resource id (200-218).
EMSCRIPTEN_KEEPALIVE void kbSoundFile(int id, const uint8_t* data, int length) {
    const int n = id - FirstSoundResourceId;
    if (n < 0 || n >= SoundCount || length <= 0) return;
    page().soundFiles[static_cast<std::size_t>(n)].assign(data, data + length);
}

// A key went down: name is KeyboardEvent.key; modifiers bit 0 Ctrl, 1 Shift, 2 Alt, 3 Meta.
// 1 when the trainer took it (the page then keeps the browser from acting on it too).
EMSCRIPTEN_KEEPALIVE int kbKey(const char* name, int modifiers) {
    gesture();
    Trainer& t = page().trainer;
    const std::u16string key = utf16(name);
    const Modifiers held{(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
                         (modifiers & 8) != 0};
    // Alt and a menu's letter open that menu, as in the window.
    if (held.alt && !held.ctrl && !held.meta && key.size() == 1) {
        const int menu = menuOfMnemonic(key[0]);
        if (menu >= 0) {
            page().menuWanted = menu;
            return 1;
        }
    }
    const Key tableKey = keyFromDomName(key);
    // Ctrl+V is left to the browser, whose paste event brings the clipboard's text (kbPaste).
    if (tableKey == Key::V && held.ctrl) return 0;
    int handled = carryOut(handleKey(t, tableKey, held.ctrl));
    if (const auto c = typedCharacter(key, held)) {
        if (handleCharacter(t, *c) != Handling::NotHandled) handled = 1;
    }
    return handled;
}

// The browser's paste event (Ctrl+V) with the clipboard's text.
EMSCRIPTEN_KEEPALIVE void kbPaste(const char* text) {
    gesture();
    Page& p = page();
    p.effects.pasteEventText = utf16(text);
    carryOut(handleKey(p.trainer, Key::V, true));
    p.effects.pasteEventText.reset();
}

// The clipboard's text read after Paste from the menu or the processor screen asked for it
// (empty when the browser refused).
EMSCRIPTEN_KEEPALIVE void kbClipboardText(const char* text) {
    pasteTextIntoRam(page().trainer, utf16(text));
}

// A press of the main button at client point (x, y), in CSS pixels.
EMSCRIPTEN_KEEPALIVE void kbPointerDown(double x, double y) {
    gesture();
    handlePointerDown(page().trainer, static_cast<int>(std::floor(x)),
                      static_cast<int>(std::floor(y)));
}

// A menu item was chosen.
EMSCRIPTEN_KEEPALIVE void kbCommand(int commandId) {
    gesture();
    carryOut(handleCommand(page().trainer, commandId));
}

// A key (KeyboardEvent.key) typed while menu menuIndex is open, with item position from
// focused (-1 for none): -1 when it chose an item (its command is carried out), the position of
// the item to move to, or -2 when it is no mnemonic there.
EMSCRIPTEN_KEEPALIVE int kbMenuLetter(int menuIndex, const char* name, int from) {
    const std::vector<MenuText>& menus = menuTexts();
    const std::u16string key = utf16(name);
    if (menuIndex < 0 || static_cast<std::size_t>(menuIndex) >= menus.size() || key.size() != 1)
        return -2;
    const MnemonicItem item =
        itemOfMnemonic(menus[static_cast<std::size_t>(menuIndex)], key[0], from);
    if (item.position < 0) return -2;
    if (!item.chosen) return item.position;
    kbCommand(menus[static_cast<std::size_t>(menuIndex)]
                  .items[static_cast<std::size_t>(item.position)]
                  .commandId);
    return -1;
}

// The file the picker of kind (0 ROM, 1 RAM) gave, by name and bytes; handle is the page's
// number for the file's handle, which it can read again for File > Reload (0: none).
EMSCRIPTEN_KEEPALIVE void kbPickedFile(int kind, const char* name, const uint8_t* data,
                                       int length, uint32_t handle) {
    gesture();
    Trainer& t = page().trainer;
    const std::u16string fileName = utf16(name);
    const std::string_view bytes = bytesAt(data, length);
    if (kind == 0) {
        LoadContext loads = t.loads();
        loadRomImage(loads, romImageFromBytes(bytes, isBinaryRomPath(fileName)), fileName);
    } else {
        loadDroppedRamBytes(t, fileName, bytes, handle);
    }
}

// A file dropped on the board, with Shift held or not; handle as for kbPickedFile.
EMSCRIPTEN_KEEPALIVE void kbDrop(const char* name, const uint8_t* data, int length, int shift,
                                 uint32_t handle) {
    gesture();
    handleDroppedBytes(page().trainer, utf16(name), bytesAt(data, length), shift != 0, handle);
}

// A picked file of kind (0 ROM, 1 RAM) or a dropped one (with Shift held or not) the browser
// could not read, by its name and the name of the DOMException (TypeMismatchError for a
// folder).
EMSCRIPTEN_KEEPALIVE void kbPickedUnreadable(int kind, const char* name, const char* errorName) {
    gesture();
    refuseUnreadableFile(page().trainer, kind == 0 ? FileKind::Rom : FileKind::Ram, utf16(name),
                         readFailureReason(errorName != nullptr ? errorName : ""));
}

EMSCRIPTEN_KEEPALIVE void kbDropUnreadable(const char* name, const char* errorName, int shift) {
    const std::u16string fileName = utf16(name);
    const bool rom = dropTarget(std::filesystem::path(fileName), shift != 0) == DropTarget::Rom;
    kbPickedUnreadable(rom ? 0 : 1, name, errorName);
}

// The file of handle read again, as the readAgain action asked: its bytes.
EMSCRIPTEN_KEEPALIVE void kbReloadBytes(uint32_t handle, const uint8_t* data, int length) {
    reloadRamBytes(page().trainer, handle, bytesAt(data, length));
}

// Or the name of the DOMException that kept the browser from reading it.
EMSCRIPTEN_KEEPALIVE void kbReloadFailed(uint32_t handle, const char* errorName) {
    const std::string_view name = errorName != nullptr ? errorName : "";
    reloadUnreadable(page().trainer, handle, readFailureReason(name));
}

// The browser entered or left full screen (also by its own keys).
EMSCRIPTEN_KEEPALIVE void kbFullScreen(int on) {
    Page& p = page();
    if (p.trainer.view.fullScreen == (on != 0)) return;
    p.trainer.view.fullScreen = on != 0;
    p.effects.actions.menuChanged = true;  // no menu bar in full screen; a fresh one after it
    p.effects.requestRepaint();
}

// One animation frame at nowMs (the page's clock): the cycles wall time owes, the 30 ms timer,
// then kbRedraw.
EMSCRIPTEN_KEEPALIVE int kbFrame(double nowMs) {
    Page& p = page();
    runFrame(p.trainer.run, static_cast<uint64_t>(nowMs * 1000.0));
    const uint64_t now = static_cast<uint64_t>(nowMs);
    if (now - p.lastTimerMs >= TimerPeriodMs) {
        p.lastTimerMs = now;
        handleTimer(p.trainer);
    }
    return changedLayers();
}

// 1 when a frame was asked for and a layer of it differs from what the page's canvases show
// (all of them after kbResize): kbDrawList then hands out those layers.
EMSCRIPTEN_KEEPALIVE int kbRedraw() {
    return changedLayers();
}

// The layers to draw now, as drawList describes them: {"board": ..., "display": ..., "panels":
// ...}, each member only when that layer changed.
EMSCRIPTEN_KEEPALIVE const char* kbDrawList() {
    return page().changedLayers.c_str();
}

// What the last calls left for the page to do, as JSON (an empty object when nothing).
EMSCRIPTEN_KEEPALIVE const char* kbTakeActions() {
    Page& p = page();
    PageActions& a = p.effects.actions;
    JsonWriter json;
    json.beginObject();
    if (a.picker) {
        json.key("picker").string(*a.picker == FileKind::Rom ? "rom" : "ram");
        json.key("filters").beginArray();
        for (const OpenFilter& filter : openFilters(*a.picker)) {
            json.beginObject().key("name").string(filter.name).key("extensions").beginArray();
            for (const std::u16string_view extension : filter.extensions) json.string(extension);
            json.endArray().endObject();
        }
        json.endArray();
    }
    if (!a.links.empty()) {
        json.key("links").beginArray();
        for (const auto& link : a.links) json.string(link);
        json.endArray();
    }
    if (!a.warnings.empty()) {
        json.key("warnings").beginArray();
        for (const auto& [caption, text] : a.warnings) {
            json.beginObject().key("caption").string(caption).key("text").string(text).endObject();
        }
        json.endArray();
    }
    if (a.readClipboard) json.key("readClipboard").boolean(true);
    if (a.menuChanged) json.key("menu").boolean(true);
    if (a.readAgain != 0) json.key("readAgain").number(a.readAgain);
    if (p.fullScreenWanted) json.key("fullScreen").boolean(true);
    if (p.aboutWanted) json.key("about").boolean(true);
    if (p.closeWanted) json.key("close").boolean(true);
    if (p.menuWanted >= 0) json.key("openMenu").number(p.menuWanted);
    const std::vector<uint8_t> state = savedState(p.trainer);
    if (state != p.lastSaved) json.key("save").boolean(true);
    json.endObject();
    a = PageActions{};
    p.fullScreenWanted = p.aboutWanted = p.closeWanted = false;
    p.menuWanted = -1;
    return handOut(json.text());
}

// The menu bar as the core has it: {shown, menus: [{label, mnemonic, items: [{id, label,
// mnemonic, shortcut, check} or null for a separator]}]}; none is shown in full screen.
EMSCRIPTEN_KEEPALIVE const char* kbMenu() {
    const Trainer& t = page().trainer;
    JsonWriter json;
    json.beginObject().key("shown").boolean(!t.view.fullScreen).key("menus").beginArray();
    for (const MenuText& menu : menuTexts()) {
        const MenuLabel title = menuLabel(menu.title);
        json.beginObject().key("label").string(title.label).key("mnemonic").number(title.mnemonic);
        json.key("items").beginArray();
        for (const MenuItemText& item : menu.items) {
            if (item.commandId == 0) {
                json.null();
                continue;
            }
            const MenuLabel label = menuLabel(item.text);
            json.beginObject().key("id").number(item.commandId);
            json.key("label").string(label.label).key("mnemonic").number(label.mnemonic);
            json.key("shortcut").string(label.shortcut).key("check");
            if (const auto check =
                    menuCheck(item.commandId, t.view, t.machine.optionalRamEnabled)) {
                json.boolean(*check);
            } else {
                json.null();
            }
            json.endObject();
        }
        json.endArray().endObject();
    }
    json.endArray().endObject();
    return handOut(json.text());
}

// The About window for a viewport of width x height: {title, text, rect: [left, top, width,
// height]}.
EMSCRIPTEN_KEEPALIVE const char* kbAbout(int width, int height) {
    const ScreenRect r = aboutWindowRect({0, 0, width, height});
    JsonWriter json;
    json.beginObject().key("title").string(u"About Kobalux");
    json.key("text").string(aboutText(licenceText()));
    json.key("rect").beginArray().number(r.left).number(r.top).number(r.width).number(r.height);
    json.endArray().endObject();
    return handOut(json.text());
}

// The state the page stores for its next load; its length in kbSavedStateLength. The state
// then counts as saved.
EMSCRIPTEN_KEEPALIVE const uint8_t* kbSavedState() {
    Page& p = page();
    p.saved = savedState(p.trainer);
    p.lastSaved = p.saved;
    return p.saved.data();
}

EMSCRIPTEN_KEEPALIVE int kbSavedStateLength() {
    return static_cast<int>(page().saved.size());
}

// The state the page stored at its last visit; 0 (and nothing changed) when it is not one.
EMSCRIPTEN_KEEPALIVE int kbRestoreState(const uint8_t* data, int length) {
    Page& p = page();
    if (!restoreState(p.trainer, {data, static_cast<std::size_t>(std::max(length, 0))})) return 0;
    p.lastSaved = savedState(p.trainer);
    p.effects.actions.menuChanged = true;
    return 1;
}

// The cycles the processor has run since the page started: the page's own measure of the clock.
EMSCRIPTEN_KEEPALIVE double kbCycles() {
    return static_cast<double>(page().trainer.run.cyclesRun.load());
}

// The voices the sound bank holds: 0 until the first gesture after the sounds arrived, then
// three for each of the nineteen sounds (fewer where the browser refused some).
EMSCRIPTEN_KEEPALIVE int kbSoundVoices() {
    int voices = 0;
    for (const BankSound& sound : page().sounds.sounds)
        voices += static_cast<int>(sound.voices.size());
    return voices;
}

// Where the display's 48 segments are in the client area (see segmentBoxes).
EMSCRIPTEN_KEEPALIVE const char* kbSegmentBoxes() {
    return handOut(segmentBoxes(page().trainer));
}

// Where the keys, the switch and the chips are in the client area (see boardPartBoxes).
EMSCRIPTEN_KEEPALIVE const char* kbBoardPartBoxes() {
    return handOut(boardPartBoxes(page().trainer));
}

}  // extern "C"

int main() {
    page();  // the trainer as at start-up: the monitor in ROM, Off, the guide open
    return 0;
}
