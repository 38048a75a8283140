/*
 * Qt events on the board's widget become calls on the trainer: keys, characters and left presses
 * go to the dispatch, size changes refit the picture, and a paint draws the current frame. A press
 * near the window's edge first goes through bandPress_, which holds it until the release shows
 * whether it was a click. Frame requests from other threads meet the window thread in one atomic
 * flag, set by the request and cleared as the paint begins.
 */
#include "gui/board_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "gui/frame_painter.h"
#include "gui/key_mapping.h"
#include "gui/renderer.h"
#include "gui/resize_zones.h"
#include "shell/trainer.h"

namespace kobalux {

BoardView::BoardView(Trainer& trainer, Renderer& renderer, std::function<void(Handling)> onHandling,
                     QWidget* parent)
    : QWidget(parent), trainer_(trainer), renderer_(renderer), onHandling_(std::move(onHandling)) {
    setFocusPolicy(Qt::StrongFocus);
    // Every frame covers the whole area, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);  // the resize cursor follows the pointer without a button held
}

void BoardView::fitBoardToSize() {
    trainer_.frame.fit =
        fitBoard(trainer_.frame.fit, static_cast<unsigned>(width()),
                 static_cast<unsigned>(height()), renderer_.imageWidth, renderer_.imageHeight);
}

void BoardView::requestFrame() {
    // The exchange lets one caller through: whoever finds false queues the update, and later
    // callers find true and return, so frequent requests cannot pile up in the event queue.
    if (frameRequested_.exchange(true, std::memory_order_acq_rel)) return;
    QMetaObject::invokeMethod(this, "update", Qt::QueuedConnection);
}

void BoardView::paintEvent(QPaintEvent*) {
    // Before anything is read: a request from now on asks for another frame.
    frameRequested_.store(false, std::memory_order_release);
    QPainter painter(this);
    paintFrame(painter, size(), devicePixelRatioF(), trainer_, renderer_);
}

void BoardView::resizeEvent(QResizeEvent*) {
    fitBoardToSize();
    resizeLog_.record(static_cast<unsigned>(width()), static_cast<unsigned>(height()),
                      trainer_.frame.fit);
    trainer_.effects.requestRepaint();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const Handling handling = handleKey(trainer_, keyFromQt(event->key()), ctrl);
    bool handled = handling != Handling::NotHandled;
    if (handled) onHandling_(handling);
    // A key press may be both a key and typed characters, so both are dispatched. The base class
    // gets the event only when neither was taken.
    for (char16_t c : typedCharacters(*event)) {
        if (handleCharacter(trainer_, c) != Handling::NotHandled) handled = true;
    }
    if (!handled) QWidget::keyPressEvent(event);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    // A plain cast rounds towards zero and would turn -0.5 into pixel 0; floor gives -1, outside
    // the widget.
    const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    // This must come before the dispatch: a press taken here reaches the trainer at its release,
    // if at all.
    if (bandPress_.press(*this, pixel, trainer_.view.fullScreen)) return;
    handlePointerDown(trainer_, pixel.x(), pixel.y());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    bandPress_.move(*this, at, event->buttons());
    showResizeCursor(*this, at, trainer_.view.fullScreen);
    QWidget::mouseMoveEvent(event);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<QPoint> click = bandPress_.release(*this)) {
            handlePointerDown(trainer_, click->x(), click->y());
        }
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace kobalux
