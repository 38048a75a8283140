/*
 * Finds the board part under a client point by undoing the frame's offset and scale, reading the
 * mask pixel there and comparing it with the layout's colours.
 */
#include "shell/board_hit.h"

#include "presentation/board_layout.h"

namespace kobalux {

BoardHit hitTestBoard(const FrameRecord& frame, int x, int y) {
    if (frame.boardHitMask.empty() || frame.maskWidth <= 0 || frame.maskHeight <= 0) return {};
    const BoardFit& fit = frame.fit;
    const float px = (static_cast<float>(x) - fit.offsetX) / fit.scale;
    const float py = (static_cast<float>(y) - fit.offsetY) / fit.scale;
    // With offset 100 and scale 2, client x 150 falls in mask column 25. Negative values must be
    // refused before the casts below, which truncate toward zero and would turn -0.5 into column
    // 0.
    if (px < 0 || py < 0 || px >= static_cast<float>(frame.maskWidth) ||
        py >= static_cast<float>(frame.maskHeight)) {
        return {};
    }
    const std::size_t index =
        static_cast<std::size_t>(static_cast<int>(py)) * static_cast<std::size_t>(frame.maskWidth) +
        static_cast<std::size_t>(static_cast<int>(px));
    // Guards against a mask that holds fewer pixels than its width and height promise.
    if (index >= frame.boardHitMask.size()) return {};
    const uint32_t pixel = frame.boardHitMask[index];
    if ((pixel >> 24) == 0) return {};

    // The order of the search: power switch, RESET, processor, the keys 0 to F, the sockets.
    if (pixel == BoardLayout.powerSwitch.colour) return {BoardPart::PowerSwitch};
    if (pixel == BoardLayout.resetKey.colour) return {BoardPart::ResetKey};
    if (pixel == BoardLayout.processorChip.colour) return {BoardPart::ProcessorChip};
    for (const KeyColour& key : BoardLayout.keyColour) {
        if (pixel == key.colour) return {BoardPart::HexKey, static_cast<char16_t>(key.key)};
    }
    if (pixel == BoardLayout.optionalRamSockets.colour) return {BoardPart::OptionalRamSockets};
    return {};
}

}  // namespace kobalux
