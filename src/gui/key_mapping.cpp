/*
 * Turns one Qt key press into two independent things: a key of the core's table, chosen by key
 * code alone, and the text it typed, chosen by modifiers and text. Neither function keeps state,
 * so a caller may use either or both for the same event.
 */
#include "gui/key_mapping.h"

#include <QKeyEvent>

namespace kobalux {

// Modifiers play no part here, and any code outside the table becomes Key::Other.
Key keyFromQt(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Enter;
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_V:
            return Key::V;
        case Qt::Key_R:
            return Key::R;
        case Qt::Key_D:
            return Key::D;
        case Qt::Key_F1:
            return Key::F1;
        case Qt::Key_F2:
            return Key::F2;
        case Qt::Key_F3:
            return Key::F3;
        case Qt::Key_F4:
            return Key::F4;
        case Qt::Key_F5:
            return Key::F5;
        case Qt::Key_F6:
            return Key::F6;
        case Qt::Key_F11:
            return Key::F11;
        default:
            return Key::Other;
    }
}

std::u16string typedCharacters(const QKeyEvent& event) {
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Shift and the keypad flag are not in the mask, so shifted characters still count as typing.
    if (event.modifiers() & commands) return {};
    const QString text = event.text();
    // The keypad flag is required, so a digit of the main row without text stays empty. Qt's digit
    // codes are consecutive: Key_7 - Key_0 is 7, which gives u'7'.
    if (text.isEmpty() && (event.modifiers() & Qt::KeypadModifier) && event.key() >= Qt::Key_0 &&
        event.key() <= Qt::Key_9) {
        return std::u16string(1, static_cast<char16_t>(u'0' + (event.key() - Qt::Key_0)));
    }
    return text.toStdU16String();
}

}  // namespace kobalux
