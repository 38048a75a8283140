// The hit mask: every clickable part filled with its exact colour over its tabled extent,
// with no antialiasing so every pixel inside carries the code.
#include <QPainter>

#include "pictures.h"
#include "presentation/board_layout.h"

namespace kobalux::artgen {

QImage renderHitMask() {
    QImage mask(BoardLayout.imageWidth, BoardLayout.imageHeight, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    auto fill = [&p](const MaskRegion& r) {
        p.fillRect(QRect(r.extent.left, r.extent.top, r.extent.width(), r.extent.height()),
                   QColor::fromRgba(r.colour));
    };
    // The keypad backing first: the keys lie on top of it.
    for (const MaskRegion& r : {BoardLayout.keypadBacking, BoardLayout.powerSwitch,
                                BoardLayout.processorChip, BoardLayout.optionalRamSockets,
                                BoardLayout.standardRamChips, BoardLayout.romChip,
                                BoardLayout.resetKey}) {
        fill(r);
    }
    for (const KeyColour& k : BoardLayout.keyColour) fill({k.colour, k.extent});
    p.end();
    return mask;
}

}  // namespace kobalux::artgen
