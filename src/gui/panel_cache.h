// A panel that stays the same from frame to frame (the guide, a paused processor screen, the
// ROM notice) is drawn once into an image and then only copied: laying out and drawing some
// thirty lines of text each frame would cost more than the rest of the frame together.
// Thread affinity: the window thread alone.
#pragma once

#include <QImage>
#include <QPoint>
#include <QtGlobal>

#include "presentation/panel_layout.h"

class QPainter;

namespace kobalux {

struct Renderer;

class CachedPanel {
public:
    // Lays out and draws request in a window of width x height at ratio. The same request in
    // the same window as the frame before is copied from the image drawn then.
    const PanelLayout& draw(QPainter& painter, const PanelRequest& request, float width,
                            float height, qreal ratio, Renderer& renderer, PanelMetrics& metrics);

private:
    bool matches(const PanelRequest& request, float width, float height, qreal ratio) const;
    void render(Renderer& renderer, float width, float height, qreal ratio);

    bool valid_ = false;
    PanelRequest request_;
    float width_ = 0;
    float height_ = 0;
    qreal ratio_ = 0;
    PanelLayout layout_;
    QImage image_;    // the panel on transparency, in device pixels; null until repeated
    QPoint imageAt_;  // its top-left corner in device pixels
};

}  // namespace kobalux
