/*
 * Decodes the embedded PNG pictures into a Renderer and keeps the board scaled and composed for
 * the current window. loadBoardResources fills the full-size pictures and empties renderer.scaled;
 * prepareBoard then derives renderer.scaled from them in two stages. rescale depends on size,
 * pixel ratio and fit, while compose also depends on the two overlay flags. Each stage stores the
 * look it was made for, so switching an overlay costs one new background and no scaling.
 */
#include "gui/renderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <cmath>

#include "presentation/board_layout.h"
#include "presentation/frame_record.h"
#include "resource_paths.h"

namespace kobalux {
namespace {

// The position here is the index in Renderer::infoPictures, so reordering the ids reorders the
// pictures.
constexpr std::array<int, 4> InfoPictureIds{107, 108, 109, 110};

// A null image stands for both missing bytes and bytes that are not a readable PNG. The conversion
// fixes the pixel layout, which the callers that read scan lines as 32-bit values depend on.
QImage decodePicture(const PictureSource& source, int id, QImage::Format format) {
    const QByteArray bytes = source(id);
    if (bytes.isEmpty()) return {};
    QImage image;
    if (!image.loadFromData(bytes, "PNG")) return {};
    return image.convertToFormat(format);
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect opaqueBounds(const QImage& image) {
    // The bounds start inside out, so the first visible pixel sets all four. A lone pixel at (3,
    // 4) gives left = right = 3 and top = bottom = 4; with no visible pixel right stays -1.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            // Rows are visited downwards, so the current y is already the largest.
            bottom = y;
        }
    }
    if (right < 0) return {};
    // QRect's two-corner form counts both corners as inside: (3, 4) to (5, 4) is 3 wide and 1
    // high.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A full-board overlay kept as its visible part only.
bool loadOverlay(const PictureSource& source, int id, QSize boardSize, OverlayPicture& out) {
    const QImage image = decodePicture(source, id, QImage::Format_ARGB32_Premultiplied);
    // The overlay must match the board's size because the corner found below is used directly as a
    // board position.
    if (image.isNull() || image.size() != boardSize) return false;
    const QRect bounds = opaqueBounds(image);
    out.at = bounds.topLeft();
    // A fully transparent overlay is valid and becomes a null image, which compose skips. The test
    // is needed because QImage::copy with a null rectangle copies the whole picture.
    out.image = bounds.isEmpty() ? QImage() : image.copy(bounds);
    return true;
}

bool loadHitMask(const PictureSource& source, QSize boardSize, FrameRecord& frame) {
    // Straight (not premultiplied) alpha: the pixels are compared as exact colour codes.
    const QImage mask = decodePicture(source, 104, QImage::Format_ARGB32);
    // Checked before frame is touched, so a refused mask leaves frame as it was.
    if (mask.isNull() || mask.size() != boardSize) return false;
    frame.maskWidth = mask.width();
    frame.maskHeight = mask.height();
    frame.boardHitMask.resize(static_cast<std::size_t>(mask.width()) *
                              static_cast<std::size_t>(mask.height()));
    // Pixel (x, y) lands at y * width + x: in a mask 600 wide, (5, 2) is element 1205.
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(mask.constScanLine(y));
        std::copy(row, row + mask.width(),
                  frame.boardHitMask.begin() + static_cast<std::ptrdiff_t>(y) * mask.width());
    }
    return true;
}

QRect qRect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// image scaled (area-averaged when shrinking) to cover target at the given pixel ratio; it is
// then drawn into target with a final resampling of less than one pixel.
QImage scaledFor(const QImage& image, const QRectF& target, qreal ratio) {
    // Null stays null, so compose can still recognise an overlay with nothing to draw.
    if (image.isNull()) return {};
    // Rounded up so the picture has at least as many device pixels as its target: 100.2 units at
    // ratio 1.5 are 150.3 pixels, hence 151. The lower bound of 1 keeps a tiny window from
    // producing an empty picture.
    const int w = std::max(1, static_cast<int>(std::ceil(target.width() * ratio)));
    const int h = std::max(1, static_cast<int>(std::ceil(target.height() * ratio)));
    return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Board pixels to window coordinates: with scale 0.5 and offsetX 20, a picture at x = 100 and 40
// wide starts at 70 and is 20 wide.
QRectF onBoard(const BoardFit& fit, QPointF at, QSizeF size) {
    return QRectF(fit.offsetX + at.x() * fit.scale, fit.offsetY + at.y() * fit.scale,
                  size.width() * fit.scale, size.height() * fit.scale);
}

// Scales from the full-size originals in r, not from the previous result, so repeated resizing
// does not add blur.
void rescale(const Renderer& r, ScaledBoard& s, const BoardLook& look) {
    const qreal ratio = look.devicePixelRatio;
    s.scaledFor = look;
    s.boardRect = onBoard(look.fit, {0, 0}, QSizeF(r.board.size()));
    s.board = scaledFor(r.board, s.boardRect, ratio);
    s.powerOffRect = onBoard(look.fit, r.powerOff.at, QSizeF(r.powerOff.image.size()));
    s.powerOff.image = scaledFor(r.powerOff.image, s.powerOffRect, ratio);
    s.ramChipsRect = onBoard(look.fit, r.ramChips.at, QSizeF(r.ramChips.image.size()));
    s.ramChips.image = scaledFor(r.ramChips.image, s.ramChipsRect, ratio);
    for (std::size_t i = 0; i < s.sprites.size(); ++i) {
        // Only the size of this rectangle matters; a sprite has no fixed place on the board.
        s.sprites[i] =
            scaledFor(r.sprites[i], onBoard(look.fit, {0, 0}, r.sprites[i].size()), ratio);
    }
    // The background still shows the old pictures, so prepareBoard must compose again even for an
    // equal look.
    s.composed = false;
}

void compose(ScaledBoard& s, const BoardLook& look) {
    const qreal ratio = look.devicePixelRatio;
    s.background =
        QImage(static_cast<int>(std::ceil(look.size.width() * ratio)),
               static_cast<int>(std::ceil(look.size.height() * ratio)), QImage::Format_RGB32);
    // Set before the painter opens, so that it draws in device-independent units, the units of the
    // rectangles from rescale.
    s.background.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels; the fill also makes the black bars where the board does
    // not reach.
    s.background.fill(Qt::black);
    QPainter p(&s.background);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(s.boardRect, s.board);
    if (look.ramChips && !s.ramChips.image.isNull()) p.drawImage(s.ramChipsRect, s.ramChips.image);
    // Drawn last, so the power-off overlay covers the RAM chips where the two overlap.
    if (look.poweredOff && !s.powerOff.image.isNull()) {
        p.drawImage(s.powerOffRect, s.powerOff.image);
    }
    s.composedFor = look;
    s.composed = true;
}

}  // namespace

QByteArray embeddedPicture(int id) {
    const std::string path = resourcePath(id);
    if (path.empty()) return {};
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool initRenderer(Renderer& renderer) {
    if (QGuiApplication::primaryScreen() == nullptr) return false;
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter;
    // A trial painter on one pixel, in the format the background uses, shows that painting works.
    if (!painter.begin(&probe)) return false;
    painter.end();
    // Without the embedded faces Qt's default font draws the panels: worse, but readable.
    registerPanelFonts(renderer.fonts);
    return true;
}

// The board comes first because its size is the measure for both overlays and the mask. A false
// return can leave the pictures decoded so far in r.
bool loadBoardResources(Renderer& r, FrameRecord& frame, const PictureSource& source) {
    r.board = decodePicture(source, 101, QImage::Format_RGB32);
    if (r.board.isNull()) return false;
    const QSize boardSize = r.board.size();
    if (!loadOverlay(source, 102, boardSize, r.powerOff)) return false;
    if (!loadOverlay(source, 105, boardSize, r.ramChips)) return false;
    if (!loadHitMask(source, boardSize, frame)) return false;

    const QImage sheet = decodePicture(source, 103, QImage::Format_ARGB32_Premultiplied);
    for (SegmentSprite sprite :
         {SegmentSprite::Horizontal, SegmentSprite::Vertical, SegmentSprite::DecimalPoint}) {
        const QRect crop = qRect(BoardLayout.spriteCrop(sprite));
        // Also catches a sheet that failed to decode: a null image's rectangle contains no crop.
        if (!sheet.rect().contains(crop)) return false;
        r.sprites[static_cast<std::size_t>(sprite)] = sheet.copy(crop);
    }
    for (std::size_t i = 0; i < InfoPictureIds.size(); ++i) {
        r.infoPictures[i] =
            decodePicture(source, InfoPictureIds[i], QImage::Format_ARGB32_Premultiplied);
    }
    r.imageWidth = static_cast<unsigned>(boardSize.width());
    r.imageHeight = static_cast<unsigned>(boardSize.height());
    // Drops pictures scaled from an earlier board. The null board left here makes the next
    // prepareBoard rescale even if the look is the same.
    r.scaled = ScaledBoard{};
    return true;
}

void releaseRenderer(Renderer& renderer) {
    renderer = Renderer{};
}

void prepareBoard(Renderer& r, const BoardLook& look) {
    ScaledBoard& s = r.scaled;
    // An empty window has nothing to draw; the last scaled pictures are kept for when it gets a
    // size again.
    if (look.size.isEmpty()) return;
    const BoardLook& had = s.scaledFor;
    // The overlay flags are left out on purpose: they change the background alone, which the test
    // after this one handles.
    if (s.board.isNull() || had.size != look.size ||
        had.devicePixelRatio != look.devicePixelRatio || !(had.fit == look.fit)) {
        rescale(r, s, look);
    }
    if (!s.composed || !(s.composedFor == look)) compose(s, look);
}

}  // namespace kobalux
