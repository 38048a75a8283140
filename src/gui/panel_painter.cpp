#include "gui/panel_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "gui/panel_fonts.h"
#include "gui/renderer.h"

namespace kobalux {
namespace {

QColor qColour(const Colour& c) {
    return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha);
}

QRectF qRect(const PanelBox& b) {
    return QRectF(QPointF(b.left, b.top), QPointF(b.right, b.bottom));
}

// The four faces of one panel at its font size, with their ascents.
class PanelFaces {
public:
    PanelFaces(const PanelFonts& fonts, float size, const QPaintDevice& device) {
        for (int i = 0; i < 4; ++i) {
            faces_[i] = panelFont(fonts, (i & 2) != 0, (i & 1) != 0, size, device);
            ascents_[i] = QFontMetricsF(faces_[i], &device).ascent();
        }
    }
    int index(PanelFont font, bool bold) const {
        return (font == PanelFont::FixedPitch ? 2 : 0) + (bold ? 1 : 0);
    }
    const QFont& face(int i) const { return faces_[i]; }
    qreal ascent(int i) const { return ascents_[i]; }

private:
    QFont faces_[4];
    qreal ascents_[4] = {};
};

// Text with leading alignment at the top of its box.
void drawText(QPainter& p, const PanelFaces& faces, const PanelText& text) {
    if (text.text.empty()) return;
    const int i = faces.index(text.font, text.bold);
    p.setFont(faces.face(i));
    p.setPen(qColour(text.colour));
    p.drawText(QPointF(text.box.left, text.box.top + faces.ascent(i)),
               QString::fromStdU16String(text.text));
}

void strokeBox(QPainter& p, const PanelBox& box, const Colour& colour, float width) {
    p.setPen(QPen(qColour(colour), width));
    p.setBrush(Qt::NoBrush);
    p.drawRect(qRect(box));
}

// The information picture scaled (area-averaged) close to the size it is drawn at, kept until
// that size changes.
const QImage& scaledPicture(Renderer& r, InfoPicture picture, const QRectF& target, qreal ratio) {
    const auto i = static_cast<std::size_t>(picture);
    const QSize size(std::max(1, static_cast<int>(std::ceil(target.width() * ratio))),
                     std::max(1, static_cast<int>(std::ceil(target.height() * ratio))));
    QImage& scaled = r.scaledInfoPictures[i];
    if (scaled.size() != size) {
        scaled = r.infoPictures[i].scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return scaled;
}

}  // namespace

void drawPanel(QPainter& p, const PanelLayout& layout, Renderer& r, qreal ratio) {
    if (!layout.drawn) return;
    const PanelFaces faces(r.fonts, layout.fontSize, *p.device());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(qRect(layout.panel), qColour(PanelFill));
    strokeBox(p, layout.border, PanelBorder, PanelBorderStroke);
    for (const PanelPicture& picture : layout.pictures) {
        const auto i = static_cast<std::size_t>(picture.picture);
        if (i >= r.infoPictures.size() || r.infoPictures[i].isNull()) continue;
        const QRectF target = qRect(picture.target);
        p.drawImage(target, scaledPicture(r, picture.picture, target, ratio));
    }
    if (layout.highlight) {
        p.fillRect(qRect(layout.highlight->fill), qColour(layout.highlight->fillColour));
    }
    for (const PanelText& text : layout.texts) drawText(p, faces, text);
    if (layout.highlight) drawText(p, faces, layout.highlight->characters);
    for (const PanelUnderline& underline : layout.underlines) {
        p.fillRect(qRect(underline.box), qColour(underline.colour));
    }
    for (const PanelButton& button : layout.buttons) {
        p.fillRect(qRect(button.box), qColour(button.fillColour));
        strokeBox(p, button.border, button.labelColour, ButtonBorderStroke);
        drawText(p, faces, button.label);
    }
    p.restore();
}

void drawCornerNote(QPainter& p, std::u16string_view note, const PanelGeometry& panel,
                    float windowWidth, float windowHeight, Renderer& r, PanelMetrics& metrics) {
    if (note.empty()) return;
    const float width = metrics.textWidth(note, CornerNoteFontSize, false);
    const auto box = cornerNoteBox(panel, width, windowWidth, windowHeight);
    if (!box) return;
    const PanelFaces faces(r.fonts, CornerNoteFontSize, *p.device());
    PanelText text{std::u16string(note), CornerNoteColour, PanelFont::Proportional, false, *box};
    p.save();
    drawText(p, faces, text);
    p.restore();
}

}  // namespace kobalux
