#include "gui/frame_painter.h"

#include <QPainter>
#include <array>
#include <cstdint>
#include <mutex>

#include "board/status_line.h"
#include "gui/panel_painter.h"
#include "gui/qt_panel_metrics.h"
#include "gui/renderer.h"
#include "presentation/board_layout.h"
#include "presentation/info_screen.h"
#include "presentation/processor_screen.h"
#include "presentation/ram_load_overlay.h"
#include "presentation/rom_notice.h"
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

struct PanelContext {
    QPainter& painter;
    Renderer& renderer;
    QtPanelMetrics& metrics;
    float width;
    float height;
    qreal ratio;
};

// Lays out, draws and records one panel.
void showPanel(PanelContext& c, CachedPanel& cache, const PanelRequest& request,
               FrameRecord& frame) {
    const PanelLayout& layout =
        cache.draw(c.painter, request, c.width, c.height, c.ratio, c.renderer, c.metrics);
    recordPanel(layout, frame);
}

// The top screen, if one is open: the RAM-load overlay, else the information screen, else the
// processor screen.
void drawScreen(PanelContext& c, Trainer& t, uint64_t now) {
    FrameRecord& frame = t.frame;
    frame.statusShownUntil = 0;
    if (t.pendingRamLoad.active) {
        frame.ramDumpFirstLine = -1;
        showPanel(c, c.renderer.screenPanel, ramLoadOverlay(t.pendingRamLoad), frame);
    } else if (t.view.infoScreenShown) {
        InfoScreen info = infoScreen();
        frame.ramDumpFirstLine = -1;
        frame.infoLinkTargets = std::move(info.linkTargets);
        showPanel(c, c.renderer.screenPanel, info.panel, frame);
        drawCornerNote(c.painter, infoVersionNote(), frame.panel, c.width, c.height, c.renderer,
                       c.metrics);
    } else if (t.view.processorScreenShown) {
        const ProcessorView view{t.view.ramDumpShown, t.view.ramAddressFourDigits,
                                 t.view.ramEntryAddress};
        const ProcessorScreen screen =
            processorScreen(takeProcessorSnapshot(t.run), view, t.processorStatus, now);
        frame.ramDumpFirstLine = screen.ramDumpFirstLine;
        if (statusShown(t.processorStatus, now))
            frame.statusShownUntil = t.processorStatus.expiresAt;
        showPanel(c, c.renderer.screenPanel, screen.panel, frame);
    }
}

}  // namespace

void paintFrame(QPainter& p, QSize size, qreal ratio, Trainer& t, Renderer& r) {
    if (size.isEmpty()) return;
    // The window thread is the only writer of these flags, so they are read without the lock.
    const bool poweredOff = !t.run.running && !t.run.powerOn;
    const BoardLook look{size, ratio, t.frame.fit, t.machine.optionalRamEnabled, poweredOff};
    prepareBoard(r, look);
    // Copies at whole pixels need no resampling (and are much faster without the hint).
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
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
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        drawSegments(p, r, t.frame.fit, latches);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }

    QtPanelMetrics metrics(r.fonts, r.infoPictures, *p.device(), r.textWidths);
    PanelContext panels{
        p, r, metrics, static_cast<float>(size.width()), static_cast<float>(size.height()), ratio};
    const uint64_t now = t.effects.nowMs();
    drawScreen(panels, t, now);
    // The notice covers part of the screen beneath but leaves it its geometry and regions.
    if (const auto notice = romNoticePanel(t.romNotice, now)) {
        showPanel(panels, r.noticePanel, *notice, t.frame);
    }
}

}  // namespace kobalux
