// Draws the board again: generating gives the embedded bytes, and in the photograph every
// clickable part stays inside its region of the hit mask; photographs small boards to check
// the camera's grain, where the key light's glare falls and how a tall part's side looks.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "art_fonts.h"
#include "board_scene.h"
#include "canvas.h"
#include "generate.h"
#include "photo.h"
#include "presentation/board_layout.h"
#include "scene_kit.h"
#include "scene_parts.h"

// Fontconfig keeps its caches until exit; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace kobalux {
namespace {

constexpr int W = BoardLayout.imageWidth;
constexpr int H = BoardLayout.imageHeight;

QByteArray resourceBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The generator's own fonts and scene, for tests that draw the board again.
const artgen::BoardScene& scene() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "artgen_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    static const artgen::ArtFonts fonts(QStringLiteral(KOBALUX_DEJAVU_DIR));
    static const artgen::BoardScene scene(fonts);
    EXPECT_NE(app, nullptr);
    EXPECT_TRUE(fonts.ok()) << fonts.error().toStdString();
    return scene;
}

TEST(ArtgenDeterminism, GeneratingAgainGivesTheEmbeddedBytes) {
    const std::vector<artgen::ResourceFile> files = artgen::generateResources(scene());
    EXPECT_EQ(files.size(), 9u + 4u + 19u);
    for (const artgen::ResourceFile& f : files) {
        const QByteArray embedded = resourceBytes(":/resources/" + f.name.toStdString());
        EXPECT_FALSE(embedded.isEmpty()) << f.name.toStdString();
        EXPECT_TRUE(embedded == f.bytes) << f.name.toStdString() << " differs";
    }
}

// The region of the hit mask a part the camera sees must stay in.
std::optional<Rect> regionOf(int part) {
    switch (part) {
        case artgen::PartPower: return BoardLayout.powerSwitch.extent;
        case artgen::PartCpu: return BoardLayout.processorChip.extent;
        case artgen::PartOptionalRam: return BoardLayout.optionalRamSockets.extent;
        case artgen::PartStandardRam: return BoardLayout.standardRamChips.extent;
        case artgen::PartRom: return BoardLayout.romChip.extent;
        case artgen::PartKeypad: return BoardLayout.keypadBacking.extent;
        case artgen::PartReset: return BoardLayout.resetKey.extent;
        default: break;
    }
    for (const KeyColour& k : BoardLayout.keyColour) {
        const int value = k.key <= '9' ? k.key - '0' : k.key - 'A' + 10;
        if (part == artgen::PartKeyBase + value) return k.extent;
    }
    return std::nullopt;
}

// The lens shows tall parts leaning and their sides: with the lever up and down, the optional
// chips in and out, every clickable part in the photograph stays inside its region.
TEST(ArtgenCamera, EveryClickablePartStaysInsideItsRegion) {
    for (const artgen::SceneState state : {artgen::SceneState{true, false}, artgen::SceneState{false, true}}) {
        SCOPED_TRACE(state.powerOn ? "power on" : "power off, optional RAM fitted");
        const std::vector<uint8_t> parts = scene().photographedParts(state);
        ASSERT_EQ(parts.size(), size_t{W} * H);
        std::map<int, int> seen, outside;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const int part = parts[static_cast<size_t>(y) * W + x];
                if (part == artgen::PartNone) continue;
                ++seen[part];
                const std::optional<Rect> region = regionOf(part);
                ASSERT_TRUE(region.has_value()) << "unknown part " << part;
                if (!region->contains(x, y)) ++outside[part];
            }
        }
        for (const auto& [part, count] : outside) EXPECT_EQ(count, 0) << "part " << part << " leaves its region";
        // Every region is photographed: 16 keys, RESET, the plate, four kinds of chip, the switch.
        EXPECT_EQ(seen.size(), 23u);
        for (const auto& [part, count] : seen) EXPECT_GT(count, 2000) << "part " << part;
    }
}

