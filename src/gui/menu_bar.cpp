#include "gui/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "shell/commands.h"
#include "shell/view_state.h"

namespace kobalux {

const std::vector<MenuText>& menuTexts() {
    static const std::vector<MenuText> menus{
        {u"&File",
         {{CommandLoadRom, u"&Load ROM\u2026"},
          {CommandLoadRam, u"Load &RAM\u2026"},
          {0, u""},
          {CommandExit, u"E&xit"}}},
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

std::map<int, QAction*> buildMenuBar(QMenuBar& menuBar, const ViewState& view,
                                     bool optionalRamFitted,
                                     const std::function<void(int)>& onCommand) {
    const std::map<int, bool> checks{
        {CommandRamDump, view.ramDumpShown},
        {CommandRamAddressDigits, view.ramAddressFourDigits},
        {CommandOptionalRam, optionalRamFitted},
    };
    std::map<int, QAction*> actions;
    for (const MenuText& menuText : menuTexts()) {
        QMenu* menu = menuBar.addMenu(QString::fromUtf16(menuText.title));
        for (const MenuItemText& item : menuText.items) {
            if (item.commandId == 0) {
                menu->addSeparator();
                continue;
            }
            // QMenu draws the part after the tab as the shortcut column.
            QAction* action = menu->addAction(QString::fromUtf16(item.text));
            const auto check = checks.find(item.commandId);
            if (check != checks.end()) {
                action->setCheckable(true);
                action->setChecked(check->second);
            }
            const int id = item.commandId;
            QObject::connect(action, &QAction::triggered, action,
                             [onCommand, id] { onCommand(id); });
            actions[id] = action;
        }
    }
    return actions;
}

}  // namespace kobalux
