// The experimenter's corner at the lower left: connector strips, a solderless breadboard,
// output LEDs, data switches and the supply terminals.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "paint_util.h"
#include "scene_parts.h"

namespace kobalux::artgen {

namespace {

constexpr double kPitch = 20.0;
constexpr double kLeft = 140.0;
constexpr double kRight = 1700.0;

void paintHeader(QPainter& p, const ArtFonts& fonts, double y, const QString& title) {
    const QRectF strip(kLeft, y, kRight - kLeft, 40);
    softShadow(p, strip, 3, {4, 6}, 10, 0.6);
    QLinearGradient g(strip.topLeft(), strip.bottomLeft());
    g.setColorAt(0, QColor(52, 52, 54));
    g.setColorAt(1, QColor(20, 20, 22));
    p.setPen(QPen(QColor(10, 10, 10), 1.5));
    p.setBrush(g);
    p.drawRect(strip);
    p.setPen(Qt::NoPen);
    for (double x = kLeft + 10; x < kRight - 5; x += kPitch) {
        p.setBrush(QColor(6, 6, 6));
        p.drawRect(QRectF(x - 4.5, y + 15.5, 9, 9));
        p.setBrush(QColor(150, 140, 100));
        p.drawRect(QRectF(x - 2, y + 19, 4, 2));
    }
    drawText(p, fonts.font(Face::CondensedBold, 26), title, {kLeft, y - 22}, silkColour(),
             HAlign::Left);
}

void paintBreadboard(QPainter& p, double top) {
    const QRectF body(kLeft - 10, top, kRight - kLeft + 20, 420);
    softShadow(p, body, 8, {8, 12}, 24, 0.65);
    QLinearGradient plastic(body.topLeft(), body.bottomRight());
    plastic.setColorAt(0, QColor(240, 238, 230));
    plastic.setColorAt(1, QColor(206, 204, 194));
    p.setPen(QPen(QColor(150, 148, 140), 2));
    p.setBrush(plastic);
    p.drawRoundedRect(body, 8, 8);
    p.setPen(Qt::NoPen);
    // Supply rails: a red and a blue line along each pair of rows.
    auto rail = [&](double y, QColor colour) {
        p.setBrush(colour);
        p.drawRect(QRectF(kLeft + 10, y, kRight - kLeft - 20, 4));
    };
    const double railTop = top + 28;
    const double stripTop = top + 110;
    const double channel = stripTop + 5 * kPitch + 6;
    const double stripBottom = channel + 38;
    const double railBottom = stripBottom + 5 * kPitch + 30;
    rail(railTop - 14, QColor(200, 40, 36));
    rail(railTop + 2 * kPitch + 2, QColor(40, 70, 190));
    rail(railBottom - 14, QColor(200, 40, 36));
    rail(railBottom + 2 * kPitch + 2, QColor(40, 70, 190));
    // The centre channel that a chip straddles.
    QLinearGradient groove(0, channel, 0, channel + 26);
    groove.setColorAt(0, QColor(160, 158, 150));
    groove.setColorAt(1, QColor(226, 224, 216));
    p.setBrush(groove);
    p.drawRect(QRectF(kLeft, channel, kRight - kLeft, 26));

    auto hole = [&](double x, double y) {
        p.setBrush(QColor(70, 68, 64));
        p.drawRect(QRectF(x - 4.5, y - 4.5, 9, 9));
        p.setBrush(QColor(24, 24, 24));
        p.drawRect(QRectF(x - 3, y - 3, 7, 7));
    };
    const int columns = static_cast<int>((kRight - kLeft) / kPitch) - 1;
    for (int col = 0; col < columns; ++col) {
        const double x = kLeft + 20 + col * kPitch;
        for (int r = 0; r < 5; ++r) {
            hole(x, stripTop + 10 + r * kPitch);
            hole(x, stripBottom + 10 + r * kPitch);
        }
        if (col % 6 != 5) {
            for (int r = 0; r < 2; ++r) {
                hole(x, railTop + 10 + r * kPitch);
                hole(x, railBottom + 10 + r * kPitch);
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
    softShadow(p, body, 4, {5, 8}, 12, 0.6);
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, QColor(64, 96, 170));
    g.setColorAt(1, QColor(30, 50, 110));
    p.setPen(QPen(QColor(20, 30, 70), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(body, 4, 4);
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
    drawText(p, fonts.font(Face::CondensedBold, 20), QStringLiteral("ON"),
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

}  // namespace

void paintBench(QPainter& p, const ArtFonts& fonts) {
    paintHeader(p, fonts, 1280, QStringLiteral("BUS: A0-A15  D0-D7  R/W  VMA  \u03A62  RESET"));
    paintBreadboard(p, 1340);
    paintHeader(p, fonts, 1830, QStringLiteral("I/O: +5V  GND  LED 0-7  SWITCH 0-7"));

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
}

}  // namespace kobalux::artgen
