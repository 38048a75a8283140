// The LED display: a moulded bezel holding a glossy red filter, and behind the filter six
// seven-segment digits whose unlit segments show as faint grey bars, each the very outline its
// lit sprite covers. The whole display is drawn anchored at the filter's height, so the digits
// land in the photograph exactly where the lit sprites are drawn.
#include <array>

#include "noise.h"
#include "presentation/board_layout.h"
#include "scene_kit.h"
#include "scene_parts.h"
#include "segment_shapes.h"
#include "shapes.h"

namespace kobalux::artgen {

namespace {

const QRectF Bezel(1402, 604, 1010, 198);
const QRectF Window(1424, 622, 966, 162);
constexpr double BezelTop = 56.0;
constexpr double FilterHeight = 44.0;
constexpr double PackageTop = 644.0;

}  // namespace

void paintDisplay(Canvas& c) {
    c.setAnchor(FilterHeight);
    // The segments and packages as the filter shows them: one coverage map per kind. The
    // packages are moulded alike and stand on one line; the digits' small steps in the layout
    // are their placing in the packages.
    QPainterPath segments;
    std::array<double, BoardLayout.digitCount> packageLeft{};
    for (int d = 0; d < BoardLayout.digitCount; ++d) {
        const DigitOffset& o = BoardLayout.digitOffset[static_cast<size_t>(d)];
        packageLeft[static_cast<size_t>(d)] = 1447.0 + o.dx;
        for (int s = 0; s < BoardLayout.segmentCount; ++s) segments.addPath(boardSegmentOutline(d, s));
    }
    const Mask segmentMask = Mask::fill(segments);
    // Seen through the tinted filter a millimetre or two behind it, the packages' outlines
    // are out of focus and barely darker than the gaps between them.
    auto packageAt = [&](double x, double y) {
        double nearest = 1e9;
        for (double left : packageLeft) {
            nearest = std::min(nearest, sdBox(x - (left + 58.0), y - (PackageTop + 63.0), 58.0, 63.0, 3.0));
        }
        return smoothstep(9.0, -9.0, nearest);
    };
    // Each package's face is a little lighter round its segments, where the diffusers sit.
    const Mask faceMask = Mask::fill(segments, 3.0);

    const Rgb frame = linear(30, 30, 32);
    const Rgb glassDeep = linear(33, 5, 6);
    const Rgb package = linear(29, 6, 7);
    const Rgb segment = linear(96, 54, 53);
    roundedBox(c, Bezel, 10.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + Bezel.center().x(), y = v + Bezel.center().y();
        const QPointF w = Window.center();
        const double win = sdBox(x - w.x(), y - w.y(), Window.width() / 2, Window.height() / 2, 3.0);
        if (win > 0) {
            // The frame: rounded outside, a bevel down to the filter inside.
            const double outside = roundedEdge(-sd, 5.0);
            const double inside = smoothstep(0.0, 7.0, win);
            f.height = static_cast<float>(FilterHeight + (BezelTop - FilterHeight) * outside * inside +
                                          0.1 * gradientNoise(x * 0.7, y * 0.7, 0xD15u));
            f.albedo = frame * (0.92 + 0.08 * fbm(x, y, 1.6, 2, 0xD16u));
            f.mat = looks::satin();
            f.mat.rough = 0.5f;
            return true;
        }
        // The filter: smooth glossy acrylic mirroring the lights; what lies behind it shows
        // dimly through, the unlit segments as faint grey-red bars.
        f.height = static_cast<float>(FilterHeight);
        const double seg = segmentMask.at(x, y);
        const double pkg = packageAt(x, y);
        Rgb behind = mix(glassDeep, package * (1.0 + 0.12 * faceMask.at(x, y)), pkg);
        behind = mix(behind, segment * (0.9 + 0.1 * fbm(x, y, 5.0, 1, 0xD17u)), seg);
        f.albedo = behind;
        f.mat = {0.05f, 0.0f, 0.45f, 0.0f};
        return true;
    });
    c.setAnchor(0);
}

}  // namespace kobalux::artgen
