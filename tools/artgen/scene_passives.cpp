// The smaller parts: the regulator on its heat sink, capacitors, resistors, the crystal and
// the board's corner screws.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "paint_util.h"
#include "scene_parts.h"

namespace kobalux::artgen {

namespace {

void paintHeatsink(QPainter& p, const ArtFonts& fonts) {
    const QRectF sink(90, 352, 230, 140);
    paintStandingBox(p, sink, 2, 14, {QColor(206, 208, 210), QColor(120, 122, 126), QColor(70, 70, 72)});
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        const double x = sink.left() + 12 + i * 24;
        QLinearGradient fin(x, 0, x + 12, 0);
        fin.setColorAt(0, QColor(236, 238, 240));
        fin.setColorAt(1, QColor(96, 98, 102));
        p.setBrush(fin);
        p.drawRect(QRectF(x, sink.top() + 6, 12, sink.height() - 12));
    }
    // The regulator bolted to it.
    const QRectF reg(150, 386, 110, 74);
    softShadow(p, reg, 3, {4, 6}, 8, 0.6);
    p.setBrush(QColor(30, 30, 32));
    p.drawRect(reg);
    p.setBrush(QColor(170, 170, 174));
    p.drawEllipse(QPointF(205, 402), 9, 9);
    drawText(p, fonts.font(Face::SansBold, 24), QStringLiteral("7805"), {205, 440},
             QColor(206, 204, 196));
    drawText(p, fonts.font(Face::CondensedBold, 26), QStringLiteral("+5V REGULATOR"),
             {205, 520}, silkColour());
}

void paintElectrolytic(QPainter& p, const ArtFonts& fonts, QPointF c, double r,
                       const QString& name) {
    softShadow(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), r, {8, 12}, 18, 0.6);
    QLinearGradient sleeve(c + QPointF(-r, -r), c + QPointF(r, r));
    sleeve.setColorAt(0, QColor(60, 80, 150));
    sleeve.setColorAt(1, QColor(16, 24, 60));
    p.setPen(QPen(QColor(10, 14, 30), 1.5));
    p.setBrush(sleeve);
    p.drawEllipse(c, r, r);
    QRadialGradient top(c + QPointF(-r * 0.3, -r * 0.35), r);
    top.setColorAt(0, QColor(236, 238, 240));
    top.setColorAt(1, QColor(130, 132, 138));
    p.setPen(Qt::NoPen);
    p.setBrush(top);
    p.drawEllipse(c, r * 0.82, r * 0.82);
    p.setPen(QPen(QColor(90, 92, 98), 3));
    p.drawLine(c + QPointF(-r * 0.5, 0), c + QPointF(r * 0.5, 0));
    p.drawLine(c + QPointF(0, -r * 0.5), c + QPointF(0, r * 0.5));
    drawText(p, fonts.font(Face::CondensedBold, 26), name, c + QPointF(0, r + 26), silkColour());
}

void paintResistor(QPainter& p, QPointF c, std::initializer_list<QColor> bands) {
    p.setPen(QPen(QColor(190, 188, 180), 3.5));
    p.drawLine(c + QPointF(-62, 0), c + QPointF(62, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(176, 176, 150));
    p.drawEllipse(c + QPointF(-62, 0), 8, 8);
    p.drawEllipse(c + QPointF(62, 0), 8, 8);
    const QRectF body(c.x() - 38, c.y() - 10, 76, 20);
    softShadow(p, body, 9, {4, 6}, 8, 0.5);
    QLinearGradient tan(body.topLeft(), body.bottomLeft());
    tan.setColorAt(0, QColor(236, 212, 160));
    tan.setColorAt(1, QColor(160, 130, 84));
    p.setBrush(tan);
    p.drawRoundedRect(body, 9, 9);
    double x = body.left() + 14;
    for (const QColor& b : bands) {
        p.setBrush(b);
        p.drawRect(QRectF(x, body.top() + 1, 7, body.height() - 2));
        x += 13;
    }
}

void paintCeramic(QPainter& p, QPointF c) {
    softShadow(p, QRectF(c.x() - 15, c.y() - 15, 30, 30), 15, {4, 6}, 6, 0.5);
    paintDome(p, c, 15, {QColor(236, 160, 80), QColor(160, 84, 30), QColor(110, 60, 20), 1});
}

void paintCrystal(QPainter& p, const ArtFonts& fonts, QPointF c) {
    const QRectF can(c.x() - 56, c.y() - 22, 112, 44);
    softShadow(p, can, 20, {5, 8}, 10, 0.55);
    QLinearGradient g(can.topLeft(), can.bottomLeft());
    g.setColorAt(0, QColor(244, 244, 242));
    g.setColorAt(0.5, QColor(170, 170, 168));
    g.setColorAt(1, QColor(110, 110, 108));
    p.setPen(QPen(QColor(80, 80, 80), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(can, 20, 20);
    drawText(p, fonts.font(Face::SansBold, 24), QStringLiteral("4.000"), c, QColor(60, 60, 60));
    drawText(p, fonts.font(Face::CondensedBold, 26), QStringLiteral("Y1"), c + QPointF(0, 50),
             silkColour());
}

void paintScrew(QPainter& p, QPointF c) {
    softShadow(p, QRectF(c.x() - 22, c.y() - 22, 44, 44), 22, {4, 6}, 8, 0.55);
    paintDome(p, c, 21, {QColor(236, 236, 232), QColor(110, 110, 108), QColor(60, 60, 60)});
    p.setPen(QPen(QColor(50, 50, 50), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-12, -4), c + QPointF(12, 4));
    p.drawLine(c + QPointF(-4, 12), c + QPointF(4, -12));
}

}  // namespace

void paintPassives(QPainter& p, const ArtFonts& fonts) {
    paintHeatsink(p, fonts);
    paintElectrolytic(p, fonts, {440, 455}, 52, QStringLiteral("C1"));
    paintElectrolytic(p, fonts, {590, 450}, 40, QStringLiteral("C2"));
    // Segment resistors between the memories and the display.
    const QColor brown(110, 60, 30), black(20, 20, 20), red(190, 40, 30), gold(200, 160, 60);
    for (int i = 0; i < 7; ++i) {
        paintResistor(p, {1220, 628.0 + i * 24}, {brown, black, brown, gold});
    }
    drawText(p, fonts.font(Face::CondensedBold, 26), QStringLiteral("R1-R7"), {1220, 818},
             silkColour());
    paintResistor(p, {1280, 1180}, {red, red, red, gold});
    paintResistor(p, {2240, 1080}, {brown, black, red, gold});
    for (QPointF c : {QPointF(940, 540), QPointF(1160, 470), QPointF(420, 900), QPointF(1160, 860),
                      QPointF(1420, 1080), QPointF(2030, 1060), QPointF(640, 560)}) {
        paintCeramic(p, c);
    }
    paintCrystal(p, fonts, {520, 1000});
    for (QPointF c : {QPointF(56, 56), QPointF(2444, 56), QPointF(56, 2261),
                      QPointF(2444, 2261)}) {
        paintScrew(p, c);
    }
}

}  // namespace kobalux::artgen
