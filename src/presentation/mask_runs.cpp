/*
 * Packs a hit mask into runs of equal colour and unpacks it again. The encoder walks the pixels
 * once, clearing colours that are not in the board's tables; the decoder checks the header, then
 * each run against the pixels still to fill.
 */
#include "presentation/mask_runs.h"

#include <algorithm>

#include "presentation/board_layout.h"

namespace kobalux {
namespace {

constexpr uint8_t Magic[4] = {'K', 'B', 'M', 'R'};
// Bounds the decoder's reservation to 8192 * 8192 = 67,108,864 pixels, whatever the header claims.
constexpr uint32_t MaxSide = 8192;

bool tabled(uint32_t colour) {
    const BoardGeometry& b = BoardLayout;
    for (const MaskRegion& region :
         {b.powerSwitch, b.resetKey, b.processorChip, b.optionalRamSockets, b.standardRamChips,
          b.romChip, b.keypadBacking}) {
        if (colour == region.colour) return true;
    }
    return std::any_of(b.keyColour.begin(), b.keyColour.end(),
                       [colour](const KeyColour& key) { return key.colour == colour; });
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The caller makes sure that four bytes can be read from at; widening each byte first keeps the
// shift by 24 out of signed int.
uint32_t get32(std::span<const uint8_t> bytes, std::size_t at) {
    return bytes[at] | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

std::vector<uint8_t> encodeMaskRuns(const MaskPixels& mask) {
    std::vector<uint8_t> out(std::begin(Magic), std::end(Magic));
    put32(out, static_cast<uint32_t>(mask.width));
    put32(out, static_cast<uint32_t>(mask.height));
    uint32_t colour = 0;
    uint32_t length = 0;
    for (uint32_t pixel : mask.pixels) {
        // Done before the comparison, so neighbouring pixels of different untabled colours join
        // one run.
        if (!tabled(pixel)) pixel = 0;
        // Before the first pixel there is no run to write, and the decoder refuses length 0.
        if (pixel != colour && length > 0) {
            put32(out, colour);
            put32(out, length);
            length = 0;
        }
        colour = pixel;
        ++length;
    }
    if (length > 0) {
        put32(out, colour);
        put32(out, length);
    }
    return out;
}

std::optional<MaskPixels> decodeMaskRuns(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || !std::equal(std::begin(Magic), std::end(Magic), bytes.begin()) ||
        (bytes.size() - 12) % 8 != 0) {
        return std::nullopt;
    }
    const uint32_t width = get32(bytes, 4);
    const uint32_t height = get32(bytes, 8);
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) return std::nullopt;
    MaskPixels mask{static_cast<int>(width), static_cast<int>(height), {}};
    const std::size_t total = std::size_t{width} * height;
    mask.pixels.reserve(total);
    for (std::size_t at = 12; at < bytes.size(); at += 8) {
        const uint32_t length = get32(bytes, at + 4);
        // Compared with what is left instead of adding up, so a huge length cannot overflow; the
        // subtraction cannot wrap because this check keeps the size within total.
        if (length == 0 || length > total - mask.pixels.size()) return std::nullopt;
        mask.pixels.insert(mask.pixels.end(), length, get32(bytes, at));
    }
    if (mask.pixels.size() != total) return std::nullopt;
    return mask;
}

}  // namespace kobalux
