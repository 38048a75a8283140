// The About window: the program's name, version and notice with the licence text in a
// read-only scrolling box and an OK button, opened modally by Help > About.
// Thread affinity: the window thread alone.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <functional>
#include <string>

class QFont;
class QPlainTextEdit;
class QPushButton;

namespace kobalux {

inline constexpr const char16_t* AboutTitle = u"About Kobalux";

// The embedded licence text (resource 111) as UTF-8 bytes; empty when it is missing.
QByteArray readLicenceResource();

// The licence text, decoded on first use and kept for the rest of the process. A missing or
// empty resource leaves it empty, and the next use reads again.
class LicenceText {
public:
    using Reader = std::function<QByteArray()>;
    explicit LicenceText(Reader read = readLicenceResource) : read_(std::move(read)) {}
    const std::u16string& text();

private:
    Reader read_;
    std::u16string text_;
};

class AboutDialog final : public QDialog {
public:
    // text: the whole About text, lines ending in CR LF.
    AboutDialog(const std::u16string& text, const QFont& font, QWidget* parent);

    QPlainTextEdit* textBox() const { return textBox_; }
    QPushButton* okButton() const { return okButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* textBox_;
    QPushButton* okButton_;
};

class Dialogs;

// Opens the About window over parent through dialogs, sized and centred in the primary
// screen's available area, and returns when it has been closed (OK, Enter, Esc or the close
// box). Until then the parent takes no input; afterwards it is active again. Does nothing
// while another dialog is open.
void showAboutWindow(Dialogs& dialogs, QWidget& parent, LicenceText& licence, const QFont& font);

}  // namespace kobalux
