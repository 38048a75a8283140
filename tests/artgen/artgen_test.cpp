// Checks the embedded pictures and sounds the way the window and the sound bank read them:
// sizes, mask colours, overlay regions, sprite placement, WAV layout.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "presentation/board_layout.h"
#include "resource_paths.h"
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

QImage picture(const std::string& path) {
    QImage image;
    image.loadFromData(resourceBytes(path));
    return image;
}

// Decoded once: the board and the pictures that share its grid, as 0xAARRGGBB pixels.
struct Board {
    QImage board = picture(resourcePath(101)).convertToFormat(QImage::Format_ARGB32);
    QImage powerOff = picture(resourcePath(102)).convertToFormat(QImage::Format_ARGB32);
    QImage sheet = picture(resourcePath(103)).convertToFormat(QImage::Format_ARGB32);
    QImage mask = picture(resourcePath(104)).convertToFormat(QImage::Format_ARGB32);
    QImage ramChips = picture(resourcePath(105)).convertToFormat(QImage::Format_ARGB32);
};

const Board& board() {
    static const Board b;
    return b;
}

int luminance(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

std::vector<MaskRegion> allRegions() {
    std::vector<MaskRegion> regions = {BoardLayout.powerSwitch,        BoardLayout.resetKey,
                                       BoardLayout.processorChip,      BoardLayout.optionalRamSockets,
                                       BoardLayout.standardRamChips,   BoardLayout.romChip,
                                       BoardLayout.keypadBacking};
    for (const KeyColour& k : BoardLayout.keyColour) regions.push_back({k.colour, k.extent});
    return regions;
}

TEST(ArtgenPictures, EveryPictureHasItsSize) {
    struct Case {
        int id;
        int width;
        int height;
    };
    const Case cases[] = {{101, W, H},   {102, W, H},  {104, W, H},  {105, W, H},
                          {107, 500, 121}, {108, 357, 76}, {109, 348, 117}, {110, 470, 184}};
    for (const Case& c : cases) {
        const QImage image = picture(resourcePath(c.id));
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << "resource " << c.id;
    }
    const QImage sheet = picture(resourcePath(103));
    EXPECT_GE(sheet.width(), 89);
    EXPECT_GE(sheet.height(), 40);
    EXPECT_FALSE(picture(resourcePath(101)).hasAlphaChannel()) << "the board must be opaque";
    for (int size : IconSizes) {
        EXPECT_EQ(picture(iconResourcePath(size)).size(), QSize(size, size)) << "icon " << size;
    }
}

TEST(ArtgenPictures, ResourceNamesFollowTheIds) {
    EXPECT_EQ(resourcePath(101), ":/resources/101.png");
    EXPECT_EQ(resourcePath(110), ":/resources/110.png");
    EXPECT_EQ(resourcePath(200), ":/resources/200.wav");
    EXPECT_EQ(resourcePath(218), ":/resources/218.wav");
    EXPECT_EQ(resourcePath(111), ":/resources/111.txt");
    EXPECT_EQ(iconResourcePath(48), ":/resources/106-48.png");
    for (int id : {100, 106, 112, 199, 219}) EXPECT_EQ(resourcePath(id), "") << id;
    EXPECT_EQ(iconResourcePath(64), "");
}

TEST(ArtgenHitMask, RegionsCarryExactColoursAndNothingElseIsOpaque) {
    const QImage& mask = board().mask;
    const std::vector<MaskRegion> regions = allRegions();
    // The centre of every region but the backing, whose centre lies on a key.
    for (const MaskRegion& r : regions) {
        if (r.colour == BoardLayout.keypadBacking.colour) continue;
        const int x = (r.extent.left + r.extent.right) / 2;
        const int y = (r.extent.top + r.extent.bottom) / 2;
        EXPECT_EQ(mask.pixel(x, y), r.colour) << std::hex << r.colour;
    }
    // Between keys D and E, and below the bottom row: the backing.
    EXPECT_EQ(mask.pixel(2034, 1240), BoardLayout.keypadBacking.colour);
    EXPECT_EQ(mask.pixel(2000, 2200), BoardLayout.keypadBacking.colour);
    // Well away from every region.
    for (QPoint p : {QPoint(0, 0), QPoint(W - 1, H - 1), QPoint(100, 1500), QPoint(1300, 400),
                     QPoint(2450, 1700), QPoint(1200, 900)}) {
        EXPECT_EQ(qAlpha(mask.pixel(p)), 0) << p.x() << "," << p.y();
    }
    // No stray code outside the tabled extents.
    int stray = 0;
    for (int y = 0; y < H; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            if (qAlpha(line[x]) == 0) continue;
            const bool inside = std::any_of(regions.begin(), regions.end(), [&](const MaskRegion& r) {
                return r.extent.contains(x, y);
            });
            stray += inside ? 0 : 1;
        }
    }
    EXPECT_EQ(stray, 0);
}