// Grain statistics of a flat patch of the photograph: each pixel against the mean of the
// 11 x 11 around it.
struct Grain {
    double deviation[3] = {0, 0, 0};  // per channel, 0-255 levels
    double redGreen = 0;              // correlation of red and green
    double neighbours[2] = {0, 0};    // correlation of green one and two pixels apart
};

Grain grainOf(const QImage& img, const QRect& patch) {
    constexpr int R = 5;
    auto level = [&](int x, int y, int k) {
        const QRgb p = img.pixel(x, y);
        return static_cast<double>(k == 0 ? qRed(p) : k == 1 ? qGreen(p) : qBlue(p));
    };
    auto residual = [&](int x, int y, int k) {
        double sum = 0;
        for (int j = -R; j <= R; ++j)
            for (int i = -R; i <= R; ++i) sum += level(x + i, y + j, k);
        return level(x, y, k) - sum / ((2 * R + 1) * (2 * R + 1));
    };
    double ss[3] = {0, 0, 0}, rg = 0, next[2] = {0, 0}, nextSs[2] = {0, 0};
    int n = 0;
    for (int y = patch.top() + R; y <= patch.bottom() - R; ++y) {
        for (int x = patch.left() + R; x <= patch.right() - R - 2; ++x) {
            double r[3];
            for (int k = 0; k < 3; ++k) r[k] = residual(x, y, k), ss[k] += r[k] * r[k];
            rg += r[0] * r[1];
            for (int d = 1; d <= 2; ++d) {
                const double g = residual(x + d, y, 1);
                next[d - 1] += r[1] * g;
                nextSs[d - 1] += 0.5 * (r[1] * r[1] + g * g);
            }
            ++n;
        }
    }
    Grain g;
    for (int k = 0; k < 3; ++k) g.deviation[k] = std::sqrt(ss[k] / n);
    g.redGreen = rg / std::sqrt(ss[0] * ss[1]);
    for (int d = 0; d < 2; ++d) g.neighbours[d] = next[d] / nextSs[d];
    return g;
}

// The sensor's noise on a flat matte board in three greys: mostly in the brightness (the
// channels move together, with a faint tint left), about a pixel across, a few levels, and
// a little stronger in the shadows and midtones than in the highlights, which the tone curve
// squeezes.
TEST(ArtgenCamera, SensorGrainIsInTheBrightnessSpreadAndEasesInTheHighlights) {
    artgen::Canvas canvas(QRect(0, 0, 1000, 400));
    canvas.draw(QRectF(0, 0, 1000, 400), [](double x, double, double, const artgen::Texel&, artgen::Frag& f) {
        f.height = 0;
        const int grey = x < 400 ? 30 : x < 600 ? 110 : 230;
        f.albedo = artgen::linear(grey, grey, grey);
        f.mat = artgen::Material{0.75f, 0.0f, 0.4f, 0.0f};
        return true;
    });
    const QRect out(180, 180, 640, 40);
    const QImage img = artgen::photograph(canvas, out, {});
    const Grain dark = grainOf(img, QRect(10, 2, 190, 36));
    const Grain mid = grainOf(img, QRect(230, 2, 160, 36));
    const Grain light = grainOf(img, QRect(440, 2, 190, 36));
    for (const Grain& g : {dark, mid, light}) {
        EXPECT_GT(g.redGreen, 0.6);
        EXPECT_LT(g.redGreen, 0.97);
        // Crisp: neighbours share some of it, two pixels apart hardly any (no blotches).
        EXPECT_GT(g.neighbours[0], 0.35);
        EXPECT_LT(g.neighbours[0], 0.85);
        EXPECT_LT(g.neighbours[1], 0.35);
        for (double d : g.deviation) {
            EXPECT_GT(d, 1.5);
            EXPECT_LT(d, 5.0);
        }
    }
    // Visible at 1:1 in the midtones.
    for (double d : mid.deviation) {
        EXPECT_GT(d, 2.3);
        EXPECT_LT(d, 4.0);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(dark.deviation[k], 1.2 * light.deviation[k]) << "channel " << k;
        EXPECT_GT(mid.deviation[k], 1.05 * light.deviation[k]) << "channel " << k;
        EXPECT_LT(dark.deviation[k], 2.5 * light.deviation[k]) << "channel " << k;
    }
}

