// libFuzzer target for the WAV parser: no input may make it read outside the bytes given, and
// whatever it accepts has the PCM tag, no extra size, and samples copied from inside the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "sound/wave_resource.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::optional<kobalux::WaveSound> wave = kobalux::parseWaveResource(bytes);
    if (!wave) return 0;
    require(size >= 20);
    require(wave->format.formatTag == kobalux::WaveFormatPcm);
    require(wave->format.extraSize == 0);
    require(!wave->samples.empty());
    require(wave->samples.size() <= size - 20);
    // The samples are a run of the input's bytes after the 12-byte header and a chunk header.
    const auto after = bytes.subspan(20);
    require(std::search(after.begin(), after.end(), wave->samples.begin(), wave->samples.end()) !=
            after.end());
    return 0;
}
