// Reads the six LED digits off a screenshot of the kobalux window: which segments glow red,
// found where the board picture, fitted into the client area, puts each segment. Prints the
// 48 segment states in latch order (digit 0, the rightmost, first), the display as text and
// the fit it used.
//
//   read-display SCREENSHOT.png LEFT TOP WIDTH HEIGHT
//
// LEFT TOP WIDTH HEIGHT: the client area (the board view below the menu bar) in the picture.
#include <QImage>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/display_text.h"
#include "presentation/board_fit.h"
#include "presentation/board_layout.h"

namespace {

using namespace kobalux;

// A lit segment is bright red; an unlit one is a dull dark red, the board around it green.
bool litRed(QRgb c) {
    return qRed(c) >= 180 && qRed(c) - qGreen(c) >= 100 && qRed(c) - qBlue(c) >= 100;
}

// The share of lit-red pixels in the middle of board rectangle r (half its width and height:
// the rectangles of neighbouring segments overlap at their ends), drawn by the fit into the
// client area whose top-left corner is at (left, top) in the screenshot.
double litShare(const QImage& shot, const BoardFit& fit, int left, int top, const Rect& segment) {
    const Rect r{segment.left + segment.width() / 4, segment.top + segment.height() / 4,
                 segment.right - segment.width() / 4, segment.bottom - segment.height() / 4};
    const int x0 = left + static_cast<int>(std::ceil(fit.offsetX + r.left * fit.scale));
    const int y0 = top + static_cast<int>(std::ceil(fit.offsetY + r.top * fit.scale));
    const int x1 = left + static_cast<int>(std::floor(fit.offsetX + r.right * fit.scale));
    const int y1 = top + static_cast<int>(std::floor(fit.offsetY + r.bottom * fit.scale));
    int lit = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!shot.valid(x, y)) continue;
            ++all;
            if (litRed(shot.pixel(x, y))) ++lit;
        }
    }
    return all > 0 ? static_cast<double>(lit) / all : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: read-display SCREENSHOT.png LEFT TOP WIDTH HEIGHT\n");
        return 2;
    }
    const QImage shot =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "read-display: cannot read %s\n", argv[1]);
        return 1;
    }
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
    const auto width = static_cast<unsigned>(std::atoi(argv[4]));
    const auto height = static_cast<unsigned>(std::atoi(argv[5]));
    const BoardFit fit = fitBoard({}, width, height, static_cast<unsigned>(BoardLayout.imageWidth),
                                  static_cast<unsigned>(BoardLayout.imageHeight));

    std::array<uint8_t, 48> latches{};
    std::string bits;
    for (int digit = 0; digit < BoardLayout.digitCount; ++digit) {
        for (int segment = 0; segment < BoardLayout.segmentCount; ++segment) {
            const double share =
                litShare(shot, fit, left, top, BoardLayout.segmentOnBoard(digit, segment));
            if (std::getenv("READ_DISPLAY_SHARES")) {
                std::fprintf(stderr, "digit %d segment %d: %.2f\n", digit, segment, share);
            }
            const bool lit = share >= 0.3;  // lit: 0.5 and more, unlit: below 0.1
            latches[static_cast<std::size_t>(digit * 8 + segment)] = lit ? 1 : 0;
            bits += lit ? '1' : '0';
        }
    }
    std::printf("segments %s\ndisplay %s\n", bits.c_str(), displayText(latches).c_str());
    // The fit as the window's resize log writes it, to compare with the log.
    std::printf("fit factor=%.4f left=%.1f top=%.1f\n", static_cast<double>(fit.scale),
                static_cast<double>(fit.offsetX), static_cast<double>(fit.offsetY));
    return 0;
}
