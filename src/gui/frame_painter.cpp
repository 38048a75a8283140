#include "gui/frame_painter.h"

#include <QPainter>
#include <array>
#include <cstdint>
#include <mutex>

#include "gui/renderer.h"
#include "presentation/board_layout.h"
#include "shell/trainer.h"

namespace kobalux {
namespace {

void drawSegments(QPainter& p, const Renderer& r, const BoardFit& fit,
                  const std::array<uint8_t, 48>& latches) {
    for (int digit = 0; digit < BoardLayout.digitCount; ++digit) {
        for (int segment = 0; segment < BoardLayout.segmentCount; ++segment) {
            if (latches[static_cast<std::size_t>(digit * 8 + segment)] == 0) continue;
            const QImage& sprite =
                r.scaled.sprites[static_cast<std::size_t>(BoardLayout.segmentSprite(segment))];
            if (sprite.isNull()) continue;
            const Rect on = BoardLayout.segmentOnBoard(digit, segment);
            const QRectF target(fit.scale * on.left + fit.offsetX, fit.scale * on.top + fit.offsetY,
                                on.width() * fit.scale, on.height() * fit.scale);
            p.drawImage(target, sprite);
        }
    }
}

}  // namespace

void paintFrame(QPainter& p, QSize size, qreal ratio, Trainer& t, Renderer& r) {
    if (size.isEmpty()) return;
    // The window thread is the only writer of these flags, so they are read without the lock.
    const bool poweredOff = !t.run.running && !t.run.powerOn;
    const BoardLook look{size, ratio, t.frame.fit, t.machine.optionalRamEnabled, poweredOff};
    prepareBoard(r, look);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (r.scaled.composed) {
        p.drawImage(QPointF(0, 0), r.scaled.background);
    } else {
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::black);
    }

    if (!poweredOff) {
        std::array<uint8_t, 48> latches;
        {
            std::lock_guard<std::mutex> hold(t.machine.machineLock);
            latches = t.io.segmentLatch;
        }
        drawSegments(p, r, t.frame.fit, latches);
    }
}

}  // namespace kobalux
