#include "gui/panel_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QPaintDevice>
#include <QStringList>

namespace kobalux {
namespace {

// Registers one embedded file and returns its family, or an empty string.
QString addFace(const char* resource) {
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    if (id < 0) return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

}  // namespace

bool registerPanelFonts(PanelFonts& fonts) {
    const QString sans = addFace(":/fonts/DejaVuSans.ttf");
    const QString sansBold = addFace(":/fonts/DejaVuSans-Bold.ttf");
    const QString mono = addFace(":/fonts/DejaVuSansMono.ttf");
    const QString monoBold = addFace(":/fonts/DejaVuSansMono-Bold.ttf");
    if (sans.isEmpty() || sansBold.isEmpty() || mono.isEmpty() || monoBold.isEmpty()) {
        return false;
    }
    fonts.sans = sans;
    fonts.mono = mono;
    return true;
}

QFont panelFont(const PanelFonts& fonts, bool mono, bool bold, double pixelSize,
                const QPaintDevice& device) {
    QFont font(mono ? fonts.mono : fonts.sans);
    // QFont takes whole pixel sizes only; a point size at the device's resolution gives the
    // exact fractional pixel size the panel layout asks for.
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    font.setPointSizeF(pixelSize * 72.0 / dpi);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::NoFontMerging);
    // Unhinted outlines keep the advances fractional, as the layout measures them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace kobalux
