#include "gui/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "gui/dialogs.h"
#include "shell/file_drop.h"

namespace kobalux {
namespace {

// Watches the window's drag events. Children that take no drops (the board view, the menu bar)
// leave theirs to the window, so a drop anywhere on it arrives here.
class FileDropFilter final : public QObject {
public:
    FileDropFilter(QWidget& window, Trainer& trainer, Dialogs& dialogs)
        : QObject(&window), trainer_(trainer), dialogs_(dialogs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove:
                takeDrag(*static_cast<QDropEvent*>(event));
                return true;
            case QEvent::Drop:
                drop(*static_cast<QDropEvent*>(event), *static_cast<QWidget*>(watched));
                return true;
            default:
                return false;
        }
    }

private:
    static bool takeDrag(QDropEvent& event) {
        if (!draggedFile(*event.mimeData())) {
            event.ignore();
            return false;
        }
        // Always a copy: a drag source that was offered a move would delete the user's file.
        event.setDropAction(Qt::CopyAction);
        event.accept();
        return true;
    }

    void drop(QDropEvent& event, QWidget& window) {
        if (!takeDrag(event)) return;
        const std::filesystem::path path = *draggedFile(*event.mimeData());
        const bool shift = (event.modifiers() & Qt::ShiftModifier) != 0;
        // The load may open the warning box: it runs after the drop has been answered, so the
        // file manager is not kept waiting for the box to be closed, and after any dialog that
        // opened meanwhile, so there is one dialog at a time.
        QTimer::singleShot(0, &window, [this, &window, path, shift] {
            dialogs_.whenNoDialog([this, &window, path, shift] {
                window.activateWindow();  // Enter and Esc then reach the overlay at once
                handleFileDrop(trainer_, path, shift);
            });
        });
    }

    Trainer& trainer_;
    Dialogs& dialogs_;
};

}  // namespace

std::optional<std::filesystem::path> draggedFile(const QMimeData& data) {
    if (!data.hasUrls()) return std::nullopt;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) return std::filesystem::path(url.toLocalFile().toStdU16String());
    }
    return std::nullopt;
}

void acceptFileDrops(QWidget& window, Trainer& trainer, Dialogs& dialogs) {
    window.setAcceptDrops(true);
    window.installEventFilter(new FileDropFilter(window, trainer, dialogs));
}

}  // namespace kobalux