// The mean brightness (0-255, over the three channels) of a square patch of board around
// centre, photographed on a flat board of one surface.
double flatPatch(QPointF centre, const artgen::Material& m) {
    const QRect out(static_cast<int>(centre.x()) - 20, static_cast<int>(centre.y()) - 20, 40, 40);
    artgen::Canvas canvas(out.adjusted(-artgen::PhotoMargin, -artgen::PhotoMargin, artgen::PhotoMargin,
                                       artgen::PhotoMargin));
    canvas.draw(QRectF(canvas.window()), [&](double, double, double, const artgen::Texel&, artgen::Frag& f) {
        f.height = 0;
        f.albedo = artgen::linear(40, 110, 60);
        f.mat = m;
        return true;
    });
    const QImage img = artgen::photograph(canvas, out, {});
    double sum = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            sum += qRed(p) + qGreen(p) + qBlue(p);
        }
    }
    return sum / (3.0 * img.width() * img.height());
}

// One soft box lights the board from the upper left: a glossy board mirrors it as one patch of
// glare on that side, and the weaker lights leave no second glare in another corner. The
// glare is judged against a matte board in the same place, which the light's fall-off alone
// makes brighter toward the box.
TEST(ArtgenCamera, GlossyBoardMirrorsTheKeyLightOnItsSideOnly) {
    const artgen::Material gloss{0.42f, 0.0f, 0.0f, 0.92f}, matte{0.8f, 0.0f, 0.3f, 0.0f};
    struct Corner {
        const char* name;
        QPointF at;
    };
    const Corner corners[] = {{"upper left", {250, 250}},
                              {"upper right", {W - 250.0, 250}},
                              {"lower left", {250, H - 250.0}},
                              {"lower right", {W - 250.0, H - 250.0}}};
    double glare[4];
    for (int i = 0; i < 4; ++i) glare[i] = flatPatch(corners[i].at, gloss) - flatPatch(corners[i].at, matte);
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(corners[i].name);
        EXPECT_GT(glare[0], glare[i] + 25.0);
        EXPECT_LT(std::abs(glare[i] - glare[3]), 10.0);
    }
}

// The soft box hangs close and is turned toward the upper left: a matte board is clearly
// brighter in the upper left corner than in the lower right, the other two corners between
// them; the lens darkens the corners against the middle, readably but gently, with no corner
// lost in the dark.
TEST(ArtgenCamera, KeyLightFallsOffTowardTheLowerRightAndTheLensDarkensTheCorners) {
    const artgen::Material matte{0.8f, 0.0f, 0.3f, 0.0f};
    const double upperLeft = flatPatch({250, 250}, matte), middle = flatPatch({W / 2.0, H / 2.0}, matte);
    const double lowerRight = flatPatch({W - 250.0, H - 250.0}, matte);
    const double upperRight = flatPatch({W - 250.0, 250}, matte), lowerLeft = flatPatch({250, H - 250.0}, matte);
    EXPECT_GT(upperLeft, lowerRight + 20.0);
    EXPECT_GT(lowerRight, 0.65 * upperLeft);
    for (double side : {upperRight, lowerLeft}) {
        EXPECT_LT(side, upperLeft);
        EXPECT_GT(side, lowerRight);
    }
    // The corners the soft box does not favour come out clearly darker than the middle; the
    // one it does the lens darkens about as much as the box brightens it.
    for (double corner : {upperRight, lowerLeft, lowerRight}) {
        EXPECT_LT(corner, 0.92 * middle);
        EXPECT_GT(corner, 0.7 * middle);
    }
    EXPECT_GT(upperLeft, 0.93 * middle);
    EXPECT_LT(upperLeft, 1.07 * middle);
}

