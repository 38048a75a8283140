// The DejaVu faces the pictures are lettered with, loaded from explicit files so the text
// comes out the same everywhere, and helpers that draw text as filled outlines.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace kobalux::artgen {

enum class Face { Sans, SansBold, Condensed, CondensedBold, Mono, MonoBold };

class ArtFonts {
public:
    // Loads the faces from fontDir; on failure error() says which file was missing.
    explicit ArtFonts(const QString& fontDir);

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    QFont font(Face face, int pixelSize) const;

private:
    QString families_[6];
    QString error_;
};

// Where the anchor point sits on the text: horizontally left/centre/right; vertically the
// baseline or the middle of the capital letters.
enum class HAlign { Left, Centre, Right };
enum class VAlign { Baseline, CapCentre };

// Fills text as an outline path, so it scales with the painter and needs no glyph cache.
void drawText(QPainter& p, const QFont& font, const QString& text, QPointF anchor, QColor colour,
              HAlign h = HAlign::Centre, VAlign v = VAlign::CapCentre);

// The advance width of text in font.
double textWidth(const QFont& font, const QString& text);

}  // namespace kobalux::artgen
