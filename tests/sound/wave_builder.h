// Builds RIFF/WAVE files chunk by chunk for the sound tests: any chunk id, a declared length
// that may differ from the bytes present, and the padding byte of odd chunks on or off.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kobalux::testing {

struct TestChunk {
    TestChunk(std::string id, std::vector<uint8_t> data,
              std::optional<uint32_t> declaredLength = std::nullopt, bool pad = true)
        : id(std::move(id)), data(std::move(data)), declaredLength(declaredLength), pad(pad) {}

    std::string id;  // four characters
    std::vector<uint8_t> data;
    std::optional<uint32_t> declaredLength;  // the header's length; data.size() when unset
    bool pad;                                // a zero byte follows odd-length data
};

inline void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The fields of an fmt chunk in file order, cut or zero-extended to size bytes.
inline std::vector<uint8_t> fmtChunkData(uint16_t tag, uint16_t channels, uint32_t rate,
                                         uint16_t bits, size_t size = 16, uint16_t extra = 0) {
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    std::vector<uint8_t> d;
    putLe(d, tag, 2);
    putLe(d, channels, 2);
    putLe(d, rate, 4);
    putLe(d, rate * align, 4);
    putLe(d, align, 2);
    putLe(d, bits, 2);
    putLe(d, extra, 2);
    d.resize(size, 0);
    return d;
}

inline TestChunk pcmFmt(uint16_t channels = 1, uint32_t rate = 44100, uint16_t bits = 16) {
    return {"fmt ", fmtChunkData(1, channels, rate, bits)};
}

// "RIFF", the total length, "WAVE", then the chunks as given.
inline std::vector<uint8_t> riffWave(const std::vector<TestChunk>& chunks) {
    std::vector<uint8_t> body;
    for (const TestChunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        putLe(body, c.declaredLength.value_or(static_cast<uint32_t>(c.data.size())), 4);
        body.insert(body.end(), c.data.begin(), c.data.end());
        if (c.pad && c.data.size() % 2 == 1) body.push_back(0);
    }
    std::vector<uint8_t> file{'R', 'I', 'F', 'F'};
    putLe(file, static_cast<uint32_t>(body.size() + 4), 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E'});
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A mono 16-bit 44.1 kHz file whose data chunk holds these samples.
inline std::vector<uint8_t> monoWave(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> data;
    for (int16_t s : samples) putLe(data, static_cast<uint16_t>(s), 2);
    return riffWave({pcmFmt(), {"data", data}});
}

}  // namespace kobalux::testing
