// The main window's menu bar: File, Machine, View and Help with their mnemonics and check
// marks. The text after a tab is shown as the item's shortcut but is only a label: the keys
// themselves go through the key table, so no item has a real shortcut.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenuBar;

namespace kobalux {

struct ViewState;

struct MenuItemText {
    int commandId;  // 0 for a separator
    const char16_t* text;
};

struct MenuText {
    const char16_t* title;
    std::vector<MenuItemText> items;
};

// The menus in order, as the menu bar shows them.
const std::vector<MenuText>& menuTexts();

// Fills menuBar with the menus; a chosen item calls onCommand with its id. Items 202, 203 and
// 205 carry check marks, set from the view and the optional-RAM switch. Returns the items by id.
std::map<int, QAction*> buildMenuBar(QMenuBar& menuBar, const ViewState& view,
                                     bool optionalRamFitted,
                                     const std::function<void(int)>& onCommand);

}  // namespace kobalux
