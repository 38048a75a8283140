// The printed-circuit panel under everything: base colour, blotchy texture, copper traces
// seen through the solder mask, silk-screen lettering, and the light falling over the board.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "paint_util.h"
#include "rng.h"
#include "presentation/board_layout.h"
#include "scene_parts.h"

namespace kobalux::artgen {

namespace {

constexpr double BoardW = BoardLayout.imageWidth;
constexpr double BoardH = BoardLayout.imageHeight;

QColor traceColour() { return QColor(58, 118, 82, 150); }

// n parallel traces following the same path, trace i shifted by i * step.
void traceBundle(QPainter& p, std::initializer_list<QPointF> points, int n, QPointF step) {
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < n; ++i) {
        QPainterPath path;
        bool first = true;
        for (const QPointF& pt : points) {
            const QPointF q = pt + step * i;
            if (first) path.moveTo(q); else path.lineTo(q);
            first = false;
        }
        // Copper under the mask stands a little proud: a shaded side, a lit side, the top.
        p.strokePath(path.translated(1.6, 1.6), QPen(QColor(0, 0, 0, 50), 6.0, Qt::SolidLine,
                                                     Qt::RoundCap, Qt::RoundJoin));
        p.strokePath(path.translated(-1.2, -1.2), QPen(QColor(255, 255, 255, 26), 6.0,
                                                       Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.strokePath(path, QPen(traceColour(), 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}

void via(QPainter& p, QPointF c) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 160, 120));
    p.drawEllipse(c, 7.0, 7.0);
    p.setBrush(QColor(20, 34, 26));
    p.drawEllipse(c, 3.2, 3.2);
}

}  // namespace

QColor silkColour() { return QColor(226, 228, 214, 235); }
QColor panelColour() { return QColor(36, 82, 60); }

void paintPanel(QPainter& p, const QImage& mottle) {
    p.fillRect(QRectF(0, 0, BoardW, BoardH), panelColour());
    // The solder mask is thinner (more yellow-green) toward one corner, as on a real panel.
    QLinearGradient cast(QPointF(0, 0), QPointF(BoardW, BoardH));
    cast.setColorAt(0.0, QColor(70, 110, 40, 40));
    cast.setColorAt(1.0, QColor(20, 60, 80, 40));
    p.fillRect(QRectF(0, 0, BoardW, BoardH), cast);
    p.drawImage(QRectF(0, 0, BoardW, BoardH), mottle);
    // The board's edge catches the light on the top and left, falls into shade bottom right.
    QLinearGradient top(0, 0, 0, 14);
    top.setColorAt(0, QColor(255, 255, 255, 40));
    top.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, BoardW, 14), top);
    QLinearGradient left(0, 0, 14, 0);
    left.setColorAt(0, QColor(255, 255, 255, 30));
    left.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, 14, BoardH), left);
    QLinearGradient bottom(0, BoardH - 18, 0, BoardH);
    bottom.setColorAt(0, QColor(0, 0, 0, 0));
    bottom.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(QRectF(0, BoardH - 18, BoardW, 18), bottom);
    QLinearGradient right(BoardW - 18, 0, BoardW, 0);
    right.setColorAt(0, QColor(0, 0, 0, 0));
    right.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(QRectF(BoardW - 18, 0, 18, BoardH), right);
}

void paintTraces(QPainter& p) {
    p.save();
    // Address and data buses from the processor to the memories.
    traceBundle(p, {{700, 930}, {700, 820}, {260, 820}, {260, 716}}, 8, {20, -10});
    traceBundle(p, {{1000, 930}, {1000, 790}, {760, 790}, {760, 716}}, 6, {20, -10});
    traceBundle(p, {{1128, 1000}, {1380, 1000}, {1380, 860}, {1640, 860}, {1640, 900}}, 8,
                {0, 14});
    traceBundle(p, {{1140, 1070}, {1560, 1070}, {1600, 1110}}, 4, {0, 14});
    // Display drivers down to the digits, keypad rows across to the keypad.
    traceBundle(p, {{1520, 540}, {1520, 600}}, 10, {86, 0});
    traceBundle(p, {{1960, 1000}, {2110, 1000}, {2110, 1120}}, 5, {0, 16});
    traceBundle(p, {{1800, 1110}, {1800, 1200}, {1760, 1240}, {150, 1240}}, 3, {-16, 16});
    // Power distribution from the regulator.
    p.setPen(QPen(traceColour(), 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{330, 420}, {640, 420}, {640, 560}, {1400, 560}, {2440, 560},
                              {2440, 1100}}));
    p.drawPolyline(QPolygonF({{80, 560}, {80, 1180}, {1790, 1180}}));
    for (QPointF c : {QPointF(640, 560), QPointF(1400, 560), QPointF(2440, 1100),
                      QPointF(80, 560), QPointF(1790, 1180), QPointF(1380, 860),
                      QPointF(760, 790), QPointF(260, 820)}) {
        via(p, c);
    }
    p.restore();
}

