// The experimenter's corner at the lower left: connector strips, a solderless breadboard,
// output LEDs, data switches and the supply terminals.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "paint_util.h"
#include "scene_parts.h"

namespace kobalux::artgen {

namespace {

constexpr double Pitch = 20.0;
constexpr double Left = 140.0;
constexpr double Right = 1700.0;

void paintHeader(QPainter& p, const ArtFonts& fonts, double y, const QString& title) {
    const QRectF strip(Left, y, Right - Left, 40);
    softShadow(p, strip, 3, {4, 6}, 10, 0.6);
    QLinearGradient g(strip.topLeft(), strip.bottomLeft());
    g.setColorAt(0, QColor(52, 52, 54));
    g.setColorAt(1, QColor(20, 20, 22));
    p.setPen(QPen(QColor(10, 10, 10), 1.5));
    p.setBrush(g);
    p.drawRect(strip);
    p.setPen(Qt::NoPen);
    for (double x = Left + 10; x < Right - 5; x += Pitch) {
        p.setBrush(QColor(6, 6, 6));
        p.drawRect(QRectF(x - 4.5, y + 15.5, 9, 9));
        p.setBrush(QColor(150, 140, 100));
        p.drawRect(QRectF(x - 2, y + 19, 4, 2));
    }
    drawText(p, fonts.font(Face::CondensedBold, 26), title, {Left, y - 22}, silkColour(),
             HAlign::Left);
}

void paintBreadboard(QPainter& p, double top) {
    const QRectF body(Left - 10, top, Right - Left + 20, 420);
    paintStandingBox(p, body, 8, 12,
                     {QColor(240, 238, 230), QColor(206, 204, 194), QColor(150, 148, 140), 2});
    p.setPen(Qt::NoPen);
    // Supply rails: a red and a blue line along each pair of rows.
    auto rail = [&](double y, QColor colour) {
        p.setBrush(colour);
        p.drawRect(QRectF(Left + 10, y, Right - Left - 20, 4));
    };
    const double railTop = top + 28;
    const double stripTop = top + 110;
    const double channel = stripTop + 5 * Pitch + 6;
    const double stripBottom = channel + 38;
    const double railBottom = stripBottom + 5 * Pitch + 30;
    rail(railTop - 14, QColor(200, 40, 36));
    rail(railTop + 2 * Pitch + 2, QColor(40, 70, 190));
    rail(railBottom - 14, QColor(200, 40, 36));
    rail(railBottom + 2 * Pitch + 2, QColor(40, 70, 190));
    // The centre channel that a chip straddles.
    QLinearGradient groove(0, channel, 0, channel + 26);
    groove.setColorAt(0, QColor(160, 158, 150));
    groove.setColorAt(1, QColor(226, 224, 216));
    p.setBrush(groove);
    p.drawRect(QRectF(Left, channel, Right - Left, 26));

    auto hole = [&](double x, double y) {
        p.setBrush(QColor(70, 68, 64));
        p.drawRect(QRectF(x - 4.5, y - 4.5, 9, 9));
        p.setBrush(QColor(24, 24, 24));
        p.drawRect(QRectF(x - 3, y - 3, 7, 7));
    };
    const int columns = static_cast<int>((Right - Left) / Pitch) - 1;
    for (int col = 0; col < columns; ++col) {
        const double x = Left + 20 + col * Pitch;
        for (int r = 0; r < 5; ++r) {
            hole(x, stripTop + 10 + r * Pitch);
            hole(x, stripBottom + 10 + r * Pitch);
        }
        if (col % 6 != 5) {
            for (int r = 0; r < 2; ++r) {
                hole(x, railTop + 10 + r * Pitch);
                hole(x, railBottom + 10 + r * Pitch);
            }
        }
    }
}

void paintLed(QPainter& p, QPointF c, bool lit) {
    softShadow(p, QRectF(c.x() - 17, c.y() - 17, 34, 34), 17, {4, 6}, 8, 0.5);
    QRadialGradient dome(c + QPointF(-5, -6), 18);
    if (lit) {
        dome.setColorAt(0, QColor(255, 200, 170));
        dome.setColorAt(1, QColor(220, 30, 20));
    } else {
        dome.setColorAt(0, QColor(170, 50, 44));
        dome.setColorAt(1, QColor(92, 14, 12));
    }
    p.setPen(QPen(QColor(60, 10, 8), 1.5));
    p.setBrush(dome);
    p.drawEllipse(c, 16, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(c.x() - 9, c.y() - 10, 8, 6));
}

void paintSwitchBank(QPainter& p, const ArtFonts& fonts, QPointF origin) {
    const QRectF body(origin.x(), origin.y(), 8 * 40 + 20, 96);
    paintStandingBox(p, body, 4, 8, {QColor(64, 96, 170), QColor(30, 50, 110), QColor(20, 30, 70)});
    const unsigned pattern = 0b10110010;
    for (int i = 0; i < 8; ++i) {
        const double x = body.left() + 20 + i * 40;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(18, 24, 44));
        p.drawRect(QRectF(x - 1, body.top() + 28, 22, 56));
        const bool up = (pattern >> (7 - i)) & 1;
        const QRectF knob(x + 1, body.top() + (up ? 30 : 56), 18, 26);
        p.setBrush(QColor(240, 240, 236));
        p.drawRect(knob);
        p.setBrush(QColor(190, 190, 186));
        p.drawRect(knob.adjusted(0, 18, 0, 0));
    }
    drawText(p, fonts.font(Face::CondensedBold, 24), QStringLiteral("ON"),
             {body.left() + 8, body.top() + 14}, QColor(240, 240, 236), HAlign::Left);
}

void bindingPost(QPainter& p, const ArtFonts& fonts, QPointF c, QColor colour,
                 const QString& name) {
    softShadow(p, QRectF(c.x() - 40, c.y() - 40, 80, 80), 40, {8, 12}, 16, 0.6);
    QLinearGradient ring(c + QPointF(-40, -40), c + QPointF(40, 40));
    ring.setColorAt(0, shade(colour, 1.35));
    ring.setColorAt(1, shade(colour, 0.45));
    p.setPen(QPen(shade(colour, 0.3), 1.5));
    p.setBrush(ring);
    p.drawEllipse(c, 38, 38);
    QRadialGradient cap(c + QPointF(-8, -10), 30);
    cap.setColorAt(0, shade(colour, 1.25));
    cap.setColorAt(1, shade(colour, 0.8));
    p.setBrush(cap);
    p.drawEllipse(c, 28, 28);
    QLinearGradient brass(c + QPointF(-10, -10), c + QPointF(10, 10));
    brass.setColorAt(0, QColor(250, 230, 160));
    brass.setColorAt(1, QColor(140, 110, 50));
    p.setBrush(brass);
    p.drawEllipse(c, 10, 10);
    p.setBrush(QColor(40, 30, 10));
    p.drawEllipse(c, 4, 4);
    drawText(p, fonts.font(Face::CondensedBold, 30), name, c + QPointF(0, 66), silkColour());
}

// A hook-up wire from a to b, looping up off the board, its stripped ends in two holes.
void paintJumper(QPainter& p, QPointF a, QPointF b, QColor colour, double bulge) {
    const QPointF mid = (a + b) / 2;
    const QPointF d = b - a;
    const QPointF normal(-d.y(), d.x());
    const QPointF c = mid + normal * (bulge / std::max(1.0, std::hypot(d.x(), d.y())));
    QPainterPath wire;
    wire.moveTo(a);
    wire.quadTo(c, b);
    softShadowLine(p, wire, 6, {9, 13}, 14, 0.45);
    p.strokePath(wire, QPen(QColor(170, 168, 160), 5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath insulated;
    insulated.moveTo(a + (c - a) * 0.06);
    insulated.quadTo(c, b + (c - b) * 0.06);
    p.strokePath(insulated, QPen(shade(colour, 0.55), 12, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(insulated, QPen(colour, 9, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(insulated.translated(-1.8, -2.2),
                 QPen(withAlpha(shade(colour, 1.7), 0.7), 2.6, Qt::SolidLine, Qt::RoundCap));
}

// Somebody's experiment: a timer chip across the channel, an LED and its resistor, wires.
void paintExperiment(QPainter& p, const ArtFonts& fonts) {
    paintDip(p, fonts, {{590, 1572}, 8, false, QStringLiteral("555"), {}, 0.5});
    paintJumper(p, {200, 1378}, {530, 1540}, QColor(206, 40, 32), 60);
    paintJumper(p, {240, 1754}, {650, 1604}, QColor(30, 60, 170), -50);
    paintJumper(p, {450, 1300}, {710, 1460}, QColor(226, 190, 40), 40);
    paintJumper(p, {1030, 1300}, {900, 1480}, QColor(40, 150, 70), -30);
    paintJumper(p, {650, 1540}, {980, 1620}, QColor(230, 120, 30), 40);
    paintJumper(p, {1180, 1684}, {1240, 1754}, QColor(30, 30, 30), 14);
    // The LED standing in the breadboard, its resistor bridging the channel.
    softShadow(p, QRectF(1120 - 17, 1500 - 17, 34, 34), 17, {8, 12}, 14, 0.5);
    QRadialGradient dome(QPointF(1114, 1493), 18);
    dome.setColorAt(0, QColor(255, 170, 140));
    dome.setColorAt(1, QColor(200, 24, 18));
    p.setPen(QPen(QColor(90, 12, 10), 1.5));
    p.setBrush(dome);
    p.drawEllipse(QPointF(1120, 1500), 16, 16);
    p.setPen(QPen(QColor(180, 178, 170), 3.5));
    p.drawLine(QPointF(1180, 1540), QPointF(1180, 1604));
    const QRectF body(1168, 1548, 24, 48);
    softShadow(p, body, 10, {5, 8}, 8, 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 188, 140));
    p.drawRoundedRect(body, 10, 10);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 2 ? QColor(150, 40, 30) : QColor(120, 70, 30));
        p.drawRect(QRectF(body.left() + 1, body.top() + 9 + i * 10, 22, 5));
    }
}

}  // namespace

void paintBench(QPainter& p, const ArtFonts& fonts) {
    paintHeader(p, fonts, 1280, QStringLiteral("BUS: A0-A15  D0-D7  R/W  VMA  \u03A62  RESET"));
    paintBreadboard(p, 1340);
    paintHeader(p, fonts, 1830, QStringLiteral("I/O: +5V  GND  LED 0-7  SWITCH 0-7"));
    paintExperiment(p, fonts);

    const unsigned lit = 0b00101101;
    for (int i = 0; i < 8; ++i) {
        const QPointF c(200 + i * 76, 1960);
        paintLed(p, c, (lit >> (7 - i)) & 1);
        drawText(p, fonts.font(Face::CondensedBold, 24), QString::number(7 - i), c + QPointF(0, 40),
                 silkColour());
    }
    drawText(p, fonts.font(Face::CondensedBold, 26), QStringLiteral("OUTPUT LEDS"), {466, 2040},
             silkColour());
    paintSwitchBank(p, fonts, {900, 1900});
    drawText(p, fonts.font(Face::CondensedBold, 26), QStringLiteral("DATA SWITCHES"), {1070, 2040},
             silkColour());

    bindingPost(p, fonts, {1420, 1944}, QColor(190, 36, 30), QStringLiteral("+5V"));
    bindingPost(p, fonts, {1580, 1944}, QColor(40, 40, 42), QStringLiteral("GND"));

    // The inspection sticker and the board's part number.
    const QRectF sticker(1230, 2150, 300, 86);
    paintStandingBox(p, sticker, 3, 2, {QColor(246, 244, 236), QColor(222, 220, 210),
                                        QColor(180, 178, 170), 1});
    drawText(p, fonts.font(Face::CondensedBold, 24), QStringLiteral("SERIAL No. 04172"),
             sticker.center() + QPointF(0, -16), QColor(40, 40, 44));
    drawText(p, fonts.font(Face::Condensed, 24), QStringLiteral("TESTED  QC 3"),
             sticker.center() + QPointF(0, 18), QColor(60, 60, 64));
    drawText(p, fonts.font(Face::CondensedBold, 28),
             QStringLiteral("ASSY 6800-1  REV C   ·   EXPERIMENTER BOARD"), {140, 2194},
             silkColour(), HAlign::Left);
}

}  // namespace kobalux::artgen
