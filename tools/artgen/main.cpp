// artgen: writes the board pictures and the sounds into a folder, and optionally the
// reviewer's contact sheet.
//   artgen --out DIR [--fonts DIR] [--preview FILE]
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "art_fonts.h"
#include "board_scene.h"
#include "generate.h"

namespace {

// Truncating replaces whatever an earlier run left at the path, and a short write counts as a
// failure just as a failed open does.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

int usage() {
    std::fprintf(stderr, "usage: artgen --out DIR [--fonts DIR] [--preview FILE.png]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Rendering never needs a display; the offscreen platform makes every machine alike.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable has to be set before it, and
    // fonts and text painting need the application object to exist first.
    QGuiApplication app(argc, argv);

    QString outDir, previewPath;
    QString fontDir = QStringLiteral(KOBALUX_DEJAVU_DIR);
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Each option takes a value, so a word in last place cannot be complete. With only --out
        // given, i is 1 and size is 2, so usage is printed instead of args[2] being read.
        if (i + 1 >= args.size()) return usage();
        if (a == QLatin1String("--out")) outDir = args[++i];
        else if (a == QLatin1String("--fonts")) fontDir = args[++i];
        else if (a == QLatin1String("--preview")) previewPath = args[++i];
        else return usage();
    }
    // One destination is enough: with --preview alone the resource block below is skipped.
    if (outDir.isEmpty() && previewPath.isEmpty()) return usage();

    const kobalux::artgen::ArtFonts fonts(fontDir);
    // Checked before the scene is built from these fonts. Failures while running return 1, a wrong
    // command line returns 2.
    if (!fonts.ok()) {
        std::fprintf(stderr, "artgen: %s\n", qPrintable(fonts.error()));
        return 1;
    }
    const kobalux::artgen::BoardScene scene(fonts);
    // Rendered once, so the resource files and the contact sheet come from the same pictures.
    const kobalux::artgen::Pictures pictures = kobalux::artgen::renderPictures(scene);

    if (!outDir.isEmpty()) {
        // mkpath also creates missing parents and succeeds when the folder is already there.
        if (!QDir().mkpath(outDir)) {
            std::fprintf(stderr, "artgen: cannot create %s\n", qPrintable(outDir));
            return 1;
        }
        // The first failed write ends the run, and files written before it stay in the folder.
        for (const auto& file : kobalux::artgen::encodeResources(pictures)) {
            const QString path = outDir + QLatin1Char('/') + file.name;
            if (!writeFile(path, file.bytes)) {
                std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    if (!previewPath.isEmpty()) {
        const QImage sheet = kobalux::artgen::renderPreview(pictures);
        if (!writeFile(previewPath, kobalux::artgen::encodePng(sheet))) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(previewPath));
            return 1;
        }
    }
    return 0;
}
