#include "shell/menu.h"

#include "shell/commands.h"
#include "shell/view_state.h"

namespace kobalux {

const std::vector<MenuText>& menuTexts() {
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
    return menus;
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
            return std::nullopt;
    }
}

MenuLabel menuLabel(std::u16string_view text) {
    MenuLabel out;
    const std::size_t tab = text.find(u'\t');
    if (tab != std::u16string_view::npos) {
        out.shortcut = text.substr(tab + 1);
        text = text.substr(0, tab);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && out.mnemonic < 0) {
                out.mnemonic = static_cast<int>(out.label.size());
            }
        }
        out.label += text[i];
    }
    return out;
}

}  // namespace kobalux