// A chip's moulded top is satin: on the side of the board toward the soft box it shows a
// soft sheen of it over a dark body, which the far side lacks.
TEST(ArtgenCamera, ChipTopsShowASatinSheenTowardTheSoftBox) {
    const artgen::Material matte{0.8f, 0.0f, 0.3f, 0.0f};
    auto sheen = [&](QPointF at) { return flatPatch(at, artgen::looks::epoxy()) - flatPatch(at, matte); };
    const double toward = sheen({500, 500}), away = sheen({W - 500.0, H - 500.0});
    EXPECT_GT(toward, away + 12.0);
    EXPECT_GT(toward, 15.0);
}

// Where the glossy mask mirrors the soft box, a trace (the mask levelled smooth over raised
// copper, the same colour as the mask) catches more of its sheen than the mask beside it;
// away from it, in the lower right, the trace stands out far less.
TEST(ArtgenCamera, TracesCatchTheSoftBoxSheenMoreThanTheMask) {
    auto contrast = [](QPoint centre) {
        const QRect out(centre.x() - 30, centre.y() - 30, 60, 60);
        artgen::Canvas canvas(out.adjusted(-artgen::PhotoMargin, -artgen::PhotoMargin, artgen::PhotoMargin,
                                           artgen::PhotoMargin));
        canvas.draw(QRectF(canvas.window()), [&](double x, double, double, const artgen::Texel&, artgen::Frag& f) {
            const double d = std::abs(x - centre.x());
            f.albedo = artgen::linear(40, 110, 60);
            f.height = static_cast<float>(0.55 * std::clamp((7.0 - d) / 2.0, 0.0, 1.0));
            f.mat = d < 7.0 ? artgen::Material{0.3f, 0.0f, 0.0f, 0.96f} : artgen::Material{0.42f, 0.0f, 0.0f, 0.9f};
            return true;
        });
        const QImage img = artgen::photograph(canvas, out, {});
        double trace = 0, mask = 0;
        for (int y = 5; y < 55; ++y) {
            for (int i = -2; i <= 2; ++i) trace += qGray(img.pixel(30 + i, y));
            for (int i : {-22, -20, 18, 20}) mask += qGray(img.pixel(30 + i, y));
        }
        return trace / (50 * 5) - mask / (50 * 4);
    };
    const double inSheen = contrast({300, 300}), away = contrast({W - 300, H - 300});
    EXPECT_GT(inSheen, 6.0);
    EXPECT_GT(inSheen, away + 4.0);
}

// A canvas with one tall satin cylinder on it, photographed in out.
artgen::Canvas tallRoundPart(const QRect& out, QPointF centre, double radius, double tall, artgen::Rgb albedo) {
    artgen::Canvas canvas(out.adjusted(-artgen::PhotoMargin, -artgen::PhotoMargin, artgen::PhotoMargin,
                                       artgen::PhotoMargin));
    canvas.draw(QRectF(canvas.window()), [&](double x, double y, double, const artgen::Texel&, artgen::Frag& f) {
        const double d = std::hypot(x - centre.x(), y - centre.y());
        f.cover = static_cast<float>(std::clamp(radius + 0.5 - d, 0.0, 1.0));
        f.height = static_cast<float>(tall);
        f.albedo = albedo;
        f.mat = artgen::Material{0.45f, 0.0f, 0.5f, 0.0f};
        return f.cover > 0;
    });
    return canvas;
}

