// The sound bank: the nineteen embedded sounds decoded once, each with three voices used in
// turn, so that a sound pressed again while it still plays overlaps itself.
//
// Thread affinity: the bank and every operation on it belong to the window thread, and none is
// called while machineLock is held. playSound never waits for the audio output.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/sound.h"
#include "sound/openal_backend.h"
#include "sound/sound_backend.h"
#include "sound/wave_resource.h"

namespace kobalux {

inline constexpr int VoicesPerSound = 3;

// One of the nineteen sounds. Silent when it has no voices.
struct BankSound {
    WaveSound wave;
    std::optional<SoundBackend::Buffer> buffer;
    std::vector<SoundBackend::Voice> voices;  // at most VoicesPerSound
    int next = 0;                             // the voice the next play uses, modulo the count
};

struct SoundBank {
    SoundBank() = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    ~SoundBank();  // releases the bank if it is still ready

    std::unique_ptr<SoundBackend> backend;  // none before init, after release or a failed init
    std::vector<BankSound> sounds;          // index = sound number; empty unless ready
};

// The bytes of the embedded resource with this id; empty when it is missing.
using ReadResource = std::function<std::vector<uint8_t>(int resourceId)>;
// Opens the audio output; nothing when there is none.
using OpenSoundBackend = std::function<std::unique_ptr<SoundBackend>()>;

// Releases what an earlier call made, opens the output and decodes the nineteen sounds
// (resources 200-218), giving each one a buffer and up to three voices. A sound whose resource
// is missing or malformed, or whose buffer or voices cannot be made, stays silent. Fails only
// when no output can be opened; the bank is then silent as a whole.
bool initSoundBank(SoundBank& bank, const ReadResource& readResource,
                   const OpenSoundBackend& openBackend = openOpenAlBackend);

// Plays the sound on its next voice, round robin: stop, submit the sound's buffer, and start
// if the submission succeeded. A voice still busy (the fourth press within a sound's length)
// is halted where it is, the new sound queues behind what it has left, and it plays on. Does
// nothing for a silent sound or a bank that is not ready.
void playSound(SoundBank& bank, Sound sound);

// Destroys every sound's voices, then the sounds with their samples and buffers, then the
// output. The bank is silent afterwards.
void releaseSoundBank(SoundBank& bank);

}  // namespace kobalux
