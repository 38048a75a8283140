// kobalux-webart: prepares artgen's pictures for the web page, which draws them over a network.
//   kobalux-webart --art DIR --out DIR
// Writes into the output folder the two overlays cut to where they are opaque (power-off.png,
// ram-chips.png, from 102 and 105), the corner of the LED sprite sheet the sprites are cut from
// (segments.png, from 103) and the hit mask as runs (hit-mask.bin, from 104). The board and
// the information pictures need no cutting; the build turns them into WebP as they are.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdio>

#include "presentation/board_layout.h"
#include "presentation/mask_runs.h"

namespace {

using kobalux::BoardLayout;
using kobalux::Rect;

QImage picture(const QString& art, int id) {
    QImage image(QDir(art).filePath(QString::number(id) + QStringLiteral(".png")));
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool writeCut(const QImage& image, const Rect& r, const QString& path) {
    if (image.isNull()) return false;
    return image.copy(r.left, r.top, r.width(), r.height()).save(path, "PNG");
}

bool writeMask(const QImage& mask, const QString& path) {
    if (mask.width() != BoardLayout.imageWidth || mask.height() != BoardLayout.imageHeight) {
        return false;
    }
    kobalux::MaskPixels pixels{mask.width(), mask.height(), {}};
    pixels.pixels.reserve(static_cast<std::size_t>(mask.width()) * mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(mask.constScanLine(y));
        pixels.pixels.insert(pixels.pixels.end(), row, row + mask.width());
    }
    const std::vector<uint8_t> bytes = kobalux::encodeMaskRuns(pixels);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString art, out;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--art")) art = args[i + 1];
        if (args[i] == QLatin1String("--out")) out = args[i + 1];
    }
    if (art.isEmpty() || out.isEmpty() || !QDir().mkpath(out)) {
        std::fprintf(stderr, "usage: kobalux-webart --art DIR --out DIR\n");
        return 2;
    }
    const QDir dir(out);
    const Rect sheet{
        0, 0, BoardLayout.verticalSegmentSprite.right,
        std::max({BoardLayout.decimalPointSprite.bottom, BoardLayout.horizontalSegmentSprite.bottom,
                  BoardLayout.verticalSegmentSprite.bottom})};
    const bool ok =
        writeCut(picture(art, 102), BoardLayout.powerOffOverlay, dir.filePath("power-off.png")) &&
        writeCut(picture(art, 105), BoardLayout.ramChipsOverlay, dir.filePath("ram-chips.png")) &&
        writeCut(picture(art, 103), sheet, dir.filePath("segments.png")) &&
        writeMask(picture(art, 104), dir.filePath("hit-mask.bin"));
    if (!ok) {
        std::fprintf(stderr,
                     "kobalux-webart: the pictures in %s are missing or of the wrong size\n",
                     qPrintable(art));
        return 1;
    }
    return 0;
}