// A tall round part far from the middle shows the side that faces the lens as one smooth
// moulded side: its brightness, read from its top rim down to its foot, changes gradually
// (darker toward the foot), with no band where it jumps as it would from stacked copies of
// the rim.
TEST(ArtgenCamera, TallRoundPartShowsOneSmoothSide) {
    constexpr double Radius = 40, Tall = 100;
    const QPointF centre(420, 460);
    const QRect out(340, 380, 200, 200);
    artgen::Canvas canvas = tallRoundPart(out, centre, Radius, Tall, artgen::linear(60, 70, 140));
    const QImage img = artgen::photograph(canvas, out, {});
    // The side, on the line from the part's middle toward the lens's centre: from its foot at
    // the outline to where the lens shows the rim above it.
    const QPointF lens(artgen::Lens::CentreX, artgen::Lens::CentreY);
    const QPointF toward = (lens - centre) / std::hypot(lens.x() - centre.x(), lens.y() - centre.y());
    const QPointF foot = centre + toward * Radius;
    const QPointF rim = artgen::photographed(foot, Tall);
    const double length = std::hypot(foot.x() - rim.x(), foot.y() - rim.y());
    ASSERT_GT(length, 20.0);
    const QPointF across(-toward.y(), toward.x());
    std::vector<double> profile;
    for (double t = 3.0; t <= length - 3.0; t += 1.0) {
        const QPointF p = rim + toward * t;
        double sum = 0;
        for (int k = -4; k <= 4; ++k) {
            const QPointF q = p + across * k;
            sum += qGray(img.pixel(static_cast<int>(q.x()) - out.left(), static_cast<int>(q.y()) - out.top()));
        }
        profile.push_back(sum / 9.0);
    }
    for (size_t i = 1; i < profile.size(); ++i) EXPECT_LT(std::abs(profile[i] - profile[i - 1]), 5.0) << "at " << i;
    EXPECT_GT(profile.front(), profile.back());
}

// A printed sleeve gives a tall round part's side a colour at every bearing and height,
// which the height map alone cannot: red on its upper half, blue on its lower, and green past
// the bearing that faces the lens. The camera shows each where it lies on the side, and leaves
// the part's top its own grey.
TEST(ArtgenCamera, SleeveColoursTheSideByBearingAndHeight) {
    constexpr double Radius = 40, Tall = 100;
    const QPointF centre(420, 460);
    const QRect out(340, 380, 200, 200);
    artgen::Canvas canvas = tallRoundPart(out, centre, Radius, Tall, artgen::linear(128, 128, 128));
    const QPointF lens(artgen::Lens::CentreX, artgen::Lens::CentreY);
    const double facing = std::atan2(lens.y() - centre.y(), lens.x() - centre.x());
    artgen::Sleeve sleeve;
    sleeve.centre = centre;
    sleeve.radius = Radius;
    sleeve.top = Tall;
    sleeve.colour = [&](double bearing, double z) {
        if (bearing > facing + 0.5) return artgen::linear(40, 200, 40);
        return z > Tall / 2 ? artgen::linear(220, 30, 30) : artgen::linear(30, 30, 220);
    };
    canvas.addSleeve(sleeve);
    const QImage img = artgen::photograph(canvas, out, {});
    auto seen = [&](double bearing, double z) {
        const QPointF p = artgen::photographed(centre + QPointF(std::cos(bearing), std::sin(bearing)) * (Radius - 0.5), z);
        return QColor(img.pixel(static_cast<int>(p.x()) - out.left(), static_cast<int>(p.y()) - out.top()));
    };
    const struct {
        double bearing, z;
        int hue;  // 0 red, 1 green, 2 blue
    } cases[] = {{facing, Tall * 0.8, 0}, {facing - 0.4, Tall * 0.7, 0}, {facing, Tall * 0.25, 2},
                 {facing - 0.4, Tall * 0.3, 2}, {facing + 0.9, Tall * 0.5, 1}};
    for (const auto& k : cases) {
        const QColor c = seen(k.bearing, k.z);
        const int rgb[3] = {c.red(), c.green(), c.blue()};
        for (int other = 0; other < 3; ++other) {
            if (other != k.hue) {
                EXPECT_GT(rgb[k.hue], rgb[other] + 30) << k.bearing << " " << k.z;
            }
        }
    }
    const QPointF top = artgen::photographed(centre, Tall);
    const QColor t(img.pixel(static_cast<int>(top.x()) - out.left(), static_cast<int>(top.y()) - out.top()));
    EXPECT_LT(std::max({t.red(), t.green(), t.blue()}) - std::min({t.red(), t.green(), t.blue()}), 16);
}

