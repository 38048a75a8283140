/*
 * Carries out the core's requests with Qt on behalf of the attached window. The window is held
 * twice: window_ for calls on the window thread, and the atomic view_ for requestRepaint, which
 * may come from another thread. Both dialogs go through the window's dialogs() object, which
 * settles whether one may open now. With no window attached, check marks, warnings and the open
 * dialog do nothing, while the clipboard, links and clock still work.
 */
#include "gui/window_effects.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>
#include <chrono>

#include "gui/board_view.h"
#include "gui/main_window.h"
#include "shell/open_filters.h"

namespace kobalux {

QString openFileFilter(FileKind kind) {
    // "All files" is "*" rather than "*.*": on Unix-like systems "*.*" would hide every file
    // without a dot in its name.
    QStringList filters;
    // A filter named Text with the extensions txt and asm becomes "Text (*.txt *.asm)". Extensions
    // are given without their dot, and the entries are joined with ";;" as QFileDialog expects.
    for (const OpenFilter& filter : openFilters(kind)) {
        QStringList patterns;
        for (const std::u16string_view extension : filter.extensions) {
            patterns << QStringLiteral("*.") + QString::fromStdU16String(std::u16string(extension));
        }
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        filters << QString::fromStdU16String(std::u16string(filter.name)) + QStringLiteral(" (") +
                       patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

void WindowEffects::attachWindow(MainWindow* window) {
    window_ = window;
    // The release store pairs with the acquire load in requestRepaint, so a thread that sees the
    // view also sees what was written before it was published.
    view_.store(window != nullptr ? window->boardView() : nullptr, std::memory_order_release);
}

void WindowEffects::playSound(Sound sound) {
    // Calling an empty std::function throws, so having no output must be tested.
    if (soundOutput_) soundOutput_(sound);
}

void WindowEffects::requestRepaint() {
    // Loaded once into a local: a second load after the test could already return null.
    if (BoardView* view = view_.load(std::memory_order_acquire)) view->requestFrame();
}

// The steady clock never runs backwards, but its starting point is arbitrary, so only differences
// between two readings have a meaning.
uint64_t WindowEffects::nowMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void WindowEffects::setMenuCheck(int commandId, bool checked) {
    if (window_ != nullptr) window_->setMenuCheck(commandId, checked);
}

void WindowEffects::showWarning(std::u16string_view text, std::u16string_view caption) {
    // The callback below owns copies of both texts, because it may run after the caller's views
    // have ended.
    if (window_ == nullptr) return;
    // After the dialog that is open, if any: one dialog at a time.
    window_->dialogs().whenNoDialog(
        [window = window_, caption = std::u16string(caption), text = std::u16string(text)] {
            QMessageBox box(QMessageBox::Warning, QString::fromStdU16String(caption),
                            QString::fromStdU16String(text), QMessageBox::Ok, window);
            window->dialogs().run(box);
        });
}

std::optional<std::filesystem::path> WindowEffects::askOpenPath(FileKind kind) {
    if (window_ == nullptr) return std::nullopt;
    QFileDialog dialog(window_, QString(), QString(), openFileFilter(kind));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Nothing while another dialog is open: the command waits for nobody and does nothing.
    if (window_->dialogs().run(dialog) != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog can still carry no name; that counts as no choice.
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    // Built from UTF-16, so the path class converts the name to the system's own encoding.
    return std::filesystem::path(chosen.front().toStdU16String());
}

std::u16string WindowEffects::clipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text().toStdU16String() : std::u16string();
}

void WindowEffects::openLink(std::u16string_view target) {
    // The target needs its scheme; QUrl takes a bare host name as a relative path.
    QDesktopServices::openUrl(QUrl(QString::fromStdU16String(std::u16string(target))));
}

}  // namespace kobalux
