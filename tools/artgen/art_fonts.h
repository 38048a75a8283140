// The DejaVu faces the pictures' printing is lettered with (chip markings, key legends,
// labels), loaded from explicit files so the text comes out the same everywhere.
#pragma once

#include <QFont>
#include <QString>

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

// The faces are registered with Qt's font database, which the whole program shares: the
// painters that letter in an outline face take it from the last ArtFonts that loaded. Until
// one has, facesLoaded() is false and they fall back on the stroke letter.
bool facesLoaded();
QFont loadedFace(Face face, int pixelSize);

// Where the anchor point sits on the text: horizontally left/centre/right; vertically the
// baseline or the middle of the capital letters.
enum class HAlign { Left, Centre, Right };
enum class VAlign { Baseline, CapCentre };

}  // namespace kobalux::artgen
