#include "gui/about_dialog.h"

#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "gui/dialogs.h"
#include "resource_paths.h"
#include "shell/window_frame.h"

namespace kobalux {
namespace {

// The text box keeps 12 pixels to the left, top and right edges; the button sits 12 pixels
// from the right and bottom edges, 20 pixels below the text box.
constexpr int Margin = 12;
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 30;
constexpr int BelowText = Margin + ButtonHeight + 20;

}  // namespace

QByteArray readLicenceResource() {
    QFile file(QString::fromStdString(resourcePath(LicenceResourceId)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

const std::u16string& LicenceText::text() {
    if (text_.empty()) text_ = QString::fromUtf8(read_()).toStdU16String();
    return text_;
}

AboutDialog::AboutDialog(const std::u16string& text, const QFont& font, QWidget* parent)
    : QDialog(parent),
      textBox_(new QPlainTextEdit(this)),
      okButton_(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QString::fromUtf16(AboutTitle));
    textBox_->setReadOnly(true);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox_->setFont(font);
    // The text widget breaks lines itself; CR LF would leave a stray CR on each line.
    textBox_->setPlainText(QString::fromStdU16String(text).replace(QStringLiteral("\r\n"), "\n"));
    okButton_->setFont(font);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    okButton_->setFocus();
}

void AboutDialog::resizeEvent(QResizeEvent* event) {
    const int w = width();
    const int h = height();
    textBox_->setGeometry(Margin, Margin, w - 2 * Margin, h - BelowText);
    okButton_->setGeometry(w - Margin - ButtonWidth, h - Margin - ButtonHeight, ButtonWidth,
                           ButtonHeight);
    QDialog::resizeEvent(event);
}

void showAboutWindow(Dialogs& dialogs, QWidget& parent, LicenceText& licence, const QFont& font) {
    if (dialogs.current() != nullptr) return;
    AboutDialog dialog(aboutText(licence.text()), font, &parent);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const ScreenRect place = aboutWindowRect({area.x(), area.y(), area.width(), area.height()});
    dialog.resize(place.width, place.height);
    dialog.move(place.left, place.top);
    // The main window keeps painting and ticking but takes no keys or clicks until the dialog
    // is closed; then it is active again.
    dialogs.run(dialog);
}

}  // namespace kobalux
