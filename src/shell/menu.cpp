/*
 * Holds the menu bar as constant tables and answers questions about them: check marks, displayed
 * labels and keyboard mnemonics. The item texts carry their own markup, an ampersand before the
 * mnemonic and a tab before the shortcut, and menuLabel is the one place that parses it. Both
 * mnemonic searches go through it, so the letter underlined and the letter matched can't differ.
 */
#include "shell/menu.h"

#include "shell/commands.h"
#include "shell/view_state.h"

namespace kobalux {

// Both tables are built on the first call and live until the program ends, so the returned
// reference stays valid.
const std::vector<MenuText>& menuTexts(bool withDebugger) {
    static const std::vector<MenuText> menus{
        {u"&File",
         {{CommandLoadRom, u"&Load ROM\u2026"},
          {CommandLoadRam, u"Load &RAM\u2026"},
          {0, u""},
          {CommandExit, u"E&xit"},
          // Added after the File menu's own items.
          {0, u""},
          {CommandReload, u"R&eload\tCtrl+R"}}},
        {u"&Machine",
         {{CommandRunPause, u"&Run / Pause\tF5"},
          {CommandStep, u"S&tep\tF6"},
          {CommandReset, u"&Reset\tF2"},
          {0, u""},
          {CommandPaste, u"Paste clipboard to RAM\tCtrl+V"}}},
        {u"&View",
         {{CommandFullScreen, u"&Fullscreen\tF11"},
          {CommandProcessorScreen, u"&Processor screen"},
          {CommandRamDump, u"RAM &dump"},
          {CommandRamAddressDigits, u"RAM address &digits: 4 hex"},
          {CommandOptionalRam, u"Optional &RAM (IC16/IC17)"}}},
        {u"&Help", {{CommandInformation, u"&Information...\tF1"}, {CommandAbout, u"&About"}}},
    };
    static const std::vector<MenuText> withDebuggerMenus = [] {
        std::vector<MenuText> all = menus;
        for (MenuText& menu : all) {
            // The view compares characters; comparing the bare pointers would compare addresses.
            // The title must match with its ampersand included.
            if (std::u16string_view(menu.title) != u"&View") continue;
            menu.items.push_back({0, u""});
            menu.items.push_back({CommandDebugger, u"De&bugger\tCtrl+D"});
        }
        return all;
    }();
    return withDebugger ? withDebuggerMenus : menus;
}

std::optional<bool> menuCheck(int commandId, const ViewState& view, bool optionalRamFitted) {
    switch (commandId) {
        case CommandRamDump:
            return view.ramDumpShown;
        case CommandRamAddressDigits:
            return view.ramAddressFourDigits;
        case CommandOptionalRam:
            return optionalRamFitted;
        default:
            // No value means the item never carries a mark, unlike false, which is a mark switched
            // off.
            return std::nullopt;
    }
}

MenuLabel menuLabel(std::u16string_view text) {
    MenuLabel out;
    // The shortcut is cut off first, so an ampersand in it would not count as a mnemonic.
    // "R&eload\tCtrl+R" gives label "Reload", mnemonic 1 and shortcut "Ctrl+R".
    const std::size_t tab = text.find(u'\t');
    if (tab != std::u16string_view::npos) {
        out.shortcut = text.substr(tab + 1);
        text = text.substr(0, tab);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An ampersand at the very end has no letter to mark and stays in the label as it is. Of a
        // doubled one, the second is appended as plain text.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && out.mnemonic < 0) {
                // The label's length before the letter is appended is the letter's position in it;
                // only the first marked letter counts.
                out.mnemonic = static_cast<int>(out.label.size());
            }
        }
        out.label += text[i];
    }
    return out;
}

namespace {

char16_t folded(char16_t c) {
    // Only a to z are folded; other characters compare exactly.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The text's mnemonic letter, folded; 0 for none.
char16_t mnemonicOf(const char16_t* text) {
    const MenuLabel label = menuLabel(text);
    return label.mnemonic < 0 ? 0 : folded(label.label[static_cast<std::size_t>(label.mnemonic)]);
}

}  // namespace

int menuOfMnemonic(char16_t letter) {
    const std::vector<MenuText>& menus = menuTexts();
    for (std::size_t i = 0; i < menus.size(); ++i) {
        if (mnemonicOf(menus[i].title) == folded(letter)) return static_cast<int>(i);
    }
    return -1;
}

MnemonicItem itemOfMnemonic(const MenuText& menu, char16_t letter, int from) {
    std::vector<int> matching;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItemText& item = menu.items[i];
        // Separators have id 0 and can't be matched.
        if (item.commandId != 0 && mnemonicOf(item.text) == folded(letter)) {
            matching.push_back(static_cast<int>(i));
        }
    }
    if (matching.empty()) return {};
    if (matching.size() == 1) return {matching.front(), true};
    // In the View menu D marks positions 2 and 3: from 2 it moves to 3, from 3 back to 2.
    for (const int position : matching) {
        if (position > from) return {position, false};
    }
    return {matching.front(), false};  // round again from the top
}

}  // namespace kobalux
