// The RAM load confirmation overlay: what a pending load writes where, its warnings, a preview
// of the 512 RAM addresses with the overwritten ones marked, and the Load and Cancel buttons.
#pragma once

#include "loading/ram_load_plan.h"
#include "presentation/panel.h"

namespace kobalux {

// The overlay's panel for plan (meaningful while plan.active). Its buttons are "Load (Enter)"
// and "Cancel (Esc)", or "Cancel (Esc)" alone when the data is too large to load.
PanelRequest ramLoadOverlay(const RamLoadPlan& plan);

}  // namespace kobalux
