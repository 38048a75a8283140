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