// A wire's insulation cut square ends where its path ends, a round one runs on over its
// radius past both ends; both cover the middle alike, and a bent path is cut only at its
// ends, not at its bends.
TEST(ArtgenKit, CutTubeEndsSquareAtBothEndsOnly) {
    constexpr double Radius = 6;
    const std::vector<artgen::P3> path{{20, 40, 10}, {60, 40, 10}, {80, 60, 10}};
    auto heights = [&](bool cut) {
        artgen::Canvas canvas(QRect(0, 0, 100, 100));
        artgen::tube(canvas, path, Radius, artgen::linear(200, 40, 30), artgen::looks::gloss(), -1, 0.3, 0, cut);
        return canvas;
    };
    const artgen::Canvas round = heights(false), cut = heights(true);
    // Past the start, along the wire's axis, and past the end, along its last segment.
    for (const QPoint p : {QPoint(17, 40), QPoint(15, 40), QPoint(82, 62), QPoint(83, 63)}) {
        EXPECT_GT(round.heightAt(p.x(), p.y()), 10.0f) << p.x() << "," << p.y();
        EXPECT_EQ(cut.heightAt(p.x(), p.y()), 0.0f) << p.x() << "," << p.y();
    }
    // The middle, and the outside of the bend.
    for (const QPoint p : {QPoint(40, 40), QPoint(40, 44), QPoint(62, 36)}) {
        EXPECT_GT(cut.heightAt(p.x(), p.y()), 10.0f) << p.x() << "," << p.y();
        EXPECT_EQ(cut.heightAt(p.x(), p.y()), round.heightAt(p.x(), p.y())) << p.x() << "," << p.y();
    }
}

// The monitor ROM is the one ceramic part among black plastic ones: its body pale, its lid
// gold metal, where the processor's moulding beside it is near black.
TEST(ArtgenChips, RomIsPaleCeramicUnderAGoldLid) {
    scene();  // loads the faces the markings are set in
    artgen::Canvas canvas(QRect(600, 850, 1400, 300));
    artgen::paintChips(canvas, false);
    // A point of a socketed chip's top, from its middle, as the canvas holds it.
    auto top = [&](QPointF centre, double u, double v) -> const artgen::Texel& {
        const QPointF q = artgen::underLens(centre + QPointF(u, v), artgen::ChipAnchor);
        return canvas.texel(static_cast<int>(q.x()), static_cast<int>(q.y()));
    };
    const QPointF rom(1772, 1001), cpu(894, 1000.5);
    const artgen::Texel& moulding = top(cpu, 120, -40);
    const artgen::Texel& body = top(rom, -108, -30);
    const artgen::Texel& lid = top(rom, -84, 0);
    EXPECT_GT(body.albedo.luma(), 8.0f * moulding.albedo.luma());
    EXPECT_EQ(body.metal, 0);
    EXPECT_GT(lid.metal, 128);
    EXPECT_GT(lid.albedo.r, 1.4f * lid.albedo.b);
}

// The ROM is marked as a mask ROM is, on its lid: the maker's type number across the upper
// half and the lab's MONITOR across the lower, dark on the gold, and no paper label over it.
TEST(ArtgenChips, RomLidCarriesItsMarkingsInInk) {
    scene();  // loads the faces the markings are set in
    artgen::Canvas canvas(QRect(1600, 900, 350, 210));
    artgen::paintChips(canvas, false);
    int upper = 0, lower = 0, paper = 0;
    for (int v = -38; v <= 38; ++v) {
        for (int u = -84; u <= 84; ++u) {
            const QPointF q = artgen::underLens(QPointF(1772 + u, 1001 + v), artgen::ChipAnchor);
            const artgen::Texel& t = canvas.texel(static_cast<int>(q.x()), static_cast<int>(q.y()));
            if (t.metal < 64 && t.albedo.luma() > 0.3f) ++paper;
            if (t.albedo.luma() < 0.1f) ++(v < 0 ? upper : lower);
        }
    }
    EXPECT_EQ(paper, 0);
    EXPECT_GT(upper, 300);
    EXPECT_GT(lower, 600);
}

