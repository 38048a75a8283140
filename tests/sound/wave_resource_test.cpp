// The WAV parser against files laid out chunk by chunk: the fmt record as the bank reads it,
// the padding of odd chunks, every rule that ends the walk, and data cut short.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sound/wave_resource.h"
#include "wave_builder.h"

namespace kobalux {
namespace {

using testing::fmtChunkData;
using testing::pcmFmt;
using testing::riffWave;
using testing::TestChunk;

// An even number of bytes, so a data chunk holding them gets no padding byte and ends exactly with
// the last sample.
const std::vector<uint8_t> Samples{1, 2, 3, 4, 5, 6};

WaveFormat monoPcm16() {
    // In order: tag, channels, rate, bytes per second (44100 * 2 = 88200), bytes per sample frame,
    // bits per sample and extra size.
    return {1, 1, 44100, 88200, 2, 16, 0};
}

struct ParseCase {
    std::string name;
    std::vector<uint8_t> file;
    std::optional<WaveFormat> format;  // nothing: the parse fails
    // Compared only when the parse succeeds, so failing cases can leave the default in place.
    std::vector<uint8_t> samples = Samples;
};

// Works on its own copy, so one good file can serve several cases; the position must lie inside
// the file.
std::vector<uint8_t> withByte(std::vector<uint8_t> file, size_t at, uint8_t value) {
    file[at] = value;
    return file;
}

std::vector<uint8_t> cut(std::vector<uint8_t> file, size_t size) {
    file.resize(size);
    return file;
}

// Must stay below Samples: globals in one source file are initialised in order, and this one
// copies those bytes.
const TestChunk Data{"data", Samples};

std::vector<ParseCase> parseCases() {
    // The RIFF header takes 12 bytes, the fmt chunk 24 and the data header 8, so the samples start
    // at 44 and the file has 50 bytes.
    const std::vector<uint8_t> plain = riffWave({pcmFmt(), Data});
    // Some cases rest on exact offsets. Without its padding byte, junk ends at 45 but the walk
    // resumes at 46, reads "ata" and a length byte as the id, and gets the length 0x01000000, far
    // past the end. The length 0xFFFFFFFF added to offset 44 would wrap to 43 in 32 bits, so that
    // case also guards the bounds check against overflow. The cut to 49 bytes leaves 3 after junk
    // ends at 46, too few for a header of 8.
    return {
        {"plain 16-byte fmt", plain, monoPcm16()},
        {"18-byte fmt with an extra size reads as extra size 0",
         riffWave({{"fmt ", fmtChunkData(1, 1, 44100, 16, 18, 22)}, Data}), monoPcm16()},
        {"extensible fmt of 40 bytes is played as PCM",
         riffWave({{"fmt ", fmtChunkData(0xFFFE, 2, 48000, 16, 40, 22)}, Data}),
         WaveFormat{1, 2, 48000, 192000, 4, 16, 0}},
        {"non-PCM tag is forced to PCM", riffWave({{"fmt ", fmtChunkData(3, 1, 8000, 32)}, Data}),
         WaveFormat{1, 1, 8000, 32000, 4, 32, 0}},
        {"14-byte fmt leaves bits per sample 0",
         riffWave({{"fmt ", fmtChunkData(1, 1, 44100, 16, 14)}, Data}),
         WaveFormat{1, 1, 44100, 88200, 2, 0, 0}},
        {"13-byte fmt is too short", riffWave({{"fmt ", fmtChunkData(1, 1, 44100, 16, 13)}, Data}),
         std::nullopt},
        {"odd chunk before fmt and data is skipped with its padding byte",
         riffWave({{"LIST", {'a', 'b', 'c'}}, pcmFmt(), {"junk", {9}}, Data}), monoPcm16()},
        {"odd chunk written without its padding byte derails the walk",
         riffWave({pcmFmt(), {"junk", {9}, std::nullopt, false}, Data}), std::nullopt},
        {"odd-length data keeps its last byte",
         riffWave({pcmFmt(), {"data", {1, 2, 3}}}),
         monoPcm16(),
         {1, 2, 3}},
        {"a later fmt chunk replaces an earlier one",
         riffWave({{"fmt ", fmtChunkData(1, 2, 8000, 8)}, pcmFmt(), Data}), monoPcm16()},
        {"no fmt chunk", riffWave({Data}), std::nullopt},
        {"no data chunk", riffWave({pcmFmt()}), std::nullopt},
        {"fmt after data is never reached", riffWave({Data, pcmFmt()}), std::nullopt},
        {"empty data chunk", riffWave({pcmFmt(), {"data", {}}}), std::nullopt},
        {"data declared longer than the file is cut at the end",
         riffWave({pcmFmt(), {"data", Samples, 1000}}), monoPcm16()},
        {"data header at the very end holds nothing", riffWave({pcmFmt(), {"data", {}, 4}}),
         std::nullopt},
        {"a zero-length chunk ends the walk", riffWave({pcmFmt(), {"junk", {}}, Data}),
         std::nullopt},
        {"a chunk running past the end ends the walk",
         riffWave({pcmFmt(), {"junk", {1, 2, 3, 4}, 0xFFFFFFFF}, Data}), std::nullopt},
        {"a next header that would not fit ends the walk",
         cut(riffWave({pcmFmt(), {"junk", {1, 2}}, Data}), 49), std::nullopt},
        {"not RIFF", withByte(plain, 0, 'X'), std::nullopt},
        {"not WAVE", withByte(plain, 8, 'X'), std::nullopt},
        {"19 bytes are too few", cut(riffWave({{"fmt ", {}, 16}}), 19), std::nullopt},
        {"empty input", {}, std::nullopt},
    };
}

TEST(ParseWaveResource, ChunkWalkAndFormatRecord) {
    for (const ParseCase& c : parseCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<WaveSound> wave = parseWaveResource(c.file);
        // Stops the whole test on a mismatch, which also ensures that the expected format exists
        // when it is dereferenced below.
        ASSERT_EQ(wave.has_value(), c.format.has_value());
        if (!wave) continue;
        EXPECT_EQ(wave->format, *c.format);
        EXPECT_EQ(wave->samples, c.samples);
    }
}

// Every prefix of a good file, and the file with its fmt chunk's last bytes cut, either parses
// within the bytes given or fails: the sanitizers catch any read outside them.
TEST(ParseWaveResource, PrefixesNeverReadPastTheEnd) {
    // LIST with its padding ends at 22, fmt at 46 and the data header at 54; six sample bytes make
    // 60.
    const std::vector<uint8_t> file = riffWave({{"LIST", {'x'}}, pcmFmt(), Data});
    for (size_t size = 0; size <= file.size(); ++size) {
        SCOPED_TRACE(size);
        // Each prefix gets a vector of its own, so its memory ends where the prefix does and a
        // read beyond it can be detected, which would not be so inside the full file.
        const std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<long>(size));
        const std::optional<WaveSound> wave = parseWaveResource(prefix);
        // Holds because data is the last chunk and has no padding byte.
        const size_t dataStart = file.size() - Samples.size();
        // A prefix of 54 bytes has a complete data header but no samples and fails; 55 bytes give
        // one sample byte and 60 give all six.
        ASSERT_EQ(wave.has_value(), size > dataStart);
        if (wave) {
            EXPECT_EQ(wave->samples.size(), size - dataStart);
        }
    }
}

}  // namespace
}  // namespace kobalux
