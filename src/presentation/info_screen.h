// The information screen shown at start-up: a short guide to the trainer with four pictures of
// its parts, the link to the trainer's manual and the donation link, and the version note.
#pragma once

#include <string>
#include <vector>

#include "presentation/panel.h"

namespace kobalux {

struct InfoScreen {
    PanelRequest panel;
    // The targets of the link lines in line order: the index of a link's click region.
    std::vector<std::u16string> linkTargets;
};

// The screen as configured at build time (the manual's address and site name, the donation page).
InfoScreen infoScreen();

// The screen with the given link targets and the name of the site that hosts the manual.
InfoScreen infoScreen(std::u16string manualTarget, std::u16string_view manualSite,
                      std::u16string donationTarget);

// The note for the panel's bottom-right corner.
std::u16string_view infoVersionNote();

}  // namespace kobalux
