/*
 * Wraps a status line that has not expired in a one-line panel, with geometry recording off so
 * that the screen underneath keeps its click regions.
 */
#include "presentation/rom_notice.h"

#include <utility>

namespace kobalux {

std::optional<PanelRequest> romNoticePanel(const StatusLine& notice, uint64_t now) {
    if (!statusShown(notice, now)) return std::nullopt;
    PanelRequest request;
    PanelLine line;
    line.text = notice.text;
    line.colour = notice.colour;
    request.lines.push_back(std::move(line));
    request.fontSize = 14.0f;
    request.centred = true;
    request.anchorY = 0.9f;
    request.recordsGeometry = false;
    return request;
}

}  // namespace kobalux
