// Loading the DejaVu faces.
#include "art_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kobalux::artgen {

namespace {

// Registers six font files with Qt and builds fonts from the family names Qt reports for them. The
// constructor fills the object's own names first and publishes them to the file-wide copy only
// once all six have loaded. A failed load therefore leaves an earlier set in use, and loadedFace()
// needs no ArtFonts object, but facesLoaded() must be true first.
struct FaceFile {
    const char* file;
    bool bold;
};

// Indexed by the value of Face, so the rows keep the enum's order: CondensedBold is 3, the bold
// condensed file.
constexpr FaceFile FaceFiles[6] = {
    {"DejaVuSans.ttf", false},          {"DejaVuSans-Bold.ttf", true},
    {"DejaVuSansCondensed.ttf", false}, {"DejaVuSansCondensed-Bold.ttf", true},
    {"DejaVuSansMono.ttf", false},      {"DejaVuSansMono-Bold.ttf", true},
};

QString loadedFamilies[6];
bool anyLoaded = false;

QFont faceOf(const QString& family, int i, int pixelSize) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(FaceFiles[i].bold);
    // Without merging, a character the face lacks is not borrowed from another installed font,
    // which would differ between machines.
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

}  // namespace

ArtFonts::ArtFonts(const QString& fontDir) {
    for (int i = 0; i < 6; ++i) {
        const QString path = fontDir + QLatin1Char('/') + QLatin1String(FaceFiles[i].file);
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            error_ = QStringLiteral("cannot load font %1").arg(path);
            return;
        }
        families_[i] = families.first();
    }
    for (int i = 0; i < 6; ++i) loadedFamilies[i] = families_[i];
    anyLoaded = true;
}

QFont ArtFonts::font(Face face, int pixelSize) const {
    const int i = static_cast<int>(face);
    return faceOf(families_[i], i, pixelSize);
}

bool facesLoaded() { return anyLoaded; }

QFont loadedFace(Face face, int pixelSize) {
    const int i = static_cast<int>(face);
    return faceOf(loadedFamilies[i], i, pixelSize);
}

}  // namespace kobalux::artgen
