// What the sound bank needs of an audio output: buffers holding a sound's samples and voices
// that play them, each voice stopped, given a buffer and started on its own. The OpenAL
// backend implements it; tests record the calls with a fake.
//
// Thread affinity: a backend is created, used and destroyed on the window thread only; the
// audio library may mix on threads of its own.
#pragma once

#include <cstdint>
#include <optional>

#include "sound/wave_resource.h"

namespace kobalux {

class SoundBackend {
public:
    using Buffer = uint32_t;
    using Voice = uint32_t;

    // Closes the output: first what mixes the voices, then the device itself. Every voice and
    // buffer has been destroyed by then.
    virtual ~SoundBackend() = default;

    // A buffer with the sound's samples; nothing when the output cannot play its format.
    virtual std::optional<Buffer> createBuffer(const WaveSound& sound) = 0;
    // A voice for sounds of this format; nothing when none can be made.
    virtual std::optional<Voice> createVoice(const WaveFormat& format) = 0;

    // Halts the voice where it is; what it still holds stays queued.
    virtual void stopVoice(Voice voice) = 0;
    // Queues the buffer on the voice behind whatever the voice still holds.
    virtual bool submitBuffer(Voice voice, Buffer buffer) = 0;
    // Lets the voice play (on) from where it stands.
    virtual void startVoice(Voice voice) = 0;

    virtual void destroyVoice(Voice voice) = 0;
    virtual void destroyBuffer(Buffer buffer) = 0;
};

}  // namespace kobalux
