#include "gui/resize_zones.h"

#include <QWidget>
#include <QWindow>

namespace kobalux {

Qt::Edges resizeEdges(ResizeZone zone) {
    switch (zone) {
        case ResizeZone::Left:
            return Qt::LeftEdge;
        case ResizeZone::Right:
            return Qt::RightEdge;
        case ResizeZone::Top:
            return Qt::TopEdge;
        case ResizeZone::Bottom:
            return Qt::BottomEdge;
        case ResizeZone::TopLeft:
            return Qt::TopEdge | Qt::LeftEdge;
        case ResizeZone::TopRight:
            return Qt::TopEdge | Qt::RightEdge;
        case ResizeZone::BottomLeft:
            return Qt::BottomEdge | Qt::LeftEdge;
        case ResizeZone::BottomRight:
            return Qt::BottomEdge | Qt::RightEdge;
        case ResizeZone::Client:
            break;
    }
    return {};
}

Qt::CursorShape resizeCursor(ResizeZone zone) {
    switch (zone) {
        case ResizeZone::Left:
        case ResizeZone::Right:
            return Qt::SizeHorCursor;
        case ResizeZone::Top:
        case ResizeZone::Bottom:
            return Qt::SizeVerCursor;
        case ResizeZone::TopLeft:
        case ResizeZone::BottomRight:
            return Qt::SizeFDiagCursor;
        case ResizeZone::TopRight:
        case ResizeZone::BottomLeft:
            return Qt::SizeBDiagCursor;
        case ResizeZone::Client:
            break;
    }
    return Qt::ArrowCursor;
}

ResizeZone zoneOf(const QWidget& view, QPoint at, bool fullScreen) {
    return resizeZoneAt(at.x(), at.y(), view.width(), view.height(), fullScreen);
}

void showResizeCursor(QWidget& view, QPoint at, bool fullScreen) {
    const Qt::CursorShape shape = resizeCursor(zoneOf(view, at, fullScreen));
    if (view.cursor().shape() != shape) view.setCursor(shape);
}

bool startResize(QWidget& view, QPoint at, bool fullScreen) {
    const Qt::Edges edges = resizeEdges(zoneOf(view, at, fullScreen));
    if (edges == Qt::Edges()) return false;
    QWindow* window = view.window()->windowHandle();
    return window != nullptr && window->startSystemResize(edges);
}

}  // namespace kobalux
