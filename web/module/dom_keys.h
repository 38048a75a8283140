// The browser's keyboard events in the core's terms: the key table's keys by the DOM's key
// names, and the character a key press types.
#pragma once

#include <optional>
#include <string_view>

#include "shell/dispatch.h"

namespace kobalux::web {

// The modifier keys held, as the page reports them.
struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};

// The key table's key for a KeyboardEvent.key value ("Enter", "ArrowLeft", "F5", "v", ...);
// every other key is Key::Other.
Key keyFromDomName(std::u16string_view name);

// The character a key press typed: its key value when that is one character and neither Ctrl,
// Alt nor Meta is held (those are commands, not typing).
std::optional<char16_t> typedCharacter(std::u16string_view name, Modifiers modifiers);

}  // namespace kobalux::web
