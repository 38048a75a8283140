// Reading one embedded WAV file into the sample bytes and the wave format the sound bank plays,
// with a chunk walk that never looks outside the bytes it is given.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kobalux {

// The fmt chunk's fields in their file order. The format tag is always 1 (PCM) and the extra
// size always 0 once parsed, whatever the file says.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlignment = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;

    bool operator==(const WaveFormat&) const = default;
};

inline constexpr uint16_t WaveFormatPcm = 1;

struct WaveSound {
    WaveFormat format;
    std::vector<uint8_t> samples;  // a copy of the data chunk
};

// Parses a RIFF/WAVE file held in memory. Requires "RIFF" at 0, "WAVE" at 8 and at least 20
// bytes, then walks the chunks from offset 12: "fmt " is remembered, "data" ends the walk, any
// other chunk is skipped together with its padding byte when its length is odd. The walk also
// ends after a chunk of length 0, after one whose data runs past the end, and where the next
// chunk's header would not fit. Needs an fmt chunk of at least 14 bytes and a non-empty data
// chunk. The format is read from the first 18 bytes of the fmt chunk (missing ones are 0); a
// data chunk that claims more bytes than there are is cut at the end of the input.
std::optional<WaveSound> parseWaveResource(std::span<const uint8_t> bytes);

}  // namespace kobalux
