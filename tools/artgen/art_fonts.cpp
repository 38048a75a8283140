// Loading the DejaVu faces and drawing text as filled outlines.
#include "art_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace kobalux::artgen {

namespace {

struct FaceFile {
    const char* file;
    bool bold;
};

constexpr FaceFile FaceFiles[6] = {
    {"DejaVuSans.ttf", false},          {"DejaVuSans-Bold.ttf", true},
    {"DejaVuSansCondensed.ttf", false}, {"DejaVuSansCondensed-Bold.ttf", true},
    {"DejaVuSansMono.ttf", false},      {"DejaVuSansMono-Bold.ttf", true},
};

}  // namespace

ArtFonts::ArtFonts(const QString& fontDir) {
    for (int i = 0; i < 6; ++i) {
        const QString path = fontDir + QLatin1Char('/') + QLatin1String(FaceFiles[i].file);
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            error_ = QStringLiteral("cannot load font %1").arg(path);
            return;
        }
        families_[i] = families.first();
    }
}

QFont ArtFonts::font(Face face, int pixelSize) const {
    const int i = static_cast<int>(face);
    QFont f(families_[i]);
    f.setPixelSize(pixelSize);
    f.setBold(FaceFiles[i].bold);
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

void drawText(QPainter& p, const QFont& font, const QString& text, QPointF anchor, QColor colour,
              HAlign h, VAlign v) {
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    double x = anchor.x();
    if (h == HAlign::Centre) x -= width / 2.0;
    if (h == HAlign::Right) x -= width;
    double y = anchor.y();
    if (v == VAlign::CapCentre) y += metrics.capHeight() / 2.0;
    QPainterPath path;
    path.addText(QPointF(x, y), font, text);
    p.fillPath(path, colour);
}

double textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

}  // namespace kobalux::artgen
