/*
 * Plans a frame, then paints it back to front: board background, lit segments, the screen panel
 * with its corner note, and last the notice. planFrame decides what appears, and the rest turns
 * that plan into painter calls. prepareBoard has to run before anything reads r.scaled, which
 * holds the background and the segment sprites. Each panel goes through showPanel, which draws it
 * through its own cache and records the resulting layout in t.frame.
 */
#include "gui/frame_painter.h"

#include <QPainter>
#include <cstdint>
#include <vector>

#include "gui/panel_painter.h"
#include "gui/qt_panel_metrics.h"
#include "gui/renderer.h"
#include "shell/frame_plan.h"
#include "shell/trainer.h"

namespace kobalux {
namespace {

void drawSegments(QPainter& p, const Renderer& r, const BoardFit& fit,
                  const std::vector<LitSegment>& segments) {
    for (const LitSegment& segment : segments) {
        const QImage& sprite = r.scaled.sprites[static_cast<std::size_t>(segment.sprite)];
        // A null sprite skips just its own segment; the others are still drawn.
        if (sprite.isNull()) continue;
        const Rect& on = segment.onBoard;
        // Scaled first, then shifted: with scale 0.5 and offsetX 10, a left edge of 100 lands at
        // 60 and a width of 40 becomes 20.
        const QRectF target(fit.scale * on.left + fit.offsetX, fit.scale * on.top + fit.offsetY,
                            on.width() * fit.scale, on.height() * fit.scale);
        p.drawImage(target, sprite);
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

}  // namespace

void paintFrame(QPainter& p, QSize size, qreal ratio, Trainer& t, Renderer& r) {
    // Returns before planning, so an empty window leaves t.frame untouched.
    if (size.isEmpty()) return;
    const uint64_t now = t.effects.nowMs();
    const FramePlan plan = planFrame(t, now);
    const BoardLook look{size, ratio, t.frame.fit, plan.ramChips, plan.poweredOff};
    prepareBoard(r, look);
    // Copies at whole pixels need no resampling (and are much faster without the hint).
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (r.scaled.composed) {
        p.drawImage(QPointF(0, 0), r.scaled.background);
    } else {
        // Without a composed background the whole area is still covered, so no old pixels show
        // through.
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::black);
    }

    if (!plan.poweredOff) {
        // Segment targets can fall between whole pixels, so smoothing is on for them alone.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        drawSegments(p, r, t.frame.fit, litSegments(plan.segmentLatch));
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }

    QtPanelMetrics metrics(r.fonts, r.infoPictures, *p.device(), r.textWidths);
    PanelContext panels{
        p, r, metrics, static_cast<float>(size.width()), static_cast<float>(size.height()), ratio};
    if (plan.screen) {
        showPanel(panels, r.screenPanel, *plan.screen, t.frame);
        // Placed by t.frame.panel, so it has to follow the showPanel call that records the screen.
        if (!plan.cornerNote.empty()) {
            drawCornerNote(p, plan.cornerNote, t.frame.panel, panels.width, panels.height, r,
                           metrics);
        }
    }
    // The notice covers part of the screen beneath but leaves it its geometry and regions.
    if (plan.notice) showPanel(panels, r.noticePanel, *plan.notice, t.frame);
}

}  // namespace kobalux