// Every pixel outside region is transparent, every pixel inside opaque, the edge of the
// region matches the board so no seam shows, and something inside differs from the board.
void expectOverlay(const QImage& overlay, const Rect& region) {
    const QImage& base = board().board;
    ASSERT_EQ(overlay.size(), base.size());
    int outsideOpaque = 0, insideTranslucent = 0, seam = 0, changed = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const QRgb o = overlay.pixel(x, y);
            if (!region.contains(x, y)) {
                outsideOpaque += qAlpha(o) != 0;
                continue;
            }
            insideTranslucent += qAlpha(o) != 255;
            const QRgb b = base.pixel(x, y);
            const int diff = std::max({std::abs(qRed(o) - qRed(b)), std::abs(qGreen(o) - qGreen(b)),
                                       std::abs(qBlue(o) - qBlue(b))});
            const bool edge = x == region.left || x == region.right - 1 || y == region.top ||
                              y == region.bottom - 1;
            if (edge && diff > 3) ++seam;
            if (diff > 24) ++changed;
        }
    }
    EXPECT_EQ(outsideOpaque, 0);
    EXPECT_EQ(insideTranslucent, 0);
    EXPECT_EQ(seam, 0);
    EXPECT_GT(changed, 500);
}

// The parts that are not clickable (the soldered chips, the passives, the power input) keep
// out of every clickable region and out of both overlays, leads and all, so that neither the
// mask nor an overlay has to know about them.
TEST(ArtgenLayout, PartsThatAreNotClickableKeepOutOfTheRegionsAndOverlays) {
    std::vector<artgen::Footprint> parts;
    const std::vector<artgen::Footprint> chips = artgen::chipFootprints();
    for (size_t i = 0; i < chips.size(); ++i) {
        if (artgen::boardChips()[i].part == 0) parts.push_back(chips[i]);
    }
    for (const artgen::Footprint& f : artgen::passiveFootprints()) parts.push_back(f);
    std::vector<Rect> keepOut{BoardLayout.powerOffOverlay, BoardLayout.ramChipsOverlay};
    for (const MaskRegion& r : allRegions()) keepOut.push_back(r.extent);
    for (const artgen::Footprint& f : parts) {
        std::vector<QRectF> covered{f.body};
        for (const artgen::Lead& l : f.leads) covered.push_back(QRectF(l.at - QPointF(8, 8), QSizeF(16, 16)));
        for (const Rect& r : keepOut) {
            const QRectF region(r.left, r.top, r.width(), r.height());
            for (const QRectF& c : covered) {
                EXPECT_FALSE(c.intersects(region)) << "part at " << c.center().x() << "," << c.center().y()
                                                   << " reaches into " << r.left << "-" << r.right << " x "
                                                   << r.top << "-" << r.bottom;
            }
        }
    }
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double dd = d.x() * d.x() + d.y() * d.y();
    const double u = dd > 0 ? std::clamp(((p - a).x() * d.x() + (p - a).y() * d.y()) / dd, 0.0, 1.0) : 0.0;
    const QPointF q = a + d * u;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

bool endsAt(const artgen::CopperTrace& t, QPointF p, double within) {
    for (const QPointF& e : {t.points.front(), t.points.back()}) {
        if (std::hypot(e.x() - p.x(), e.y() - p.y()) <= within) return true;
    }
    return false;
}

// Every via carries a trace that ends in it (at its hole, or on its ring where a lead's trace
// was run onto it), and no other trace runs through its ring: a via on its own serves
// nothing, one touching a passing line shorts it.
TEST(ArtgenCopper, EveryViaEndsATraceAndTouchesNoOther) {
    const artgen::CopperLayout& copper = artgen::boardCopper();
    ASSERT_GT(copper.vias.size(), 50u);
    for (const artgen::CopperVia& v : copper.vias) {
        int ending = 0;
        for (const artgen::CopperTrace& t : copper.traces) {
            if (endsAt(t, v.at, v.ring + 1.0)) {
                ++ending;
                continue;
            }
            double nearest = 1e9;
            for (size_t i = 0; i + 1 < t.points.size(); ++i) {
                nearest = std::min(nearest, distanceToSegment(v.at, t.points[i], t.points[i + 1]) - t.width / 2);
            }
            EXPECT_GT(nearest, v.ring + 1.0) << "a trace runs through the via at " << v.at.x() << "," << v.at.y();
        }
        EXPECT_GE(ending, 1) << "nothing ends in the via at " << v.at.x() << "," << v.at.y();
    }
}

// Every lead of a two-lead part (the resistors, the capacitors, the crystal) is wired: a
// trace ends at it or runs through its pad. A part with one lead going nowhere reads as
// drawn, not designed.
TEST(ArtgenCopper, BothLeadsOfEveryTwoLeadPartAreWired) {
    const artgen::CopperLayout& copper = artgen::boardCopper();
    int parts = 0;
    for (const artgen::Footprint& f : artgen::passiveFootprints()) {
        if (f.leads.size() != 2) continue;
        ++parts;
        for (const artgen::Lead& l : f.leads) {
            bool wired = false;
            for (const artgen::CopperTrace& t : copper.traces) {
                for (size_t i = 0; i + 1 < t.points.size() && !wired; ++i) {
                    wired = distanceToSegment(l.at, t.points[i], t.points[i + 1]) <= 2.0;
                }
                if (wired) break;
            }
            EXPECT_TRUE(wired) << "nothing reaches the lead at " << l.at.x() << "," << l.at.y();
        }
    }
    EXPECT_GE(parts, 20);
}

// A soldered chip's pins never stub out to vias close beside them two neighbours in a row:
// a via beside every pin reads as a second row of pads, not as lines going somewhere. (A
// line that runs off to a via farther away is going somewhere.)
TEST(ArtgenCopper, SolderedChipsNeighboursNeverBothStubToVias) {
    const artgen::CopperLayout& copper = artgen::boardCopper();
    constexpr double Near = 45.0;
    auto toVia = [&](QPointF pin) {
        for (const artgen::CopperTrace& t : copper.traces) {
            const bool fromFront = std::hypot(t.points.front().x() - pin.x(), t.points.front().y() - pin.y()) < 2.0;
            const bool fromBack = std::hypot(t.points.back().x() - pin.x(), t.points.back().y() - pin.y()) < 2.0;
            if (!fromFront && !fromBack) continue;
            const QPointF far = fromFront ? t.points.back() : t.points.front();
            if (std::hypot(far.x() - pin.x(), far.y() - pin.y()) > Near) continue;
            for (const artgen::CopperVia& v : copper.vias) {
                if (std::hypot(v.at.x() - far.x(), v.at.y() - far.y()) < v.ring + 1.0) return true;
            }
        }
        return false;
    };
    std::vector<artgen::Footprint> soldered;
    const std::vector<artgen::Footprint> chips = artgen::chipFootprints();
    for (size_t i = 0; i < chips.size(); ++i) {
        if (artgen::boardChips()[i].part == 0) soldered.push_back(chips[i]);
    }
    for (const artgen::Footprint& f : artgen::passiveFootprints()) {
        if (f.leads.size() >= 14 && f.leads.front().away.y() < 0 && f.leads.back().away.y() > 0) soldered.push_back(f);
    }
    ASSERT_EQ(soldered.size(), 11u);
    for (const artgen::Footprint& f : soldered) {
        const size_t half = f.leads.size() / 2;
        for (size_t i = 0; i + 1 < f.leads.size(); ++i) {
            if (i + 1 == half) continue;  // the end of the upper row
            const QPointF a = f.leads[i].at, b = f.leads[i + 1].at;
            EXPECT_FALSE(toVia(a) && toVia(b)) << "neighbouring pins at " << a.x() << "," << a.y() << " and "
                                               << b.x() << "," << b.y() << " both stub to vias";
        }
    }
}

// The chips' supply pins take traces at least twice a signal's width: each chip's Vcc (the
// upper row's first pin) and ground (the lower row's last), and the processor's pin 21.
TEST(ArtgenCopper, SupplyPinsTakeWideTraces) {
    const std::vector<artgen::Footprint> chips = artgen::chipFootprints();
    const std::vector<artgen::DipSpec>& specs = artgen::boardChips();
    std::vector<QPointF> supply;
    for (size_t i = 0; i < specs.size(); ++i) {
        const std::vector<artgen::Lead>& leads = chips[i].leads;
        const int part = specs[i].part;
        if (part == artgen::PartCpu) {
            supply.push_back(leads[19].at);
            continue;
        }
        supply.push_back(leads.back().at);
        supply.push_back(leads.front().at);
    }
    ASSERT_EQ(supply.size(), 2u * specs.size() - 1u);
    for (const QPointF& pin : supply) {
        bool wide = false;
        for (const artgen::CopperTrace& t : artgen::boardCopper().traces) wide |= t.width >= 12.0 && endsAt(t, pin, 2.0);
        EXPECT_TRUE(wide) << "no wide trace at the supply pin at " << pin.x() << "," << pin.y();
    }
}

TEST(ArtgenOverlays, PowerOffCoversOnlyTheLampAndSwitch) {
    expectOverlay(board().powerOff, BoardLayout.powerOffOverlay);
}

TEST(ArtgenOverlays, RamChipsCoverOnlyTheOptionalSockets) {
    expectOverlay(board().ramChips, BoardLayout.ramChipsOverlay);
}

// The lit lamp's glow tints the mask just beyond its bezel red-orange, and the power-off
// picture shows the same mask unlit; at the overlay's edges the two are one picture.
TEST(ArtgenOverlays, LitLampTintsTheMaskRoundItAndThePowerOffPictureShowsItUnlit) {
    const QImage& lit = board().board;
    const QImage& off = board().powerOff;
    // Over an arc to the lamp's upper left, clear of its shadow, 38 to 48 pixels out.
    double redder = 0;
    int n = 0;
    for (int y = 200; y <= 262; ++y) {
        for (int x = 340; x <= 405; ++x) {
            const double d = std::hypot(x + 0.5 - artgen::LampCentre.x(), y + 0.5 - artgen::LampCentre.y());
            if (d < 38 || d > 48) continue;
            const QRgb a = lit.pixel(x, y), b = off.pixel(x, y);
            ASSERT_EQ(qAlpha(b), 255);
            redder += (qRed(a) - qGreen(a)) - (qRed(b) - qGreen(b));
            ++n;
        }
    }
    ASSERT_GT(n, 200);
    EXPECT_GT(redder / n, 8.0);
    // Where the overlay meets the board, the lit picture differs from the unlit by no more
    // than the grain.
    const Rect& r = BoardLayout.powerOffOverlay;
    int edge = 0;
    for (int x = r.left; x < r.right; ++x) {
        for (int y : {r.top, r.bottom - 1}) {
            const QRgb a = lit.pixel(x, y), b = off.pixel(x, y);
            if (qAlpha(b) != 255) continue;
            EXPECT_LE(std::abs(qRed(a) - qRed(b)), 6) << x << "," << y;
            ++edge;
        }
    }
    EXPECT_GT(edge, r.width());
}

constexpr int Core = 250;  // alpha of a sprite's solid body, not its glow

TEST(ArtgenSprites, EachCropHoldsAWholeSpriteAndNothingLiesOutside) {
    const QImage& sheet = board().sheet;
    const Rect crops[] = {BoardLayout.decimalPointSprite,
                                BoardLayout.horizontalSegmentSprite,
                                BoardLayout.verticalSegmentSprite};
    for (const Rect& c : crops) {
        int core = 0, left = c.right, right = -1, top = c.bottom, bottom = -1;
        for (int y = c.top; y < c.bottom; ++y) {
            for (int x = c.left; x < c.right; ++x) {
                if (qAlpha(sheet.pixel(x, y)) < Core) continue;
                ++core;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        EXPECT_GT(core, 40) << "crop at " << c.left;
        // The body keeps clear of the crop's edges: no segment is cut off.
        EXPECT_GT(left, c.left);
        EXPECT_LT(right, c.right - 1);
        EXPECT_GT(top, c.top);
        EXPECT_LT(bottom, c.bottom - 1);
    }
    int outside = 0;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            if (qAlpha(sheet.pixel(x, y)) == 0) continue;
            outside += std::none_of(std::begin(crops), std::end(crops), [&](const Rect& c) {
                return c.contains(x, y);
            });
        }
    }
    EXPECT_EQ(outside, 0);
}

TEST(ArtgenSprites, LitSpritesLandOnTheUnlitSegments) {
    const QImage& sheet = board().sheet;
    const QImage& b = board().board;
    for (int d = 0; d < BoardLayout.digitCount; ++d) {
        const DigitOffset& o = BoardLayout.digitOffset[d];
        // What any sprite of this digit covers, in board pixels: 2 = body, 1 = glow.
        std::map<std::pair<int, int>, int> cover;
        for (int s = 0; s < BoardLayout.segmentCount; ++s) {
            const Rect c = BoardLayout.spriteCrop(BoardLayout.segmentSprite(s));
            const Rect& r = BoardLayout.segmentRect[s];
            for (int y = 0; y < c.height(); ++y) {
                for (int x = 0; x < c.width(); ++x) {
                    const int a = qAlpha(sheet.pixel(c.left + x, c.top + y));
                    if (a == 0) continue;
                    int& v = cover[{r.left + o.dx + x, r.top + o.dy + y}];
                    v = std::max(v, a >= Core ? 2 : 1);
                }
            }
        }
        // The darkest window pixels no sprite reaches set the bar for an unlit segment.
        std::vector<int> background;
        int left = W, right = 0, top = H, bottom = 0;
        for (const auto& [p, v] : cover) {
            left = std::min(left, p.first), right = std::max(right, p.first);
            top = std::min(top, p.second), bottom = std::max(bottom, p.second);
        }
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (!cover.count({x, y})) background.push_back(luminance(b.pixel(x, y)));
            }
        }
        ASSERT_GT(background.size(), 500u);
        std::sort(background.begin(), background.end());
        const int bar = background[background.size() * 99 / 100] + 4;

        int body = 0, bodyOnSegment = 0, segment = 0, segmentCovered = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const auto it = cover.find({x, y});
                const int v = it == cover.end() ? 0 : it->second;
                const bool bright = luminance(b.pixel(x, y)) > bar;
                if (v == 2) {
                    ++body;
                    bodyOnSegment += bright;
                }
                if (bright) {
                    ++segment;
                    segmentCovered += v > 0;
                }
            }
        }
        EXPECT_GE(bodyOnSegment, body * 97 / 100) << "digit " << d;
        EXPECT_GE(segmentCovered, segment * 98 / 100) << "digit " << d;
    }
}

