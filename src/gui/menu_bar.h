// The main window's menu bar in Qt, built from the core's menus (shell/menu.h): QMenu draws
// the text after a tab as the shortcut column, but no item has a real shortcut.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "shell/menu.h"

class QAction;
class QMenuBar;

namespace kobalux {

struct ViewState;

// Fills menuBar with the menus; a chosen item calls onCommand with its id. Items 202, 203 and
// 205 carry check marks, set from the view and the optional-RAM switch. Returns the items by id.
std::map<int, QAction*> buildMenuBar(QMenuBar& menuBar, const ViewState& view,
                                     bool optionalRamFitted,
                                     const std::function<void(int)>& onCommand);

}  // namespace kobalux
