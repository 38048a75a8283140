// Qt's keyboard events in the core's terms: the key table's keys by Qt key code, and the
// characters the character rule gets from a key press.
#pragma once

#include <string>

#include "shell/dispatch.h"

class QKeyEvent;

namespace kobalux {

// The key table's key for a Qt key code (Return and the keypad's Enter are both Enter).
Key keyFromQt(int qtKey);

// The characters a key press typed, as the keyboard layout produced them; none while Ctrl,
// Alt or Meta is held (those are commands, not typing). A keypad digit counts even where the
// platform gives it no text.
std::u16string typedCharacters(const QKeyEvent& event);

}  // namespace kobalux