// The fields of a WAV file as the sound bank reads them.
struct Wave {
    int formatTag = 0, channels = 0, bitsPerSample = 0, blockAlign = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

uint32_t le32(const char* p) {
    uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t le16(const char* p) {
    uint16_t v = 0;
    std::memcpy(&v, p, 2);
    return v;
}

// Walks the chunks from offset 12 as the sound bank does: fmt remembered, data ends the walk,
// anything else skipped with its padding.
std::optional<Wave> parseWave(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    const char* d = bytes.constData();
    if (size < 20 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    const char* fmt = nullptr;
    const char* data = nullptr;
    uint32_t fmtLength = 0, dataLength = 0;
    qsizetype offset = 12;
    while (offset + 8 <= size) {
        const uint32_t length = le32(d + offset + 4);
        if (std::memcmp(d + offset, "fmt ", 4) == 0) fmt = d + offset + 8, fmtLength = length;
        if (std::memcmp(d + offset, "data", 4) == 0) {
            data = d + offset + 8, dataLength = length;
            break;
        }
        if (length == 0 || offset + 8 + static_cast<qsizetype>(length) > size) break;
        offset += 8 + length + (length & 1);
    }
    if (fmt == nullptr || fmtLength < 14 || data == nullptr || dataLength == 0) return std::nullopt;
    if (data + dataLength > d + size) return std::nullopt;
    Wave w;
    w.formatTag = le16(fmt);
    w.channels = le16(fmt + 2);
    w.rate = le32(fmt + 4);
    w.blockAlign = le16(fmt + 12);
    w.bitsPerSample = fmtLength >= 16 ? le16(fmt + 14) : 0;
    w.samples.resize(dataLength / 2);
    std::memcpy(w.samples.data(), data, w.samples.size() * 2);
    return w;
}

int peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int{s[i]}));
    return p;
}

