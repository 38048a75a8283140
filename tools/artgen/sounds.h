// The nineteen synthesised sounds: sixteen key clicks, the RESET key and the power switch
// turning on and off, as 16-bit mono PCM WAV files.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "board/sound.h"

namespace kobalux::artgen {

inline constexpr int SampleRate = 44100;

// The samples of one sound.
std::vector<int16_t> synthesiseSound(Sound sound);

// A RIFF/WAVE file with one fmt and one data chunk.
QByteArray encodeWav(const std::vector<int16_t>& samples);

}  // namespace kobalux::artgen
