// What the core asks of the outside world: sounds, repaints and the clock. The window
// implements this; tests and the headless runner supply their own.
#pragma once

#include <cstdint>

namespace kobalux {

// Sound numbers for playSound.
inline constexpr int SoundReset = 16;
inline constexpr int SoundPowerOn = 17;
inline constexpr int SoundPowerOff = 18;

class Effects {
public:
    virtual ~Effects() = default;

    // 0-15 the hex keys' clicks, then SoundReset, SoundPowerOn, SoundPowerOff. Called on the
    // window thread, never with machineLock held.
    virtual void playSound(int sound) = 0;

    // Asks for one new frame soon; callable from any thread, it only marks the window.
    virtual void requestRepaint() = 0;

    // A monotonic millisecond clock.
    virtual uint64_t nowMs() = 0;
};

}  // namespace kobalux
