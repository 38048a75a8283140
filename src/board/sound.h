// The trainer's nineteen sounds: the number playSound takes and the embedded resource each one
// is stored as. artgen, the resources and the sound bank all use this one table.
#pragma once

#include <cstdint>

namespace kobalux {

// Sound numbers 0-15 are the clicks of the hex keys 0-F (the key's value is the number).
enum class Sound : uint8_t {
    Key0 = 0,
    KeyF = 15,
    ResetKey = 16,
    PowerOn = 17,
    PowerOff = 18,
};

inline constexpr int SoundCount = 19;
inline constexpr int FirstSoundResourceId = 200;  // sound n is resource 200 + n (200-218)

constexpr int soundNumber(Sound sound) {
    return static_cast<int>(sound);
}

// The click of hex key 0-15.
constexpr Sound keySound(int key) {
    return static_cast<Sound>(key);
}

constexpr int soundResourceId(Sound sound) {
    return FirstSoundResourceId + soundNumber(sound);
}

}  // namespace kobalux
