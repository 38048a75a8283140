// The menu bar as data: the check marks and how each text is shown.
#include <gtest/gtest.h>

#include "shell/commands.h"
#include "shell/menu.h"
#include "shell/view_state.h"

namespace kobalux {
namespace {

TEST(Menu, LabelsLoseTheirAmpersandAndSplitAtTheTab) {
    struct Case {
        std::u16string_view text;
        MenuLabel label;
    };
    const Case cases[] = {
        {u"&File", {u"File", 0, u""}},
        {u"S&tep\tF6", {u"Step", 1, u"F6"}},
        {u"Paste clipboard to RAM\tCtrl+V", {u"Paste clipboard to RAM", -1, u"Ctrl+V"}},
        {u"Fish && &Chips", {u"Fish & Chips", 7, u""}},
        {u"End&", {u"End&", -1, u""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuLabel(c.text), c.label) << std::string(c.text.begin(), c.text.end());
    }
}

// Alt and a letter open a menu; in an open menu a letter chooses its item, or only moves
// between the items that share it (Machine's R: Run / Pause and Reset).
TEST(Menu, MnemonicsOpenMenusAndChooseItems) {
    EXPECT_EQ(menuOfMnemonic(u'f'), 0);
    EXPECT_EQ(menuOfMnemonic(u'M'), 1);
    EXPECT_EQ(menuOfMnemonic(u'h'), 3);
    EXPECT_EQ(menuOfMnemonic(u'x'), -1);

    const std::vector<MenuText>& menus = menuTexts();
    const MenuText& file = menus[0];
    const MenuText& machine = menus[1];
    struct Case {
        const MenuText& menu;
        char16_t letter;
        int from;
        MnemonicItem item;
    };
    const Case cases[] = {
        {file, u'e', -1, {5, true}},      // R&eload, after the separators
        {file, u'L', 3, {0, true}},       // chosen wherever the focus is
        {file, u'q', -1, {-1, false}},
        {machine, u'r', -1, {0, false}},  // &Run / Pause and &Reset share R
        {machine, u'R', 0, {2, false}},
        {machine, u'r', 2, {0, false}},   // round again
        {machine, u't', 2, {1, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemOfMnemonic(c.menu, c.letter, c.from), c.item)
            << char(c.letter) << " from " << c.from;
    }
    EXPECT_EQ(file.items[5].commandId, CommandReload);
}

TEST(Menu, ThreeItemsCarryCheckMarks) {
    ViewState view;
    view.ramDumpShown = true;
    view.ramAddressFourDigits = false;
    EXPECT_EQ(menuCheck(CommandRamDump, view, false), true);
    EXPECT_EQ(menuCheck(CommandRamAddressDigits, view, false), false);
    EXPECT_EQ(menuCheck(CommandOptionalRam, view, true), true);
    int checked = 0;
    for (const MenuText& menu : menuTexts()) {
        for (const MenuItemText& item : menu.items) {
            if (menuCheck(item.commandId, view, true)) ++checked;
        }
    }
    EXPECT_EQ(checked, 3);
}

}  // namespace
}  // namespace kobalux
