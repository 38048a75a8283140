// The keypad: a dark plate with seventeen sculpted keycaps, each centred on its tabled
// rectangle, carrying its hex digit large and its monitor function small.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "paint_util.h"
#include "presentation/board_layout.h"
#include "scene_parts.h"

namespace kobalux::artgen {

namespace {

constexpr double Cap = 140.0;  // keycap footprint
constexpr double Face = 108.0; // its dished top

QPointF centreOf(const Rect& b) {
    return QPointF((b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0);
}

// The monitor's command printed on each hex key (none on 0).
const char* const Functions[16] = {"",   "ACCA", "ACCB", "PC",   "INDEX", "CC",
                                    "SP", "RTI",  "SS",   "BR",   "AUTO",  "BACK",
                                    "CHAN", "DO", "EXAM", "FWD"};

void paintCap(QPainter& p, QPointF c, QColor body) {
    const QRectF cap(c.x() - Cap / 2, c.y() - Cap / 2, Cap, Cap);
    softShadow(p, cap, 16, {10, 14}, 26, 0.75);
    // The skirt: its top and left sides face the light.
    QLinearGradient skirt(cap.topLeft(), cap.bottomRight());
    skirt.setColorAt(0.0, shade(body, 1.08));
    skirt.setColorAt(0.5, shade(body, 0.86));
    skirt.setColorAt(1.0, shade(body, 0.58));
    p.setPen(QPen(shade(body, 0.35), 2));
    p.setBrush(skirt);
    p.drawRoundedRect(cap, 16, 16);
    // The top, a little toward the upper left of the skirt, dished in the middle.
    const QRectF face(c.x() - Face / 2 - 3, c.y() - Face / 2 - 4, Face, Face);
    QLinearGradient rim(face.topLeft(), face.bottomRight());
    rim.setColorAt(0, shade(body, 0.9));
    rim.setColorAt(1, shade(body, 1.05));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawRoundedRect(face, 12, 12);
    QRadialGradient dish(face.center() + QPointF(6, 8), Face * 0.62);
    dish.setColorAt(0.0, shade(body, 0.97));
    dish.setColorAt(0.7, shade(body, 1.0));
    dish.setColorAt(1.0, shade(body, 1.04));
    p.setBrush(dish);
    p.drawRoundedRect(face.adjusted(4, 4, -4, -4), 10, 10);
    // The window light mirrored in the glossy top.
    QRadialGradient gloss(face.topLeft() + QPointF(30, 24), 46);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRoundedRect(face.adjusted(4, 4, -4, -4), 10, 10);
}

}  // namespace

void paintKeypad(QPainter& p, const ArtFonts& fonts) {
    const QRectF plate = boundsRect(BoardLayout.keypadBacking.extent);
    paintStandingBox(p, plate, 14, 15, {QColor(58, 60, 62), QColor(30, 31, 33), QColor(18, 18, 20), 2});
    p.setPen(QPen(QColor(255, 255, 255, 40), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(3, 3, -3, -3), 12, 12);
    // Four screws holding the plate.
    for (QPointF s : {plate.topLeft() + QPointF(24, 24), plate.topRight() + QPointF(-24, 24),
                      plate.bottomLeft() + QPointF(24, -24),
                      plate.bottomRight() + QPointF(-24, -24)}) {
        paintDome(p, s, 11, {QColor(220, 220, 216), QColor(96, 96, 94), QColor(20, 20, 20), 1.2});
        p.setPen(QPen(QColor(40, 40, 40), 3));
        p.drawLine(s + QPointF(-7, 3), s + QPointF(7, -3));
    }

    const QColor ivory(226, 220, 200);
    const QColor legend(28, 26, 24);
    const QFont digitFont = fonts.font(Face::SansBold, 60);
    const QFont functionFont = fonts.font(Face::CondensedBold, 27);
    for (const KeyColour& key : BoardLayout.keyColour) {
        const QPointF c = centreOf(key.extent);
        // Hand-fitted keys never sit perfectly square.
        p.save();
        p.translate(c);
        p.rotate(((key.key * 37) % 11 - 5) * 0.11);
        p.translate(-c);
        paintCap(p, c, ivory);
        const int value = key.key <= '9' ? key.key - '0' : key.key - 'A' + 10;
        const QString function = QLatin1String(Functions[value]);
        const QPointF face = c + QPointF(-3, -4);
        if (function.isEmpty()) {
            drawText(p, digitFont, QString(QLatin1Char(key.key)), face, legend);
        } else {
            drawText(p, digitFont, QString(QLatin1Char(key.key)), face + QPointF(0, -12),
                     legend);
            drawText(p, functionFont, function, face + QPointF(0, 34), shade(legend, 2.2));
        }
        p.restore();
    }
    const QPointF reset = centreOf(BoardLayout.resetKey.extent);
    paintCap(p, reset, QColor(176, 44, 36));
    drawText(p, fonts.font(Face::SansBold, 30), QStringLiteral("RESET"), reset + QPointF(-3, -4),
             QColor(246, 240, 226));
}

}  // namespace kobalux::artgen
