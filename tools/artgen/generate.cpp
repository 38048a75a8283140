// Encoding the resources and laying out the contact sheet.
#include "generate.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include "presentation/board_layout.h"
#include "sounds.h"

namespace kobalux::artgen {

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return bytes;
}

std::vector<ResourceFile> encodeResources(const Pictures& pictures) {
    std::vector<ResourceFile> files;
    auto png = [&files](int id, const QImage& image) {
        files.push_back({QStringLiteral("%1.png").arg(id), encodePng(image)});
    };
    png(101, pictures.board);
    png(102, pictures.powerOff);
    png(103, pictures.sprites);
    png(104, pictures.hitMask);
    png(105, pictures.ramChips);
    for (const IconImage& icon : pictures.icon) {
        files.push_back({QStringLiteral("106-%1.png").arg(icon.size), encodePng(icon.image)});
    }
    for (int i = 0; i < 4; ++i) png(107 + i, pictures.info[static_cast<size_t>(i)]);
    for (int n = 0; n < kSoundCount; ++n) {
        files.push_back({QStringLiteral("%1.wav").arg(200 + n), encodeWav(synthesiseSound(n))});
    }
    return files;
}

std::vector<ResourceFile> generateResources(const BoardScene& scene) {
    return encodeResources(renderPictures(scene));
}

namespace {

constexpr int kCellW = 1000;
constexpr int kCellH = 860;
constexpr int kGap = 20;

// Draws layers stacked into a 1000 x 860 cell, fitted as the window fits the board.
void drawFitted(QPainter& p, QPoint cell, std::initializer_list<std::pair<const QImage*, double>>
                                              layers) {
    const double scale = static_cast<double>(kCellH) / BoardLayout::imageHeight;
    const double w = BoardLayout::imageWidth * scale;
    const QRectF target(cell.x() + (kCellW - w) / 2, cell.y(), w, kCellH);
    p.fillRect(QRect(cell, QSize(kCellW, kCellH)), Qt::black);
    for (const auto& [image, opacity] : layers) {
        p.setOpacity(opacity);
        p.drawImage(target, *image);
    }
    p.setOpacity(1.0);
}

}  // namespace

QImage renderPreview(const BoardScene& scene, const Pictures& pictures) {
    const int width = 2 * kCellW + 3 * kGap;
    const int height = 2 * kCellH + 3 * kGap + 300;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 50));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The window's view of the board.
    drawFitted(p, {kGap, kGap}, {{&pictures.board, 1.0}});

    // Every segment lit, with the RAM chips and the power-off overlay on top.
    SegmentLatches all{};
    all.fill(1);
    QImage lit = pictures.board.copy();
    {
        QPainter q(&lit);
        q.drawImage(0, 0, pictures.ramChips);
        q.drawImage(0, 0, pictures.powerOff);
        drawLitSegments(q, pictures.sprites, all);
    }
    drawFitted(p, {2 * kGap + kCellW, kGap}, {{&lit, 1.0}});

    // The hit mask over the board.
    drawFitted(p, {kGap, 2 * kGap + kCellH}, {{&pictures.board, 1.0}, {&pictures.hitMask, 0.5}});

    // The information pictures at their own size, then the icon sizes.
    QPoint at(2 * kGap + kCellW, 2 * kGap + kCellH);
    p.fillRect(QRect(at, QSize(kCellW, kCellH)), QColor(32, 32, 32));
    at += QPoint(kGap, kGap);
    for (int i = 0; i < 4; ++i) {
        const QImage& info = pictures.info[static_cast<size_t>(i)];
        p.drawImage(at, info);
        at.ry() += info.height() + kGap;
    }
    int x = 2 * kGap + kCellW + kGap;
    for (const IconImage& icon : pictures.icon) {
        p.drawImage(QPoint(x, at.y()), icon.image);
        x += icon.size + kGap;
    }

    // A strip of the board at full resolution: memories, resistors and the lit display.
    const QImage strip = renderView(scene, {true, false}, QRectF(420, 570, 2 * kCellW, 280),
                                    {2 * kCellW, 280}, &pictures.sprites, &all);
    p.drawImage(QPoint(kGap, 3 * kGap + 2 * kCellH), strip);
    p.end();
    return sheet;
}

}  // namespace kobalux::artgen
