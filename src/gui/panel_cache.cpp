#include "gui/panel_cache.h"

#include <QPainter>
#include <cmath>

#include "gui/panel_painter.h"

namespace kobalux {
namespace {

void include(QRectF& bounds, const PanelBox& box) {
    bounds |= QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
}

// Everything the layout draws, in window pixels; a little wider for antialiased edges and
// glyphs that reach past their boxes.
QRectF drawnBounds(const PanelLayout& layout) {
    QRectF bounds;
    include(bounds, layout.panel);
    for (const PanelText& text : layout.texts) include(bounds, text.box);
    for (const PanelPicture& picture : layout.pictures) include(bounds, picture.target);
    for (const PanelButton& button : layout.buttons) include(bounds, button.box);
    return bounds.adjusted(-2, -2, 2, 2);
}

}  // namespace

bool CachedPanel::matches(const PanelRequest& request, float width, float height,
                          qreal ratio) const {
    return valid_ && width_ == width && height_ == height && ratio_ == ratio && request_ == request;
}

void CachedPanel::render(Renderer& renderer, float width, float height, qreal ratio) {
    const QRect window(0, 0, static_cast<int>(std::ceil(width * ratio)),
                       static_cast<int>(std::ceil(height * ratio)));
    const QRectF logical = drawnBounds(layout_);
    const QRect device =
        QRectF(logical.topLeft() * ratio, logical.bottomRight() * ratio).toAlignedRect() & window;
    if (device.isEmpty()) return;
    image_ = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    image_.setDevicePixelRatio(ratio);
    imageAt_ = device.topLeft();
    QPainter p(&image_);
    // Whole device pixels of offset: every glyph and edge lands where direct drawing puts it.
    p.translate(-device.left() / ratio, -device.top() / ratio);
    drawPanel(p, layout_, renderer, ratio);
}

const PanelLayout& CachedPanel::draw(QPainter& painter, const PanelRequest& request, float width,
                                     float height, qreal ratio, Renderer& renderer,
                                     PanelMetrics& metrics) {
    if (!matches(request, width, height, ratio)) {
        valid_ = true;
        request_ = request;
        width_ = width;
        height_ = height;
        ratio_ = ratio;
        layout_ = layoutPanel(request, width, height, metrics);
        image_ = QImage();
        // The first time it is drawn directly: a panel that changes every frame (a running
        // processor screen) never pays for the image.
        drawPanel(painter, layout_, renderer, ratio);
        return layout_;
    }
    if (!layout_.drawn) return layout_;
    if (image_.isNull()) render(renderer, width, height, ratio);
    if (!image_.isNull()) painter.drawImage(QPointF(imageAt_) / ratio, image_);
    return layout_;
}

}  // namespace kobalux
