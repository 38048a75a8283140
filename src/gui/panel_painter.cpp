/*
 * Paints a finished panel layout, back to front, without deciding any positions itself. Each call
 * makes the four font faces for the painter's device, while shaped texts and scaled pictures are
 * kept in the Renderer and reused by later calls. The corner note goes through the same text path
 * with its own font size.
 */
#include "gui/panel_painter.h"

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

// The four faces of one panel at its font size.
class PanelFaces {
public:
    // The array position encodes the face: bit 1 is fixed pitch and bit 0 is bold, so 0 and 1 are
    // the proportional regular and bold, 2 and 3 the fixed-pitch ones.
    PanelFaces(const PanelFonts& fonts, float size, const QPaintDevice& device) {
        for (int i = 0; i < 4; ++i) {
            faces_[i] = panelFont(fonts, (i & 2) != 0, (i & 1) != 0, size, device);
        }
    }
    // Must agree with the bits the constructor reads: bold fixed pitch gives 2 + 1 = 3. The number
    // also goes into the text cache's lookup, so changing it changes which shaped text is found.
    int index(PanelFont font, bool bold) const {
        return (font == PanelFont::FixedPitch ? 2 : 0) + (bold ? 1 : 0);
    }
    const QFont& face(int i) const { return faces_[i]; }

private:
    QFont faces_[4];
};

// Text with leading alignment at the top of its box. The shaped text is kept, so a screen
// drawn again is not laid out again.
void drawText(QPainter& p, const PanelFaces& faces, float size, const PanelText& text,
              StaticTextCache& cache) {
    if (text.text.empty()) return;
    const int i = faces.index(text.font, text.bold);
    p.setFont(faces.face(i));
    p.setPen(qColour(text.colour));
    // The cache is asked by text, face and size but not by colour, which comes from the pen set
    // above. The font on the painter and the one given for shaping must be the same face.
    const QStaticText& shaped = cache.get(text.text, i, size, faces.face(i));
    p.drawStaticText(QPointF(text.box.left, text.box.top), shaped);
}

// The pen is centred on the rectangle's edge, so half of width falls outside box.
void strokeBox(QPainter& p, const PanelBox& box, const Colour& colour, float width) {
    p.setPen(QPen(qColour(colour), width));
    p.setBrush(Qt::NoBrush);
    p.drawRect(qRect(box));
}

// The information picture scaled (area-averaged) to the whole device pixels of target, kept
// until that size changes, and where to put it: target moved to whole device pixels, so it is
// copied rather than resampled on every frame.
const QImage& scaledPicture(Renderer& r, InfoPicture picture, const QRectF& target, qreal ratio,
                            QPointF& at) {
    const auto i = static_cast<std::size_t>(picture);
    // Sizes are in device pixels: a target 100.4 wide at ratio 1.5 is 150.6, rounded to 151. The
    // lower limit of 1 keeps a tiny target from asking for an empty image.
    const QSize size(std::max(1, static_cast<int>(std::lround(target.width() * ratio))),
                     std::max(1, static_cast<int>(std::lround(target.height() * ratio))));
    QImage& scaled = r.scaledInfoPictures[i];
    // QImage::size() counts device pixels whatever ratio is set on the image, so it compares
    // directly with size. There is one slot per picture, so drawing the same picture at two sizes
    // in turn would rescale it each time.
    if (scaled.size() != size) {
        scaled = r.infoPictures[i].scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
    }
    // Rounds in device pixels and converts back: a left edge of 10.3 at ratio 1.5 is 15.45,
    // becomes 15, and returns as 10.0.
    at = QPointF(std::round(target.left() * ratio) / ratio,
                 std::round(target.top() * ratio) / ratio);
    return scaled;
}

}  // namespace

// The painter's state is saved and restored around the drawing, so the caller's pen, brush, font
// and hints survive. The order of the steps is the stacking order.
void drawPanel(QPainter& p, const PanelLayout& layout, Renderer& r, qreal ratio) {
    if (!layout.drawn) return;
    const float size = layout.fontSize;
    const PanelFaces faces(r.fonts, size, *p.device());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(qRect(layout.panel), qColour(PanelFill));
    strokeBox(p, layout.border, PanelBorder, PanelBorderStroke);
    for (const PanelPicture& picture : layout.pictures) {
        const auto i = static_cast<std::size_t>(picture.picture);
        // A picture that is not loaded leaves its place showing the panel fill; the rest is still
        // drawn.
        if (i >= r.infoPictures.size() || r.infoPictures[i].isNull()) continue;
        QPointF at;
        const QImage& image = scaledPicture(r, picture.picture, qRect(picture.target), ratio, at);
        p.drawImage(at, image);
    }
    // The fill has to come before the texts, or it would cover them.
    if (layout.highlight) {
        p.fillRect(qRect(layout.highlight->fill), qColour(layout.highlight->fillColour));
    }
    for (const PanelText& text : layout.texts) drawText(p, faces, size, text, r.staticTexts);
    // Drawn after the ordinary texts, so these characters, in their own colour, lie over whatever
    // the texts put there.
    if (layout.highlight) drawText(p, faces, size, layout.highlight->characters, r.staticTexts);
    for (const PanelUnderline& underline : layout.underlines) {
        p.fillRect(qRect(underline.box), qColour(underline.colour));
    }
    for (const PanelButton& button : layout.buttons) {
        p.fillRect(qRect(button.box), qColour(button.fillColour));
        strokeBox(p, button.border, button.labelColour, ButtonBorderStroke);
        drawText(p, faces, size, button.label, r.staticTexts);
    }
    p.restore();
}

// Draws nothing for an empty note or when cornerNoteBox finds no place for it. The note is
// measured in the regular proportional face and must be drawn in that same face, or the box would
// not match the text.
void drawCornerNote(QPainter& p, std::u16string_view note, const PanelGeometry& panel,
                    float windowWidth, float windowHeight, Renderer& r, PanelMetrics& metrics) {
    if (note.empty()) return;
    const float width = metrics.textWidth(note, CornerNoteFontSize, false);
    const auto box = cornerNoteBox(panel, width, windowWidth, windowHeight);
    if (!box) return;
    const PanelFaces faces(r.fonts, CornerNoteFontSize, *p.device());
    PanelText text{std::u16string(note), CornerNoteColour, PanelFont::Proportional, false, *box};
    p.save();
    drawText(p, faces, CornerNoteFontSize, text, r.staticTexts);
    p.restore();
}

}  // namespace kobalux
