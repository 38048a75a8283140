/*
 * Looks a browser key name up in a fixed table to get the core's Key, and separately decides
 * whether the same press types a character.
 */
#include "dom_keys.h"

#include <array>
#include <utility>

namespace kobalux::web {

Key keyFromDomName(std::u16string_view name) {
    // Matching is exact and case-sensitive, so a letter needs both cases to work with Shift or
    // Caps Lock.
    static constexpr std::array<std::pair<std::u16string_view, Key>, 18> Names{{
        {u"Enter", Key::Enter},
        {u"Escape", Key::Escape},
        {u"Esc", Key::Escape},
        {u"ArrowLeft", Key::Left},
        {u"ArrowUp", Key::Up},
        {u"ArrowRight", Key::Right},
        {u"ArrowDown", Key::Down},
        {u"v", Key::V},
        {u"V", Key::V},
        {u"r", Key::R},
        {u"R", Key::R},
        {u"F1", Key::F1},
        {u"F2", Key::F2},
        {u"F3", Key::F3},
        {u"F4", Key::F4},
        {u"F5", Key::F5},
        {u"F6", Key::F6},
        {u"F11", Key::F11},
    }};
    for (const auto& [domName, key] : Names) {
        if (name == domName) return key;
    }
    return Key::Other;
}

std::optional<char16_t> typedCharacter(std::u16string_view name, Modifiers modifiers) {
    // Size counts UTF-16 units, so "Enter" types nothing, nor does a character that takes a
    // surrogate pair.
    if (modifiers.ctrl || modifiers.alt || modifiers.meta || name.size() != 1) return std::nullopt;
    return name[0];
}

}  // namespace kobalux::web
