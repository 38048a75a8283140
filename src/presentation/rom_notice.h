// The ROM notice over the board: one centred line near the bottom of the window, drawn over
// whatever screen is open without taking its geometry or click regions.
#pragma once

#include <cstdint>
#include <optional>

#include "board/status_line.h"
#include "presentation/panel.h"

namespace kobalux {

// The notice's panel while it is shown at now (ms tick), else nothing.
std::optional<PanelRequest> romNoticePanel(const StatusLine& notice, uint64_t now);

}  // namespace kobalux
