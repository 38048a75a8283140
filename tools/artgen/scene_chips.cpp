// Dual-in-line chips and their sockets, and where each chip of the board sits.
#include <QLinearGradient>
#include <QPainter>

#include "paint_util.h"
#include "scene_parts.h"

namespace kobalux::artgen {

namespace {

constexpr double Pitch = 20.0;  // 0.1 inch in board pixels

double rowOffset(bool wide) { return wide ? 60.0 : 30.0; }
double bodyHalfWidth(bool wide) { return wide ? 55.0 : 25.0; }
double bodyLength(int pins) { return pins / 2 * Pitch + 6.0; }
double socketLength(int pins) { return pins / 2 * Pitch + 22.0; }
double socketHalfWidth(bool wide) { return wide ? 76.0 : 44.0; }

double pinX(QPointF centre, int pins, int i) {
    return centre.x() + (i - (pins / 2 - 1) / 2.0) * Pitch;
}

}  // namespace

void paintSocket(QPainter& p, QPointF c, int pins, bool wide) {
    const double len = socketLength(pins);
    const double hw = socketHalfWidth(wide);
    const QRectF body(c.x() - len / 2, c.y() - hw, len, 2 * hw);
    paintStandingBox(p, body, 5, 7, {QColor(58, 56, 54), QColor(26, 25, 25), QColor(16, 16, 16), 2});
    // Open centre between the contact rows, with a cross rib.
    const double inner = rowOffset(wide) - 14;
    const QRectF slot(body.left() + 14, c.y() - inner, len - 28, 2 * inner);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 16, 15));
    p.drawRect(slot);
    p.setBrush(QColor(44, 43, 42));
    p.drawRect(QRectF(c.x() - 5, slot.top(), 10, slot.height()));
    p.setBrush(QColor(34, 74, 54));
    p.drawRect(slot.adjusted(6, 5, -(slot.width() / 2 + 11), -5));
    p.drawRect(slot.adjusted(slot.width() / 2 + 11, 5, -6, -5));
    // Contacts: a square hole with a tinned spring inside.
    for (int i = 0; i < pins / 2; ++i) {
        const double x = pinX(c, pins, i);
        for (double y : {c.y() - rowOffset(wide), c.y() + rowOffset(wide)}) {
            p.setBrush(QColor(70, 68, 64));
            p.drawRect(QRectF(x - 7, y - 7, 14, 14));
            p.setBrush(QColor(8, 8, 8));
            p.drawRect(QRectF(x - 5, y - 5, 10, 10));
            p.setBrush(QColor(176, 170, 150));
            p.drawRect(QRectF(x - 3.5, y - 1.5, 7, 3));
        }
    }
    // Pin-1 mark moulded into the end.
    p.setBrush(QColor(70, 68, 66));
    p.drawEllipse(QPointF(body.left() + 7, c.y()), 3.5, 8);
}

