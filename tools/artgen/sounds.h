// The nineteen synthesised sounds: sixteen key clicks, the RESET key and the power switch
// turning on and off, as 16-bit mono PCM WAV files.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace kobalux::artgen {

inline constexpr int kSampleRate = 44100;
inline constexpr int kSoundCount = 19;  // resources 200-218

// Samples of sound n: 0-15 the hex keys, 16 RESET, 17 power on, 18 power off.
std::vector<int16_t> synthesiseSound(int n);

// A RIFF/WAVE file with one fmt and one data chunk.
QByteArray encodeWav(const std::vector<int16_t>& samples);

}  // namespace kobalux::artgen
