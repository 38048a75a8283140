/*
 * Stamps a message with its expiry time, then requests the paint that shows it.
 */
#include "board/status_line.h"

#include <utility>

#include "board/effects.h"

namespace kobalux {

void setStatus(StatusLine& line, Effects& effects, std::u16string text,
               std::optional<Colour> colour) {
    line.text = std::move(text);
    // Without a new colour, the previous message's stays.
    if (colour) line.colour = *colour;
    line.expiresAt = effects.nowMs() + StatusShowMs;
    effects.requestRepaint();
}

}  // namespace kobalux
