// The main window's menu bar as data, for every front end: File, Machine, View and Help with
// their items in order, the items that carry a check mark and what each text shows. The text
// after a tab is the shortcut's label only: the keys themselves go through the key table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The menus in order, as the menu bar shows them; with a debugger (a front end that has one)
// the View menu ends in "Debugger", after its own items.
const std::vector<MenuText>& menuTexts(bool withDebugger = false);

// The check mark of an item: 202, 203 and 205 carry one, set from the view and the optional-RAM
// switch; every other item none.
std::optional<bool> menuCheck(int commandId, const ViewState& view, bool optionalRamFitted);

// A menu text as it is shown: without its '&', the position of the letter after it (the
// mnemonic, underlined; -1 for none; "&&" is a plain '&') and the shortcut after the tab.
struct MenuLabel {
    std::u16string label;
    int mnemonic = -1;
    std::u16string shortcut;
    friend bool operator==(const MenuLabel&, const MenuLabel&) = default;
};
MenuLabel menuLabel(std::u16string_view text);

// Alt and a letter: the position of the menu whose mnemonic it is, in either case; -1 for none.
int menuOfMnemonic(char16_t letter);

// A letter typed while a menu is open, as the window's menus take it: the item whose mnemonic
// it is, in either case, by its position in the menu's items. When several items share it,
// the letter only moves to the next of them after position from (it is chosen when it is the
// only one).
struct MnemonicItem {
    int position = -1;  // -1: no item has it
    bool chosen = false;
    friend bool operator==(const MnemonicItem&, const MnemonicItem&) = default;
};
MnemonicItem itemOfMnemonic(const MenuText& menu, char16_t letter, int from);

}  // namespace kobalux