double rms(const std::vector<int16_t>& s, double fromSec, double toSec) {
    const size_t a = static_cast<size_t>(fromSec * 44100), b = static_cast<size_t>(toSec * 44100);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(b - a));
}

std::vector<Wave> allSounds() {
    std::vector<Wave> sounds;
    for (int id = 200; id <= 218; ++id) {
        const std::optional<Wave> w = parseWave(resourceBytes(resourcePath(id)));
        EXPECT_TRUE(w.has_value()) << "sound " << id;
        sounds.push_back(w.value_or(Wave{}));
    }
    return sounds;
}

TEST(ArtgenSounds, EveryWaveParsesAsShortQuietMonoPcm) {
    const int minusThreeDb = 23197;  // 32767 * 10^(-3/20)
    const std::vector<Wave> sounds = allSounds();
    for (size_t n = 0; n < sounds.size(); ++n) {
        const Wave& w = sounds[n];
        SCOPED_TRACE("sound " + std::to_string(200 + n));
        EXPECT_EQ(w.formatTag, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100u);
        EXPECT_EQ(w.bitsPerSample, 16);
        EXPECT_EQ(w.blockAlign, 2);
        EXPECT_GE(w.samples.size(), size_t{13230});  // 0.30 s
        EXPECT_LE(w.samples.size(), size_t{19845});  // 0.45 s
        const int p = peak(w.samples);
        EXPECT_LE(p, minusThreeDb);
        EXPECT_GT(p, 3000) << "audible";
        // Silent ends: no click when playback starts or stops.
        if (w.samples.size() < 100) continue;
        EXPECT_LE(std::abs(int{w.samples.front()}), 16);
        EXPECT_LE(std::abs(int{w.samples.back()}), 16);
        EXPECT_LE(peak(w.samples, w.samples.size() - 44), 400) << "last millisecond";
    }
}

TEST(ArtgenSounds, KeysDifferResetIsFirmerAndTheHumRisesOrFalls) {
    const std::vector<Wave> s = allSounds();
    ASSERT_EQ(s.size(), 19u);
    for (int a = 0; a < 16; ++a) {
        for (int b = a + 1; b < 16; ++b) EXPECT_NE(s[a].samples, s[b].samples) << a << " " << b;
    }
    int loudestKey = 0;
    for (int k = 0; k < 16; ++k) loudestKey = std::max(loudestKey, peak(s[k].samples));
    EXPECT_GT(peak(s[16].samples), loudestKey);
    // After the snap, the power-on hum grows and the power-off hum dies away.
    EXPECT_GT(rms(s[17].samples, 0.25, 0.35), 1.5 * rms(s[17].samples, 0.05, 0.10));
    EXPECT_LT(rms(s[18].samples, 0.25, 0.35), 0.5 * rms(s[18].samples, 0.05, 0.10));
}

}  // namespace
}  // namespace kobalux
