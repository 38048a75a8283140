// The chunk walk over an embedded WAV file and the decoding of its fmt chunk.
#include "wave_resource.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kobalux {

namespace {

// Turns a RIFF/WAVE image in memory into a format record and an owned copy of its samples.
// parseWaveResource checks the signatures, then steps from chunk header to chunk header, keeping
// views into the input. Only after the walk ends are those views checked, the fmt bytes decoded
// and the samples copied, so the result doesn't depend on the input's lifetime.
constexpr size_t ChunkHeaderSize = 8;
constexpr size_t FirstChunkOffset = 12;
// The first chunk offset plus one chunk header, 12 + 8, so the walk's first header read is in
// bounds.
constexpr size_t MinimumFileSize = 20;
constexpr size_t MinimumFmtSize = 14;
constexpr size_t FormatRecordSize = 18;

uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool hasId(std::span<const uint8_t> bytes, size_t offset, const char (&id)[5]) {
    return std::memcmp(bytes.data() + offset, id, 4) == 0;
}

// A chunk's data as far as it lies inside the input, and the length its header declares.
struct Chunk {
    std::span<const uint8_t> data;
    uint32_t declaredLength = 0;
    bool found = false;
};

// Needs a whole header at offset; otherwise the subtraction from bytes.size() would wrap.
Chunk chunkAt(std::span<const uint8_t> bytes, size_t offset) {
    const uint32_t length = le32(bytes.data() + offset + 4);
    const size_t start = offset + ChunkHeaderSize;
    const size_t available = std::min<size_t>(length, bytes.size() - start);
    return {bytes.subspan(start, available), length, true};
}

WaveFormat decodeFormat(std::span<const uint8_t> fmt) {
    // Zero-filled, so a 14-byte fmt chunk yields bitsPerSample 0 instead of reading past its end.
    std::array<uint8_t, FormatRecordSize> record{};
    std::copy_n(fmt.begin(), std::min(fmt.size(), record.size()), record.begin());
    const uint8_t* r = record.data();
    WaveFormat format;
    format.formatTag = WaveFormatPcm;
    format.channels = le16(r + 2);
    format.samplesPerSecond = le32(r + 4);
    format.averageBytesPerSecond = le32(r + 8);
    format.blockAlignment = le16(r + 12);
    format.bitsPerSample = le16(r + 14);
    format.extraSize = 0;
    return format;
}

}  // namespace

std::optional<WaveSound> parseWaveResource(std::span<const uint8_t> bytes) {
    const size_t size = bytes.size();
    if (size < MinimumFileSize || !hasId(bytes, 0, "RIFF") || !hasId(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    Chunk fmt;
    Chunk data;
    size_t offset = FirstChunkOffset;
    for (;;) {
        if (hasId(bytes, offset, "data")) {
            data = chunkAt(bytes, offset);
            break;
        }
        const Chunk chunk = chunkAt(bytes, offset);
        if (hasId(bytes, offset, "fmt ")) fmt = chunk;
        // Widened to 64 bits so that adding a length near 2^32 can't wrap where size_t is 32 bits.
        const uint64_t length = chunk.declaredLength;
        if (length == 0 || offset + ChunkHeaderSize + length > size) break;
        // A chunk at 12 with length 5 ends at 25, and its padding byte puts the next header at 26.
        const uint64_t next = offset + ChunkHeaderSize + length + (length & 1);
        if (next + ChunkHeaderSize > size) break;
        offset = static_cast<size_t>(next);
    }
    if (!fmt.found || fmt.declaredLength < MinimumFmtSize) return std::nullopt;
    if (!data.found || data.data.empty()) return std::nullopt;
    return WaveSound{decodeFormat(fmt.data), {data.data.begin(), data.data.end()}};
}

}  // namespace kobalux
