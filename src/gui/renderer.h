// The window's drawing resources: the pictures decoded once at start-up (the board, its two
// overlays, the three LED sprites, the four information pictures and the raw hit mask), the
// embedded fonts, and the board as scaled for the current window, kept until the window's
// size or the power/RAM look changes.
// Thread affinity: the window thread alone; the emulation thread never touches it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <array>
#include <functional>

#include "gui/panel_cache.h"
#include "gui/panel_fonts.h"
#include "gui/qt_panel_metrics.h"
#include "gui/static_text_cache.h"
#include "presentation/board_fit.h"

namespace kobalux {

struct FrameRecord;

// The bytes of an embedded picture by resource id (101-105, 107-110); empty when missing.
using PictureSource = std::function<QByteArray(int id)>;
QByteArray embeddedPicture(int id);

// A picture cut to the part of the board where it is not transparent.
struct OverlayPicture {
    QImage image;
    QPoint at;  // its top-left corner in board pixels
};

// What the board looks like apart from the lit segments; the scaled board is redrawn when
// this changes.
struct BoardLook {
    QSize size;  // client area, device-independent pixels
    qreal devicePixelRatio = 1.0;
    BoardFit fit;
    bool ramChips = false;
    bool poweredOff = false;
    friend bool operator==(const BoardLook&, const BoardLook&) = default;
};

// The board and sprites scaled for one window size, and the full background of a frame
// (black bars, board, overlays) for one look.
struct ScaledBoard {
    BoardLook scaledFor;  // size, ratio and fit the pictures below were scaled for
    QImage board;
    QRectF boardRect;
    OverlayPicture powerOff;  // `at` unused: drawn at the rectangles below
    OverlayPicture ramChips;
    QRectF powerOffRect;
    QRectF ramChipsRect;
    std::array<QImage, 3> sprites;  // by SegmentSprite

    BoardLook composedFor;
    bool composed = false;
    QImage background;  // the client area as the look shows it, in device pixels
};

struct Renderer {
    PanelFonts fonts;

    QImage board;                              // 101; its size is the board picture's
    OverlayPicture powerOff;                   // 102
    OverlayPicture ramChips;                   // 105
    std::array<QImage, 3> sprites;             // cut from 103, indexed by SegmentSprite
    std::array<QImage, 4> infoPictures;        // 107-110; null where a picture is missing
    std::array<QImage, 4> scaledInfoPictures;  // each at the size it was last drawn
    TextWidthMemo textWidths;
    StaticTextCache staticTexts;
    CachedPanel screenPanel;  // the top screen of the last frames
    CachedPanel noticePanel;  // the ROM notice
    unsigned imageWidth = 0;
    unsigned imageHeight = 0;

    ScaledBoard scaled;
};

// Registers the fonts and checks that the window system can be drawn on. False means the
// program cannot show anything.
bool initRenderer(Renderer& renderer);

// Decodes the pictures: the board, both overlays, the sprite sheet and the hit mask are needed
// (false when one is missing or unreadable); the information pictures are optional. The hit
// mask goes into frame as raw 0xAARRGGBB pixels.
bool loadBoardResources(Renderer& renderer, FrameRecord& frame,
                        const PictureSource& source = embeddedPicture);

// Drops every picture and cache.
void releaseRenderer(Renderer& renderer);

// Makes renderer.scaled match look: rescales on a new size or fit, recomposes the background
// on a new look. Cheap when nothing changed.
void prepareBoard(Renderer& renderer, const BoardLook& look);

}  // namespace kobalux
