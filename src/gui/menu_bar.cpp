/*
 * Builds the Qt menus by walking the core's menu table once, turning each entry into a separator
 * or an action that reports its command id. The returned map points at actions owned by their
 * menus, so it must be replaced whenever the bar is rebuilt.
 */
#include "gui/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kobalux {

std::map<int, QAction*> buildMenuBar(QMenuBar& menuBar, const ViewState& view,
                                     bool optionalRamFitted,
                                     const std::function<void(int)>& onCommand) {
    std::map<int, QAction*> actions;
    for (const MenuText& menuText : menuTexts(true)) {
        QMenu* menu = menuBar.addMenu(QString::fromUtf16(menuText.title));
        for (const MenuItemText& item : menuText.items) {
            if (item.commandId == 0) {
                menu->addSeparator();
                continue;
            }
            // QMenu draws the part after the tab as the shortcut column.
            QAction* action = menu->addAction(QString::fromUtf16(item.text));
            // An empty result leaves the item without a check mark; a result holding false still
            // makes it checkable, only unticked.
            if (const auto check = menuCheck(item.commandId, view, optionalRamFitted)) {
                action->setCheckable(true);
                action->setChecked(*check);
            }
            const int id = item.commandId;
            // The callback and the id are copied into the lambda, because both outlive this call
            // only that way.
            QObject::connect(action, &QAction::triggered, action,
                             [onCommand, id] { onCommand(id); });
            actions[id] = action;
        }
    }
    return actions;
}

}  // namespace kobalux