void paintDip(QPainter& p, const ArtFonts& fonts, const DipSpec& chip) {
    const QPointF c = chip.centre;
    const double len = bodyLength(chip.pins);
    const double hw = bodyHalfWidth(chip.wide);
    const double row = rowOffset(chip.wide);
    const QRectF body(c.x() - len / 2, c.y() - hw, len, 2 * hw);

    softShadow(p, body.adjusted(0, -4, 0, 4), 4, QPointF(6, 9) * chip.lift, 16 * chip.lift, 0.6);
    // Legs: a wide shoulder at the body, a narrow tip going down into the socket.
    for (int i = 0; i < chip.pins / 2; ++i) {
        const double x = pinX(c, chip.pins, i);
        for (int side : {-1, 1}) {
            const double y0 = c.y() + side * (hw - 1);
            const double y1 = c.y() + side * (row - 2);
            const double y2 = c.y() + side * (row + 5);
            QLinearGradient g(x - 6, 0, x + 6, 0);
            g.setColorAt(0, QColor(232, 230, 222));
            g.setColorAt(0.5, QColor(186, 184, 176));
            g.setColorAt(1, QColor(120, 118, 112));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRect(QRectF(x - 6, std::min(y0, y1), 12, std::abs(y1 - y0)));
            p.drawRect(QRectF(x - 3, std::min(y1, y2), 6, std::abs(y2 - y1)));
        }
    }
    // Moulded body with bevelled edges catching the light from the upper left.
    QLinearGradient edge(body.topLeft(), body.bottomRight());
    edge.setColorAt(0, QColor(74, 74, 76));
    edge.setColorAt(0.5, QColor(34, 34, 36));
    edge.setColorAt(1, QColor(12, 12, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawRoundedRect(body, 4, 4);
    const QRectF top = body.adjusted(5, 5, -5, -5);
    QLinearGradient face(top.topLeft(), top.bottomLeft());
    face.setColorAt(0, QColor(40, 40, 42));
    face.setColorAt(1, QColor(26, 26, 28));
    p.setBrush(face);
    p.drawRoundedRect(top, 3, 3);
    QLinearGradient sheen(top.topLeft(), top.topLeft() + QPointF(top.height() * 0.8, top.height()));
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 14));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawRoundedRect(top, 3, 3);
    // Notch and pin-1 dimple.
    p.setBrush(QColor(14, 14, 15));
    p.drawPie(QRectF(body.left() - 10, c.y() - 10, 20, 20), -90 * 16, 180 * 16);
    p.setBrush(QColor(20, 20, 21));
    p.drawEllipse(QPointF(body.left() + 18, c.y() + hw - 16), 5, 5);

    const QColor ink(206, 204, 196);
    const int size = chip.wide ? (chip.marking.size() > 8 ? 26 : 30) : 24;
    if (chip.detail.isEmpty()) {
        drawText(p, fonts.font(Face::SansBold, size), chip.marking, {c.x() + 6, c.y()}, ink);
    } else {
        const double gap = chip.wide ? 20 : 12;
        drawText(p, fonts.font(Face::SansBold, size), chip.marking, {c.x() + 6, c.y() - gap},
                 ink);
        drawText(p, fonts.font(Face::Sans, 24), chip.detail, {c.x() + 6, c.y() + gap},
                 shade(ink, 0.9));
    }
}

void paintChips(QPainter& p, const ArtFonts& fonts, bool ramFitted) {
    struct Placed {
        DipSpec chip;
        bool socketOnly;
    };
    const DipSpec ram1{{259, 660.5}, 18, false, QStringLiteral("2111"), {}};
    const DipSpec ram2{{467, 660.5}, 18, false, QStringLiteral("2111"), {}};
    // The fitted chips' shadows stay inside the chips overlay's region.
    const DipSpec opt1{{719, 659.5}, 18, false, QStringLiteral("2111"), {}, 0.15};
    const DipSpec opt2{{918, 659.5}, 18, false, QStringLiteral("2111"), {}, 0.15};
    const DipSpec cpu{{894, 1000.5}, 40, true, QStringLiteral("MC6800P"), QStringLiteral("7714")};
    const DipSpec rom{{1772, 1001}, 24, true, QStringLiteral("MONITOR ROM"),
                      QStringLiteral("FC00-FFFF")};
    const Placed chips[] = {
        {ram1, false},
        {ram2, false},
        {opt1, !ramFitted},
        {opt2, !ramFitted},
        {cpu, false},
        {rom, false},
        {{{300, 900}, 14, false, QStringLiteral("74LS04"), {}}, false},
        {{{1280, 960}, 16, false, QStringLiteral("74LS138"), {}}, false},
        {{{1280, 1080}, 16, false, QStringLiteral("74LS42"), {}}, false},
        {{{2180, 960}, 16, false, QStringLiteral("74LS259"), {}}, false},
        {{{800, 470}, 14, false, QStringLiteral("74LS00"), {}}, false},
        {{{1040, 470}, 14, false, QStringLiteral("74LS10"), {}}, false},
    };
    for (const Placed& placed : chips) paintSocket(p, placed.chip.centre, placed.chip.pins,
                                                   placed.chip.wide);
    for (const Placed& placed : chips) {
        if (!placed.socketOnly) paintDip(p, fonts, placed.chip);
    }
    const QFont label = fonts.font(Face::CondensedBold, 26);
    drawText(p, label, QStringLiteral("IC10"), {300, 956}, silkColour());
    drawText(p, label, QStringLiteral("IC5"), {1280, 906}, silkColour());
    drawText(p, label, QStringLiteral("IC6"), {1280, 1136}, silkColour());
    drawText(p, label, QStringLiteral("IC13"), {2180, 906}, silkColour());
    drawText(p, label, QStringLiteral("IC1"), {800, 526}, silkColour());
    drawText(p, label, QStringLiteral("IC2"), {1040, 526}, silkColour());
}

}  // namespace kobalux::artgen
