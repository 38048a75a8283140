// Encoding the resources and laying out the contact sheet.
#include "generate.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include "presentation/board_layout.h"
#include "parallel.h"
#include "sounds.h"

namespace kobalux::artgen {

QByteArray encodePng(const QImage& image, bool quick) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // For the photographs a middling effort: nearly the smallest files at a third of the time.
    if (quick) writer.setQuality(50);
    writer.write(image);
    return bytes;
}

std::vector<ResourceFile> encodeResources(const Pictures& pictures) {
    struct Picture {
        QString name;
        const QImage* image;
        bool quick = false;
    };
    std::vector<Picture> images;
    auto png = [&images](int id, const QImage& image) {
        images.push_back({QStringLiteral("%1.png").arg(id), &image, id == 101 || id == 102 || id == 105});
    };
    png(101, pictures.board);
    png(102, pictures.powerOff);
    png(103, pictures.sprites);
    png(104, pictures.hitMask);
    png(105, pictures.ramChips);
    for (const IconImage& icon : pictures.icon) {
        images.push_back({QStringLiteral("106-%1.png").arg(icon.size), &icon.image});
    }
    for (int i = 0; i < 4; ++i) png(107 + i, pictures.info[static_cast<size_t>(i)]);

    // Each picture is encoded on a thread of its own; the board takes longest, so it goes first.
    std::vector<ResourceFile> files(images.size() + SoundCount);
    parallelRows(0, static_cast<int>(images.size()), [&](int i) {
        const Picture& picture = images[static_cast<size_t>(i)];
        files[static_cast<size_t>(i)] = {picture.name, encodePng(*picture.image, picture.quick)};
    }, 1);
    for (int n = 0; n < SoundCount; ++n) {
        const Sound sound = static_cast<Sound>(n);
        files[images.size() + static_cast<size_t>(n)] = {QStringLiteral("%1.wav").arg(soundResourceId(sound)),
                                                         encodeWav(synthesiseSound(sound))};
    }
    return files;
}

std::vector<ResourceFile> generateResources(const BoardScene& scene) {
    return encodeResources(renderPictures(scene));
}

namespace {

constexpr int CellW = 1000;
constexpr int CellH = 860;
constexpr int Gap = 20;

// Draws layers stacked into a 1000 x 860 cell, fitted as the window fits the board.
void drawFitted(QPainter& p, QPoint cell, std::initializer_list<std::pair<const QImage*, double>>
                                              layers) {
    const double scale = static_cast<double>(CellH) / BoardLayout.imageHeight;
    const double w = BoardLayout.imageWidth * scale;
    const QRectF target(cell.x() + (CellW - w) / 2, cell.y(), w, CellH);
    p.fillRect(QRect(cell, QSize(CellW, CellH)), Qt::black);
    for (const auto& [image, opacity] : layers) {
        p.setOpacity(opacity);
        p.drawImage(target, *image);
    }
    p.setOpacity(1.0);
}

}  // namespace

QImage renderPreview(const Pictures& pictures) {
    const int width = 2 * CellW + 3 * Gap;
    const int height = 2 * CellH + 3 * Gap + 300;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 50));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The window's view of the board.
    drawFitted(p, {Gap, Gap}, {{&pictures.board, 1.0}});

    // Every segment lit, with the RAM chips fitted.
    SegmentLatches all{};
    all.fill(1);
    const QImage lit = composeBoard(pictures, true, true, all);
    drawFitted(p, {2 * Gap + CellW, Gap}, {{&lit, 1.0}});

    // The hit mask over the board.
    drawFitted(p, {Gap, 2 * Gap + CellH}, {{&pictures.board, 1.0}, {&pictures.hitMask, 0.5}});

    // The information pictures at their own size, then the icon sizes.
    QPoint at(2 * Gap + CellW, 2 * Gap + CellH);
    p.fillRect(QRect(at, QSize(CellW, CellH)), QColor(32, 32, 32));
    at += QPoint(Gap, Gap);
    for (int i = 0; i < 4; ++i) {
        const QImage& info = pictures.info[static_cast<size_t>(i)];
        p.drawImage(at, info);
        at.ry() += info.height() + Gap;
    }
    int x = 2 * Gap + CellW + Gap;
    for (const IconImage& icon : pictures.icon) {
        p.drawImage(QPoint(x, at.y()), icon.image);
        x += icon.size + Gap;
    }

    // A strip of the board at full resolution: memories, resistors and the lit display.
    p.drawImage(QPoint(Gap, 3 * Gap + 2 * CellH), lit.copy(420, 570, 2 * CellW, 280));
    p.end();
    return sheet;
}

}  // namespace kobalux::artgen