void paintSilkscreen(QPainter& p, const ArtFonts& fonts) {
    const QColor ink = silkColour();
    drawText(p, fonts.font(Face::SansBold, 92), QStringLiteral("MICROPROCESSOR TRAINER"),
             {1480, 250}, ink);
    drawText(p, fonts.font(Face::Sans, 36),
             QStringLiteral("6800 LEARNING SYSTEM  \u00B7  512 BYTES RAM  \u00B7  1K MONITOR"),
             {1480, 345}, shade(ink, 0.92));
    p.setPen(QPen(ink, 4));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(820, 300), QPointF(2140, 300));

    // Part outlines and their names.
    const QFont label = fonts.font(Face::CondensedBold, 30);
    auto outline = [&](QRectF r) {
        p.setPen(QPen(ink, 3.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    };
    outline(QRectF(156, 606, 414, 110));
    outline(QRectF(616, 600, 406, 120));
    outline(QRectF(642, 912, 506, 178));
    outline(QRectF(1592, 888, 362, 226));
    drawText(p, label, QStringLiteral("IC14"), {259, 584}, ink);
    drawText(p, label, QStringLiteral("IC15"), {467, 584}, ink);
    drawText(p, label, QStringLiteral("IC16"), {719, 584}, ink);
    drawText(p, label, QStringLiteral("IC17"), {918, 584}, ink);
    drawText(p, fonts.font(Face::Condensed, 27), QStringLiteral("STANDARD RAM"), {363, 738},
             shade(ink, 0.9));
    drawText(p, fonts.font(Face::Condensed, 27), QStringLiteral("OPTIONAL RAM"), {819, 738},
             shade(ink, 0.9));
    drawText(p, label, QStringLiteral("IC11  CPU"), {894, 1120}, ink);
    drawText(p, label, QStringLiteral("IC12  ROM"), {1700, 1142}, ink);

    // Digit names under the display.
    const QFont big = fonts.font(Face::SansBold, 40);
    const char* names = "HINZVC";
    for (int i = 0; i < 6; ++i) {
        const DigitOffset& o = BoardLayout.digitOffset[5 - i];
        drawText(p, big, QString(QLatin1Char(names[i])), {1500.0 + o.dx, 842}, ink);
    }
}

void paintLighting(QPainter& p, const QImage& grain) {
    // Dust that settled on the board since it was last wiped.
    Rng rng(0x44555354);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 420; ++i) {
        // One draw per statement: the order of arguments is unspecified in C++.
        const double x = rng.range(0, BoardW);
        const double y = rng.range(0, BoardH);
        const double r = rng.range(0.6, 2.2);
        const int alpha = static_cast<int>(rng.range(30, 90));
        const double squash = rng.range(0.6, 1.0);
        p.setBrush(QColor(230, 226, 214, alpha));
        p.drawEllipse(QPointF(x, y), r, r * squash);
    }
    // The glossy solder mask mirrors a broad, soft window light.
    QRadialGradient sheen(QPointF(700, 520), 1500);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 22));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, BoardW, BoardH), sheen);
    // Soft light from the upper left, falling off toward the lower right corner.
    QRadialGradient light(QPointF(-200, -300), 4300);
    light.setColorAt(0.0, QColor(255, 250, 235, 56));
    light.setColorAt(0.3, QColor(255, 250, 235, 14));
    light.setColorAt(0.55, QColor(0, 0, 0, 0));
    light.setColorAt(1.0, QColor(0, 0, 0, 96));
    p.fillRect(QRectF(0, 0, BoardW, BoardH), light);
    // Lens vignetting toward the corners.
    QRadialGradient vignette(QPointF(BoardW / 2, BoardH / 2), 1900);
    vignette.setColorAt(0.0, QColor(0, 0, 0, 0));
    vignette.setColorAt(0.75, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 45));
    p.fillRect(QRectF(0, 0, BoardW, BoardH), vignette);
    // The camera's rendering: shadows never quite black, a slightly warm white balance.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.fillRect(QRectF(0, 0, BoardW, BoardH), QColor(13, 13, 15));
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(QRectF(0, 0, BoardW, BoardH), QColor(255, 249, 238));
    p.restore();
    p.fillRect(QRectF(0, 0, BoardW, BoardH), QBrush(grain));
}

}  // namespace kobalux::artgen
