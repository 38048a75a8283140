// The power lamp and the toggle switch, lit and on, or dark and at standby. Everything here
// stays inside the power-off overlay's region so the overlay replaces it without a seam.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "paint_util.h"
#include "scene_parts.h"

namespace kobalux::artgen {

namespace {

const QPointF Lamp(405, 262);
const QPointF Switch(522, 262);

void paintLamp(QPainter& p, bool on) {
    if (on) {
        QRadialGradient glow(Lamp, 50);
        glow.setColorAt(0.0, QColor(255, 90, 40, 120));
        glow.setColorAt(0.6, QColor(255, 60, 30, 40));
        glow.setColorAt(1.0, QColor(255, 60, 30, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(Lamp, 50, 50);
    }
    softShadow(p, QRectF(Lamp.x() - 34, Lamp.y() - 34, 68, 68), 34, {4, 6}, 10, 0.55);
    // Chrome bezel.
    QLinearGradient chrome(Lamp + QPointF(-34, -34), Lamp + QPointF(34, 34));
    chrome.setColorAt(0.0, QColor(236, 236, 232));
    chrome.setColorAt(0.45, QColor(150, 150, 148));
    chrome.setColorAt(0.55, QColor(190, 190, 186));
    chrome.setColorAt(1.0, QColor(70, 70, 70));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(chrome);
    p.drawEllipse(Lamp, 34, 34);
    p.setBrush(QColor(46, 46, 46));
    p.setPen(Qt::NoPen);
    p.drawEllipse(Lamp, 26, 26);
    // Lens.
    QRadialGradient lens(Lamp + QPointF(-5, -6), 26);
    if (on) {
        lens.setColorAt(0.0, QColor(255, 236, 190));
        lens.setColorAt(0.35, QColor(255, 150, 70));
        lens.setColorAt(0.8, QColor(228, 52, 22));
        lens.setColorAt(1.0, QColor(160, 28, 14));
    } else {
        lens.setColorAt(0.0, QColor(128, 40, 30));
        lens.setColorAt(0.7, QColor(84, 20, 16));
        lens.setColorAt(1.0, QColor(52, 12, 10));
    }
    p.setBrush(lens);
    p.drawEllipse(Lamp, 23, 23);
    // Reflection of the light on the dome.
    p.setBrush(QColor(255, 255, 255, on ? 150 : 110));
    p.drawEllipse(QRectF(Lamp.x() - 14, Lamp.y() - 16, 12, 8));
}

void paintSwitch(QPainter& p, const ArtFonts& fonts, bool on) {
    // Mounting plate and knurled nut.
    const QRectF plate(Switch.x() - 40, Switch.y() - 44, 80, 88);
    paintStandingBox(p, plate, 6, 6, {QColor(214, 214, 210), QColor(104, 104, 102), QColor(50, 50, 50)});
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i) {
        const double a = (i * 60.0 + 30.0) * 3.14159265358979 / 180.0;
        hexagon << Switch + QPointF(24 * std::cos(a), 24 * std::sin(a));
    }
    QLinearGradient nut(Switch + QPointF(-24, -24), Switch + QPointF(24, 24));
    nut.setColorAt(0, QColor(240, 240, 236));
    nut.setColorAt(1, QColor(90, 90, 90));
    p.setBrush(nut);
    p.drawPolygon(hexagon);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(Switch, 12, 12);
    // The lever, seen from above: it leans toward ON (up) or toward OFF (down).
    const double dir = on ? -1.0 : 1.0;
    const QPointF tip = Switch + QPointF(0, dir * 30);
    QPainterPath lever;
    lever.moveTo(Switch + QPointF(-8, 0));
    lever.lineTo(tip + QPointF(-11, 0));
    lever.arcTo(QRectF(tip.x() - 11, tip.y() - 11, 22, 22), 180, dir < 0 ? -180 : 180);
    lever.lineTo(Switch + QPointF(8, 0));
    lever.closeSubpath();
    softShadowPath(p, lever, {3, 5}, 6, 0.5);
    QLinearGradient bat(tip + QPointF(-11, 0), tip + QPointF(11, 0));
    bat.setColorAt(0, QColor(250, 250, 248));
    bat.setColorAt(0.4, QColor(200, 200, 198));
    bat.setColorAt(1, QColor(96, 96, 96));
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(bat);
    p.drawPath(lever);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(tip + QPointF(-4, -3), 4, 3);

    const QFont small = fonts.font(Face::CondensedBold, 25);
    drawText(p, small, QStringLiteral("ON"), {Switch.x() + 52, 232}, silkColour(), HAlign::Left);
    drawText(p, small, QStringLiteral("OFF"), {Switch.x() + 52, 292}, silkColour(),
             HAlign::Left);
}

}  // namespace

void paintPower(QPainter& p, const ArtFonts& fonts, bool on) {
    drawText(p, fonts.font(Face::CondensedBold, 32), QStringLiteral("POWER"), {300, 262},
             silkColour());
    paintLamp(p, on);
    paintSwitch(p, fonts, on);
}

}  // namespace kobalux::artgen
