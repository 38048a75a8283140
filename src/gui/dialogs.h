// The program's dialogs (the About window, the open-file dialog, the warning box), one at a
// time over the main window.
//
// They are not modal in Qt's sense: the window system's close request for a window that Qt
// counts as blocked by a modal dialog is dropped, and the user's wish to quit would be lost.
// Instead, while a dialog is open, every input event for a widget outside it (the main window,
// its menus, a drop on it) is dropped here, which is what a modal dialog does to them, and a
// close request of the main window closes the dialog first and the window after it.
// Thread affinity: the window thread alone.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kobalux {

class Dialogs final : public QObject {
public:
    // owner: the main window, which the dialogs stand over and which is closed after a dialog
    // when it was asked to close while the dialog was open.
    explicit Dialogs(QWidget& owner);

    // The dialog open now, or nullptr.
    QDialog* current() const { return current_; }

    // Shows dialog over the owner and returns its result (QDialog::Accepted or Rejected) once it
    // has been closed. While another dialog is open, or the owner is about to close, the dialog
    // is not shown and nothing is returned.
    std::optional<int> run(QDialog& dialog);

    // Runs action now when no dialog is open, otherwise after the open one has closed; dropped
    // if the owner closes first.
    void whenNoDialog(std::function<void()> action);

    // The owner was asked to close. With a dialog open: closes it and returns true, and the
    // owner is closed again once the dialog's caller has returned; the close must wait until
    // then. Without one: false, and the close goes ahead.
    bool holdClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& owner_;
    QPointer<QDialog> current_;
    bool closeRequested_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace kobalux
