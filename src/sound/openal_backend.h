// The sound bank's audio output on OpenAL Soft: the default device and one context, one AL
// buffer per sound and AL sources as voices.
#pragma once

#include <memory>

#include "sound/sound_backend.h"

namespace kobalux {

// Opens the default OpenAL device and makes a context on it current; nothing when there is no
// device or no context. Before the first OpenAL call, keeps the audio libraries' own
// diagnostics off the terminal unless the user asked for them (see quiet_audio_start.h).
std::unique_ptr<SoundBackend> openOpenAlBackend();

}  // namespace kobalux
