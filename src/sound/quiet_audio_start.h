// Keeps OpenAL Soft, and the ALSA library beneath it, from printing diagnostics to the terminal
// while the sound bank looks for a device, as they do on a machine without a sound card.
#pragma once

namespace kobalux {

// Unless the user has set ALSOFT_LOGLEVEL (and so wants the libraries' messages): sets it to 0
// for this process and, where the ALSA library exists, gives ALSA an error handler that prints
// nothing. Call before the first OpenAL call; later calls change nothing.
void quietAudioStart();

}  // namespace kobalux
