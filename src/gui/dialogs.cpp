#include "gui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <utility>

namespace kobalux {
namespace {

// What a user does to a window; everything else (painting, timers, the close request) passes.
bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
    }
}

}  // namespace

Dialogs::Dialogs(QWidget& owner) : QObject(&owner), owner_(owner) {}

std::optional<int> Dialogs::run(QDialog& dialog) {
    if (current_ != nullptr || closeRequested_) return std::nullopt;
    // An open menu keeps the pointer and the keys; nothing could reach the dialog past it.
    for (int i = 0; i < 8 && QApplication::activePopupWidget() != nullptr; ++i) {
        QApplication::activePopupWidget()->close();
    }
    current_ = &dialog;
    qApp->installEventFilter(this);
    dialog.setWindowModality(Qt::NonModal);
    dialog.setResult(QDialog::Rejected);
    QEventLoop loop;
    bool finished = false;
    const QMetaObject::Connection done = connect(&dialog, &QDialog::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (!finished) loop.exec(QEventLoop::DialogExec);
    disconnect(done);
    qApp->removeEventFilter(this);
    current_ = nullptr;

    // Whatever waited for the dialog, or the close it held back, comes next, once the caller
    // has done with the dialog's result.
    if (closeRequested_) {
        QMetaObject::invokeMethod(
            &owner_, [this] { owner_.close(); }, Qt::QueuedConnection);
    } else if (!waiting_.empty()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                std::vector<std::function<void()>> actions = std::exchange(waiting_, {});
                for (std::function<void()>& action : actions) whenNoDialog(std::move(action));
            },
            Qt::QueuedConnection);
    }
    owner_.activateWindow();
    owner_.raise();
    return dialog.result();
}

void Dialogs::whenNoDialog(std::function<void()> action) {
    if (closeRequested_) return;
    if (current_ != nullptr) {
        waiting_.push_back(std::move(action));
        return;
    }
    action();
}

bool Dialogs::holdClose() {
    if (current_ == nullptr) return false;
    closeRequested_ = true;
    waiting_.clear();
    current_->reject();
    return true;
}

bool Dialogs::eventFilter(QObject* watched, QEvent* event) {
    if (current_ == nullptr) return false;
    if (event->type() == QEvent::WindowActivate && watched == &owner_) {
        // The window system gave the main window the focus (a click on its frame, a window
        // switcher): it goes back to the dialog, where the keys are wanted.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (current_ != nullptr) current_->activateWindow();
            },
            Qt::QueuedConnection);
        return false;
    }
    if (!isInput(event->type())) return false;
    // Events for a window reach its widgets next; they are judged there.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr) return false;
    // The dialog, its controls and its popups pass, and so do windows of no one (a completer's
    // list, which hands the keys on to its line edit); the main window and its menus do not.
    const QWidget* w = widget;
    while (w != nullptr && w != current_ && w != &owner_) w = w->parentWidget();
    if (w != &owner_) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        current_->raise();
        current_->activateWindow();
    }
    return true;
}

}  // namespace kobalux