// Every RAM chip was bought on its own: no two carry the same date code, and so the same lot.
TEST(ArtgenChips, NoTwoRamChipsShareADateCode) {
    std::vector<QString> dates;
    for (const artgen::DipSpec& chip : artgen::boardChips()) {
        if (chip.part == artgen::PartStandardRam || chip.part == artgen::PartOptionalRam) dates.push_back(chip.detail);
    }
    ASSERT_EQ(dates.size(), 4u);
    std::sort(dates.begin(), dates.end());
    EXPECT_EQ(std::adjacent_find(dates.begin(), dates.end()), dates.end());
}

// Where a coverage map is inked (more than half covered), to a quarter pixel.
QRectF inkedExtent(const artgen::Mask& m) {
    const QRectF b = m.bounds();
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (double y = b.top(); y <= b.bottom(); y += 0.25) {
        for (double x = b.left(); x <= b.right(); x += 0.25) {
            if (m.at(x, y) <= 0.5f) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Type in the outline faces, however it is set, lands where it is aimed: its capitals their
// height tall with their middle on the anchor, its left end, middle or right end on the
// anchor as aligned, and as wide as the width it reports.
TEST(ArtgenLettering, TypeInEveryFaceLandsWhereItIsAimedAndAsWideAsItSays) {
    scene();  // loads the faces
    ASSERT_TRUE(artgen::facesLoaded());
    using artgen::Align;
    using artgen::Face;
    struct Case {
        artgen::TypeStyle style;
        Align align;
        double cap;
    };
    const Case cases[] = {
        {{Face::Sans}, Align::Left, 20},
        {{Face::CondensedBold, 0.05, 1.0, 0.0, 0.1}, Align::Centre, 12},
        {{Face::Mono, -0.04, 0.92, 0.0, -0.05}, Align::Right, 14},
        {{Face::SansBold, 0.03, 1.3, 0.12, 0.0}, Align::Centre, 30},
        // Set letter by letter, each a little off the line: still where it was aimed.
        {{Face::MonoBold, -0.08, 1.0, 0.0, 0.12, 0.4}, Align::Left, 12},
    };
    const QString text = QStringLiteral("HELIX 74");
    const QPointF anchor(300, 200);
    for (const Case& c : cases) {
        const double width = artgen::typesetWidth(text, c.cap, c.style);
        const QRectF ink = inkedExtent(artgen::typeset(text, anchor, c.cap, c.align, c.style, 7u));
        const std::string name = "face " + std::to_string(static_cast<int>(c.style.face));
        // The print lands up to 0.7 px off its aim; the pen's spread and the outline's
        // antialiasing blur its edges by another pixel or so.
        EXPECT_NEAR(ink.width(), width, 2.0) << name;
        EXPECT_NEAR(ink.height(), c.cap, 2.0) << name;
        EXPECT_NEAR(ink.center().y(), anchor.y(), 1.5) << name;
        const double x = c.align == Align::Left ? ink.left() : c.align == Align::Right ? ink.right() : ink.center().x();
        EXPECT_NEAR(x, anchor.x(), 1.5) << name;
    }
    // Stretching widens the line in proportion; the height stays.
    const artgen::TypeStyle plain{Face::Condensed}, wide{Face::Condensed, 0.0, 1.5};
    EXPECT_NEAR(artgen::typesetWidth(text, 16, wide), 1.5 * artgen::typesetWidth(text, 16, plain), 0.5);
}

}  // namespace
}  // namespace kobalux
