// A transient message shown for six seconds: the ROM notice over the board and the status line
// of the processor screen. Thread affinity: the window thread alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/colour.h"

namespace kobalux {

class Effects;

inline constexpr uint64_t StatusShowMs = 6000;

struct StatusLine {
    std::u16string text;  // empty = no message
    Colour colour = LightText;
    uint64_t expiresAt = 0;  // ms tick from which the message is no longer shown
};

// Replaces the message (and its colour when one is given), shows it from now for StatusShowMs
// and asks for a repaint.
void setStatus(StatusLine& line, Effects& effects, std::u16string text,
               std::optional<Colour> colour = std::nullopt);

// The message is drawn: it has text and its time is not up.
inline bool statusShown(const StatusLine& line, uint64_t now) {
    return !line.text.empty() && now < line.expiresAt;
}

}  // namespace kobalux
