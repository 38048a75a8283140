// The photograph of a canvas, in four steps:
//  1. the studio: a large soft box above and to the upper left of the board, a dim strip light
//     to the right and a room around them, kept as pictures of the sky seen from the board and
//     blurred once per surface roughness so reflections of any gloss are one lookup;
//  2. the camera: every picture pixel casts a ray from the lens, half a metre up, down into
//     the height map, so tall parts lean away from the centre and show their inner sides;
//  3. the light at the surface the ray meets: the soft box with a shadow traced back through
//     the height map (hard where a part meets the board, softer with distance), light bounced
//     from the room darkened in corners and crevices, and the reflections;
//  4. the lens and sensor: a little depth of field, bloom around the lit lamp, colour fringes
//     toward the corners, darker corners, the tone curve and fine noise.
#include "photo.h"

#include <array>
#include <cmath>

#include "noise.h"
#include "parallel.h"

namespace kobalux::artgen {

namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
    double dot(Vec3 b) const { return x * b.x + y * b.y + z * b.z; }
    Vec3 cross(Vec3 b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
    Vec3 unit() const {
        const double n = std::sqrt(x * x + y * y + z * z);
        return n > 0 ? Vec3{x / n, y / n, z / n} : Vec3{0, 0, 1};
    }
};

Vec3 fromAngles(double azimuthDeg, double elevationDeg) {
    const double a = azimuthDeg * M_PI / 180.0, e = elevationDeg * M_PI / 180.0;
    return {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
}

// ---------------------------------------------------------------------------------------------
// The studio.

// The soft box: toward the upper left of the board (azimuth measured with y pointing down the
// picture). The shadows fall away from its middle, and the flat board mirrors its upper half as
// one broad soft patch over the board's upper left quarter.
const Vec3 KeyDirection = fromAngles(-140.0, 66.0);
// Its diffuser's edges are sharp to within a degree or two, so where the glossy mask stops
// mirroring it shows.
constexpr double KeyHalfWidth = 30.0, KeyHalfHeight = 13.0, KeyEdge = 1.5;
// How far the soft box hangs from the board's middle (board pixels), and the point of the
// board it is turned toward.
constexpr double KeyReach = 4500.0, KeyAimX = 700.0, KeyAimY = 650.0;
// A clear coat's own roughness as a share of the surface's under it: the mask levels out
// over the laminate's weave, and more over the copper.
constexpr double CoatRoughness = 0.45;
// How much of the lights copper under a smooth coat mirrors, as a share of its colour.
constexpr double UnderCoat = 0.4;
// A much dimmer box high to the upper right fills the shadows; the board mirrors it only as a
// faint sheen, and the display's filter shows its lower edge.
const Vec3 FillDirection = fromAngles(-25.0, 70.0);
constexpr double FillHalfWidth = 22.0, FillHalfHeight = 9.0;
// A narrow strip low on the right, seen on the sides of round parts that face it.
const Vec3 StripDirection = fromAngles(18.0, 34.0);
constexpr double StripHalfWidth = 4.0, StripHalfHeight = 24.0;
// How bright the strip's line along the top of a side facing it is, and how far down the
// side (in pixels of height) it reaches.
constexpr double RimGlint = 9.0, RimDepth = 3.0;

// The card, in degrees from the soft box's middle (see cardSeen).
// Across it the card is even over all the filter mirrors and fades beyond, so its long edges
// fall outside the display's window.
constexpr double CardStart = 10.0, CardFull = 19.0, CardEnd = 38.0;
constexpr double CardAcross = 10.5, CardHalfWidth = 2.0, CardSoft = 2.5;

const Rgb KeyColour = SoftBoxColour;
const Rgb StripColour{0.86f, 0.93f, 1.0f};
const Rgb RoomColour{1.0f, 0.93f, 0.85f};

// How far inside an angular rectangle around centre a direction lies: 1 well inside, 0 outside,
// with soft edges.
// The angles, in degrees, at which direction d lies off centre across (a) and along (b) a
// panel facing centre; false where d points away from it.
bool panelAngles(Vec3 d, Vec3 centre, double& a, double& b) {
    const double along = d.dot(centre);
    if (along <= 0.05) return false;
    const Vec3 side = Vec3{-centre.y, centre.x, 0}.unit();
    const Vec3 up = centre.cross(side);
    a = std::atan(d.dot(side) / along) * 180.0 / M_PI;
    b = std::atan(d.dot(up) / along) * 180.0 / M_PI;
    return true;
}

double inPanel(Vec3 d, Vec3 centre, double halfW, double halfH, double soft) {
    double a = 0, b = 0;
    if (!panelAngles(d, centre, a, b)) return 0.0;
    return smoothstep(halfW + soft, halfW - soft, std::abs(a)) *
           smoothstep(halfH + soft, halfH - soft, std::abs(b));
}

// How much of the sky in direction d the camera and its stand hide: the camera straight
// overhead and the arm that holds it, reaching back to the stand's column behind the board's
// top edge. Glossy surfaces show them as a faint dark shape against what lies behind.
double standSeen(Vec3 d) {
    if (d.z <= 0.5) return 0.0;
    const double camera = smoothstep(0.9955, 0.9975, d.z);
    const Vec3 toward = fromAngles(-78.0, 0.0);
    const Vec3 across{-toward.y, toward.x, 0.0};
    // The arm is well out of focus in any reflection and its edges are soft.
    const double arm = smoothstep(0.075, 0.01, std::abs(d.dot(across))) * smoothstep(0.0, 0.06, d.dot(toward)) *
                       smoothstep(0.55, 0.7, d.z);
    return std::max(camera, arm);
}

// How much of the card beside the soft box direction d meets. It is measured along and
// across its length, in degrees of the box's own frame turned by 45 degrees: it lies along the
// line the display's filter mirrors, a broad card lit unevenly by the box's spill, brightest a
// little past the camera arm's reflection and fading slowly along and across it, so the filter
// shows it as one soft pale sheen with no edge anywhere in the window.
double cardSeen(Vec3 d) {
    double a = 0, b = 0;
    if (!panelAngles(d, KeyDirection, a, b)) return 0.0;
    const double length = (a + b) * M_SQRT1_2, across = (b - a) * M_SQRT1_2;
    return smoothstep(CardStart, CardFull, length) * smoothstep(CardEnd, CardFull + 1.0, length) *
           smoothstep(CardAcross + CardHalfWidth + CardSoft, CardAcross + CardHalfWidth, across) *
           smoothstep(CardAcross - CardHalfWidth - CardSoft, CardAcross - CardHalfWidth, across);
}

// What a surface reflecting in direction d sees of the lights: the soft box where the
// shadows say it is, as bright as its diffuse light on the board makes it (its light spread
// over the fifth of a steradian it fills), the fill and the strip far dimmer.
Rgb lightsSeen(Vec3 d) {
    const double key = inPanel(d, KeyDirection, KeyHalfWidth, KeyHalfHeight, KeyEdge);
    // The diffuser is brighter in its middle, with a hot spot where the lamp behind it
    // shows through, falls off toward its rim and has a darker seam across it. Only glossy
    // surfaces show the hot spot; satin ones blur it into the rest.
    const double middle = inPanel(d, KeyDirection, 16.0, 7.0, 7.0);
    const double hot = inPanel(d, KeyDirection, 4.0, 3.0, 3.0);
    const double seam = 1.0 - 0.15 * inPanel(d, KeyDirection, 0.6, KeyHalfHeight, 0.5);
    const double strip = inPanel(d, StripDirection, StripHalfWidth, StripHalfHeight, 1.5);
    const double fill = inPanel(d, FillDirection, FillHalfWidth, FillHalfHeight, 3.5);
    // A white card clipped up beside the soft box catches its light: a long soft band that
    // mirror-smooth surfaces (the display's filter, chrome) show as a pale sheen, and rougher
    // ones spread too thin to see.
    const double card = cardSeen(d);
    const Rgb lights = KeyColour * (key * (7.0 + 8.0 * middle + 22.0 * hot) * seam + 4.0 * card) +
                       StripColour * (strip * 4.0) + StripColour * (fill * 1.4);
    return lights * (1.0 - 0.35 * standSeen(d));
}

// What it sees of the room: pale walls low around the board, a dimmer ceiling, the camera and
// its stand overhead; below the horizon the lit board and table around the part.
Rgb roomSeen(Vec3 d) {
    double v;
    if (d.z >= 0) {
        const double elevation = std::asin(std::min(1.0, d.z)) * 180.0 / M_PI;
        v = 0.2 + 0.5 * smoothstep(60.0, 15.0, elevation);
        // A window far off to the right, its light soft through a blind.
        const Vec3 window = fromAngles(20.0, 22.0);
        v += 1.4 * smoothstep(0.94, 0.975, d.dot(window));
        // The camera and its stand, and the photographer's shoulder, dark against the ceiling.
        const Vec3 shoulder = fromAngles(70.0, 72.0);
        const double photographer = smoothstep(0.992, 0.996, d.dot(shoulder));
        v *= (1.0 - 0.75 * standSeen(d)) * (1.0 - 0.5 * photographer);
        // Black cloths hung low round the table to keep stray light off the board: narrow
        // dark bands that mirror-smooth metal shows crisply and rougher surfaces blur away.
        const double azimuth = std::atan2(d.y, d.x) * 180.0 / M_PI;
        const double cloth = std::max({smoothstep(9.0, 5.0, std::abs(azimuth - 125.0)),
                                       smoothstep(7.0, 4.0, std::abs(azimuth + 60.0)),
                                       smoothstep(8.0, 4.0, std::abs(azimuth - 45.0))}) *
                             smoothstep(48.0, 38.0, elevation);
        v *= 1.0 - 0.85 * cloth;
    } else {
        v = 0.22;
    }
    return RoomColour * v;
}

// The sky as seen from the board, in a stereographic disk (the zenith at the centre, the
// horizon at radius 1), blurred once per roughness step.
class Sky {
public:
    static constexpr int Size = 192;
    static constexpr double Reach = 1.35;  // disk radius at the picture's edge
    static constexpr int Levels = 7;
    static constexpr std::array<double, Levels> Roughness{0.0, 0.12, 0.25, 0.4, 0.6, 0.8, 1.0};

    explicit Sky(Rgb (*seen)(Vec3)) {
        std::vector<Rgb> base(static_cast<size_t>(Size) * Size);
        for (int j = 0; j < Size; ++j) {
            for (int i = 0; i < Size; ++i) {
                // Four samples per cell keep the panels' edges smooth.
                Rgb sum;
                for (int s = 0; s < 4; ++s) {
                    const double u = ((i + 0.25 + 0.5 * (s & 1)) / Size * 2 - 1) * Reach;
                    const double v = ((j + 0.25 + 0.5 * (s >> 1)) / Size * 2 - 1) * Reach;
                    sum = sum + seen(fromDisk(u, v));
                }
                base[static_cast<size_t>(j) * Size + i] = sum * 0.25;
            }
        }
        for (int l = 0; l < Levels; ++l) {
            const double alpha = Roughness[l] * Roughness[l];
            levels_[l] = blur(base, alpha * 0.75 * Size / (2 * Reach));
        }
    }

    // The light arriving from direction d off a surface of roughness r.
    Rgb at(Vec3 d, double r) const {
        // Directions below the horizon land beyond its ring and are held at the disk's rim,
        // which sees the floor: a part's side tilted away from the lens mirrors the floor and
        // the room low around the table, never the lights overhead.
        const double k = 1.0 / std::max(1e-6, 1.0 + d.z);
        double u = d.x * k, v = d.y * k;
        const double rad = std::sqrt(u * u + v * v);
        if (rad > Reach * 0.995) {
            u *= Reach * 0.995 / rad;
            v *= Reach * 0.995 / rad;
        }
        const double fx = (u / Reach + 1) * 0.5 * Size - 0.5;
        const double fy = (v / Reach + 1) * 0.5 * Size - 0.5;
        double lf = 0;
        for (int l = 0; l + 1 < Levels; ++l) {
            if (r <= Roughness[l + 1] || l + 2 == Levels) {
                lf = l + clamp01((r - Roughness[l]) / (Roughness[l + 1] - Roughness[l]));
                break;
            }
        }
        const int l0 = static_cast<int>(lf);
        const double t = lf - l0;
        const Rgb a = sample(levels_[l0], fx, fy);
        if (t <= 0 || l0 + 1 >= Levels) return a;
        return mix(a, sample(levels_[l0 + 1], fx, fy), t);
    }

private:
    static Vec3 fromDisk(double u, double v) {
        const double r2 = u * u + v * v;
        return {2 * u / (1 + r2), 2 * v / (1 + r2), (1 - r2) / (1 + r2)};
    }

    static Rgb sample(const std::vector<Rgb>& img, double fx, double fy) {
        const int ix = std::clamp(static_cast<int>(std::floor(fx)), 0, Size - 2);
        const int iy = std::clamp(static_cast<int>(std::floor(fy)), 0, Size - 2);
        const double tx = clamp01(fx - ix), ty = clamp01(fy - iy);
        const Rgb* r0 = &img[static_cast<size_t>(iy) * Size + ix];
        const Rgb* r1 = r0 + Size;
        return mix(mix(r0[0], r0[1], tx), mix(r1[0], r1[1], tx), ty);
    }

    // Three box blurs in each direction make a Gaussian of deviation sigma (cells).
    static std::vector<Rgb> blur(std::vector<Rgb> img, double sigma) {
        const int radius = static_cast<int>(std::lround(std::sqrt(sigma * sigma * 4.0 + 1.0) / 2.0 - 0.5));
        if (radius < 1) return img;
        std::vector<Rgb> line(Size);
        for (int pass = 0; pass < 6; ++pass) {
            const bool rows = pass % 2 == 0;
            for (int a = 0; a < Size; ++a) {
                auto at = [&](int b) -> Rgb& {
                    b = std::clamp(b, 0, Size - 1);
                    return rows ? img[static_cast<size_t>(a) * Size + b]
                                : img[static_cast<size_t>(b) * Size + a];
                };
                Rgb sum;
                for (int b = -radius; b <= radius; ++b) sum = sum + at(b);
                for (int b = 0; b < Size; ++b) {
                    line[b] = sum * (1.0 / (2 * radius + 1));
                    sum = sum + at(b + radius + 1) - at(b - radius);
                }
                for (int b = 0; b < Size; ++b) at(b) = line[b];
            }
        }
        return img;
    }

    std::array<std::vector<Rgb>, Levels> levels_;
};

const Sky& lightsSky() {
    static const Sky sky(&lightsSeen);
    return sky;
}

const Sky& roomSky() {
    static const Sky sky(&roomSeen);
    return sky;
}

// ---------------------------------------------------------------------------------------------
// The height map as the rays see it.

constexpr int Tile = 16;
constexpr double DeepestHole = -24.0;  // no hole of the board goes deeper

class Relief {
public:
    explicit Relief(const Canvas& c) : c_(c), w_(c.width()), h_(c.height()), hs_(c.heights()) {
        left_ = c.window().left();
        top_ = c.window().top();
        tw_ = (w_ + Tile - 1) / Tile;
        th_ = (h_ + Tile - 1) / Tile;
        std::vector<float> tiles(static_cast<size_t>(tw_) * th_, 0.0f);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                float& t = tiles[static_cast<size_t>(y / Tile) * tw_ + x / Tile];
                t = std::max(t, hs_[static_cast<size_t>(y) * w_ + x]);
            }
        }
        for (float v : tiles) top_height_ = std::max(top_height_, static_cast<double>(v));
        // What a ray starting in a tile can meet lies along its way: toward the lens centre for
        // a camera ray, toward the light for a shadow ray. Each tile keeps the highest point of
        // the tiles (and their neighbours) along that way.
        const std::vector<float> near = dilate(tiles, 1);
        const double lx = KeyDirection.x, ly = KeyDirection.y;
        const double flat = std::sqrt(lx * lx + ly * ly);
        const double shadowReach = top_height_ / ShadowRise();
        cameraMax_.assign(tiles.size(), 0.0f);
        shadowMax_.assign(tiles.size(), 0.0f);
        for (int ty = 0; ty < th_; ++ty) {
            for (int tx = 0; tx < tw_; ++tx) {
                const double cx = left_ + (tx + 0.5) * Tile, cy = top_ + (ty + 0.5) * Tile;
                const double ux = (Lens::CentreX - cx) / Lens::Distance, uy = (Lens::CentreY - cy) / Lens::Distance;
                const size_t i = static_cast<size_t>(ty) * tw_ + tx;
                cameraMax_[i] = sweep(near, cx, cy, ux * top_height_, uy * top_height_);
                shadowMax_[i] = sweep(near, cx, cy, lx / flat * shadowReach, ly / flat * shadowReach);
            }
        }
        blurred_.reserve(AoRadii.size());
        for (int r : AoRadii) blurred_.push_back(boxBlur(hs_, r));
    }

    static double ShadowRise() {
        return KeyDirection.z / std::sqrt(KeyDirection.x * KeyDirection.x + KeyDirection.y * KeyDirection.y);
    }

    double topHeight() const { return top_height_; }

    // Bilinear height at board point (x, y); the board level outside the canvas.
    double at(double x, double y) const {
        const double fx = x - left_ - 0.5, fy = y - top_ - 0.5;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const double tx = fx - ix, ty = fy - iy;
        const double a = raw(ix, iy), b = raw(ix + 1, iy), c = raw(ix, iy + 1), d = raw(ix + 1, iy + 1);
        return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
    }

    double raw(int ix, int iy) const {
        if (ix < 0 || iy < 0 || ix >= w_ || iy >= h_) return 0.0;
        return hs_[static_cast<size_t>(iy) * w_ + ix];
    }

    // The highest point a camera ray or a shadow ray starting near (x, y) can meet.
    double cameraCeiling(double x, double y) const { return tileValue(cameraMax_, x, y); }
    double shadowCeiling(double x, double y) const { return tileValue(shadowMax_, x, y); }

    // The surface normal at (x, y), from the slopes of the four nearest pixels.
    Vec3 normal(double x, double y) const {
        const double fx = x - left_ - 0.5, fy = y - top_ - 0.5;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const double tx = fx - ix, ty = fy - iy;
        // Where one neighbour lies across a part's edge (a step of several pixels) and the
        // other does not, the slope is taken on the part's own side: otherwise the outermost
        // ring of a part's top tilts toward the step and glints, pixel by pixel, round its rim.
        auto slope = [this](int i, int j, double& sx, double& sy) {
            constexpr double Step = 3.0;
            auto pick = [](double ahead, double behind) {
                const bool stepAhead = std::abs(ahead) > Step, stepBehind = std::abs(behind) > Step;
                if (stepAhead != stepBehind) return stepAhead ? behind : ahead;
                return 0.5 * (ahead + behind);
            };
            const double here = raw(i, j);
            sx = pick(raw(i + 1, j) - here, here - raw(i - 1, j));
            sy = pick(raw(i, j + 1) - here, here - raw(i, j - 1));
        };
        double ax, ay, bx, by, cx, cy, dx, dy;
        slope(ix, iy, ax, ay);
        slope(ix + 1, iy, bx, by);
        slope(ix, iy + 1, cx, cy);
        slope(ix + 1, iy + 1, dx, dy);
        const double sx = mix(mix(ax, bx, tx), mix(cx, dx, tx), ty);
        const double sy = mix(mix(ay, by, tx), mix(cy, dy, tx), ty);
        return Vec3{-sx, -sy, 1.0}.unit();
    }

    // How surely the height at (x, y) climbs a slope the map resolves (a keycap's skirt,
    // several texels wide) rather than a part's edge it cannot (one step and flat again): 1
    // where the steps on both sides of a texel are alike and steep, 0 at an edge or on the flat.
    // Taken bilinearly from the four texels round the point, so it changes smoothly across a
    // slope instead of texel by texel.
    double resolvedSlope(double x, double y) const {
        const double fx = x - left_ - 0.5, fy = y - top_ - 0.5;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const double tx = fx - ix, ty = fy - iy;
        auto steady = [this](int i, int j) {
            auto along = [](double ahead, double behind, bool& edge) {
                const double big = std::max(std::abs(ahead), std::abs(behind));
                const double like = ahead * behind > 0 ? std::min(std::abs(ahead), std::abs(behind)) / big : 0.0;
                if (big > 3.0 && like < 0.25) edge = true;
                return smoothstep(1.0, 2.0, big) * smoothstep(0.2, 0.45, like);
            };
            const double here = raw(i, j);
            bool edge = false;
            const double sx = along(raw(i + 1, j) - here, here - raw(i - 1, j), edge);
            const double sy = along(raw(i, j + 1) - here, here - raw(i, j - 1), edge);
            return edge ? 0.0 : std::max(sx, sy);
        };
        return mix(mix(steady(ix, iy), steady(ix + 1, iy), tx), mix(steady(ix, iy + 1), steady(ix + 1, iy + 1), tx), ty);
    }

    // The surface normal at (x, y) from the height averaged over a few pixels: a resolved
    // slope's shading, free of the texels' steps.
    Vec3 smoothNormal(double x, double y) const {
        const std::vector<float>& m = blurred_[0];
        const double gx = 0.5 * (sampleSmooth(m, x + 1.0, y) - sampleSmooth(m, x - 1.0, y));
        const double gy = 0.5 * (sampleSmooth(m, x, y + 1.0) - sampleSmooth(m, x, y - 1.0));
        return Vec3{-gx, -gy, 1.0}.unit();
    }

    // How much of the room's light reaches a point at height z: less at the foot of walls and
    // in holes, judged from the board's height averaged over widening neighbourhoods.
    // On a part's side (out: which way it faces, as long as it is a wall) the neighbourhoods
    // are taken in front of it, so the part's own body does not count against it and the side
    // darkens smoothly toward its foot.
    double openness(double x, double y, double z, Vec3 out = {}) const {
        double occluded = 0;
        for (size_t i = 0; i < AoRadii.size(); ++i) {
            const double reach = AoRadii[i] + 1.0;
            const double around = sampleSmooth(blurred_[i], x + out.x * reach, y + out.y * reach);
            occluded += AoWeight[i] * clamp01((around - z) / (AoRadii[i] * 1.3));
        }
        return 1.0 - std::min(0.85, occluded);
    }

    // Which way a part's side faces at (x, y): down the slope of the height averaged over a
    // few pixels, so a round part's side turns smoothly instead of following the pixels' steps.
    Vec3 wallFacing(double x, double y) const {
        const std::vector<float>& m = blurred_[1];
        const double gx = sampleSmooth(m, x + 1.5, y) - sampleSmooth(m, x - 1.5, y);
        const double gy = sampleSmooth(m, x, y + 1.5) - sampleSmooth(m, x, y - 1.5);
        return Vec3{-gx, -gy, 0.0}.unit();
    }

    // The highest and lowest heights of the 4 x 4 pixels around (x, y).
    void span(double x, double y, double& lo, double& hi) const {
        const int ix = static_cast<int>(std::floor(x - left_ - 0.5)), iy = static_cast<int>(std::floor(y - top_ - 0.5));
        lo = hi = raw(ix, iy);
        for (int j = -1; j <= 2; ++j) {
            for (int i = -1; i <= 2; ++i) {
                const double h = raw(ix + i, iy + j);
                lo = std::min(lo, h);
                hi = std::max(hi, h);
            }
        }
    }

    const Canvas& canvas() const { return c_; }
    int left() const { return left_; }
    int top() const { return top_; }

private:
    static constexpr std::array<int, 4> AoRadii{2, 7, 20, 48};
    static constexpr std::array<double, 4> AoWeight{0.45, 0.45, 0.4, 0.3};

    double sampleSmooth(const std::vector<float>& m, double x, double y) const {
        const double fx = x - left_ - 0.5, fy = y - top_ - 0.5;
        const int ix = std::clamp(static_cast<int>(std::floor(fx)), 0, w_ - 2);
        const int iy = std::clamp(static_cast<int>(std::floor(fy)), 0, h_ - 2);
        const double tx = std::clamp(fx - ix, 0.0, 1.0), ty = std::clamp(fy - iy, 0.0, 1.0);
        const float* r0 = &m[static_cast<size_t>(iy) * w_ + ix];
        const float* r1 = r0 + w_;
        return mix(mix(r0[0], r0[1], tx), mix(r1[0], r1[1], tx), ty);
    }

    double tileValue(const std::vector<float>& m, double x, double y) const {
        const int tx = std::clamp((static_cast<int>(x) - left_) / Tile, 0, tw_ - 1);
        const int ty = std::clamp((static_cast<int>(y) - top_) / Tile, 0, th_ - 1);
        return m[static_cast<size_t>(ty) * tw_ + tx];
    }

    // The highest tile value met going from board point (x, y) by (dx, dy).
    float sweep(const std::vector<float>& tiles, double x, double y, double dx, double dy) const {
        const double len = std::sqrt(dx * dx + dy * dy);
        const int steps = static_cast<int>(std::ceil(len / (Tile * 0.5))) + 1;
        float m = 0.0f;
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            const int tx = std::clamp((static_cast<int>(x + dx * t) - left_) / Tile, 0, tw_ - 1);
            const int ty = std::clamp((static_cast<int>(y + dy * t) - top_) / Tile, 0, th_ - 1);
            m = std::max(m, tiles[static_cast<size_t>(ty) * tw_ + tx]);
        }
        return m;
    }

    std::vector<float> dilate(const std::vector<float>& tiles, int r) const {
        std::vector<float> out(tiles.size(), 0.0f);
        for (int ty = 0; ty < th_; ++ty) {
            for (int tx = 0; tx < tw_; ++tx) {
                float m = 0.0f;
                for (int j = std::max(0, ty - r); j <= std::min(th_ - 1, ty + r); ++j) {
                    for (int i = std::max(0, tx - r); i <= std::min(tw_ - 1, tx + r); ++i) {
                        m = std::max(m, tiles[static_cast<size_t>(j) * tw_ + i]);
                    }
                }
                out[static_cast<size_t>(ty) * tw_ + tx] = m;
            }
        }
        return out;
    }

    // Two box blurs of radius r in each direction, the board level beyond the edges.
    std::vector<float> boxBlur(const std::vector<float>& in, int r) const {
        std::vector<float> a = in, b(in.size());
        for (int pass = 0; pass < 2; ++pass) {
            parallelRows(0, h_, [&](int y) {
                const float* src = &a[static_cast<size_t>(y) * w_];
                float* dst = &b[static_cast<size_t>(y) * w_];
                double sum = 0;
                for (int x = -r; x <= r; ++x) sum += (x >= 0 && x < w_) ? src[x] : 0.0f;
                for (int x = 0; x < w_; ++x) {
                    dst[x] = static_cast<float>(sum / (2 * r + 1));
                    const int add = x + r + 1, sub = x - r;
                    sum += (add < w_ ? src[add] : 0.0f) - (sub >= 0 ? src[sub] : 0.0f);
                }
            });
            parallelRows(0, w_, [&](int x) {
                double sum = 0;
                auto v = [&](int y) { return (y >= 0 && y < h_) ? b[static_cast<size_t>(y) * w_ + x] : 0.0f; };
                for (int y = -r; y <= r; ++y) sum += v(y);
                for (int y = 0; y < h_; ++y) {
                    a[static_cast<size_t>(y) * w_ + x] = static_cast<float>(sum / (2 * r + 1));
                    sum += v(y + r + 1) - v(y - r);
                }
            });
        }
        return a;
    }

    const Canvas& c_;
    int w_, h_, left_ = 0, top_ = 0, tw_ = 0, th_ = 0;
    const std::vector<float>& hs_;
    double top_height_ = 0;
    std::vector<float> cameraMax_, shadowMax_;
    std::vector<std::vector<float>> blurred_;
};

struct Hit {
    double x, y, z;
};

// The camera is not quite square to the board: turned a hair about the middle of the display
// (where the lit digits must land on the unlit ones) and tilted a little toward the board's top,
// so the top edge comes out a fraction wider than the bottom. The board point each picture
// point looks at.
constexpr double TurnPivotX = 1885.0, TurnPivotY = 705.0;
constexpr double Turn = 0.0016;  // radians, about 0.09 degrees
constexpr double Keystone = 0.0014;  // the top wider than the bottom by this share
QPointF aimed(double px, double py) {
    const double dx = px - TurnPivotX, dy = py - TurnPivotY;
    const double x = TurnPivotX + dx - dy * Turn, y = TurnPivotY + dy + dx * Turn;
    const double k = 1.0 + Keystone * (y - Lens::CentreY) / (2.0 * Lens::CentreY);
    return {Lens::CentreX + (x - Lens::CentreX) * k, y};
}

// Where the ray through picture point (px, py) meets the board or a part on it.
Hit castRay(const Relief& relief, double px, double py) {
    const QPointF aim = aimed(px, py);
    px = aim.x();
    py = aim.y();
    const double ux = (px - Lens::CentreX) / Lens::Distance;
    const double uy = (py - Lens::CentreY) / Lens::Distance;
    const double lean = std::sqrt(ux * ux + uy * uy);
    const double zTop = relief.cameraCeiling(px, py) + 0.01;
    auto f = [&](double z) { return relief.at(px - ux * z, py - uy * z) - z; };
    double z = zTop, fz = f(z);
    if (fz >= 0) return {px - ux * z, py - uy * z, z};
    const double dz = std::min(6.0, 0.45 / std::max(lean, 1e-6));
    for (;;) {
        const double z2 = std::max(DeepestHole, z - dz);
        const double f2 = f(z2);
        if (f2 >= 0 || z2 <= DeepestHole) {
            double lo = z2, hi = z;  // f(lo) >= 0 > f(hi)
            for (int i = 0; i < 7; ++i) {
                const double mid = 0.5 * (lo + hi);
                (f(mid) >= 0 ? lo : hi) = mid;
            }
            const double zh = 0.5 * (lo + hi);
            return {px - ux * zh, py - uy * zh, zh};
        }
        z = z2;
    }
}

// How much of the soft box a point at height z sees past the parts around it.
double keyVisibility(const Relief& relief, double x, double y, double z) {
    if (relief.shadowCeiling(x, y) <= z + 0.4) return 1.0;
    const double lx = KeyDirection.x, ly = KeyDirection.y;
    const double flat = std::sqrt(lx * lx + ly * ly);
    const double dx = lx / flat, dy = ly / flat;
    const double rise = Relief::ShadowRise();
    const double ceiling = relief.topHeight();
    // The soft box spans some twenty degrees: the penumbra widens with distance.
    constexpr double Spread = 0.42;
    double visible = 1.0;
    for (double t = 0.6;; t += std::max(0.5, t * 0.06)) {
        const double zr = z + 0.35 + t * rise;
        if (zr > ceiling) break;
        const double e = relief.at(x + dx * t, y + dy * t) - zr;
        visible = std::min(visible, clamp01(0.5 - e / (0.8 + Spread * t)));
        if (visible <= 0.0) return 0.0;
    }
    return visible;
}

// The surface a ray met. On the steep wall at a part's edge the texels around the hit mix the
// part with the board below it; the wall takes the part's surface.
Texel surfaceAt(const Relief& relief, const Hit& hit, double* wall, double* step = nullptr) {
    const Canvas& c = relief.canvas();
    const double fx = hit.x - relief.left() - 0.5, fy = hit.y - relief.top() - 0.5;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    const int bx = c.window().left(), by = c.window().top();
    auto clampX = [&](int i) { return std::clamp(i, 0, c.width() - 1) + bx; };
    auto clampY = [&](int j) { return std::clamp(j, 0, c.height() - 1) + by; };
    const Texel* t[4] = {&c.texel(clampX(ix), clampY(iy)), &c.texel(clampX(ix + 1), clampY(iy)),
                         &c.texel(clampX(ix), clampY(iy + 1)), &c.texel(clampX(ix + 1), clampY(iy + 1))};
    const double h[4] = {relief.raw(ix, iy), relief.raw(ix + 1, iy), relief.raw(ix, iy + 1),
                         relief.raw(ix + 1, iy + 1)};
    const double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    double lo = h[0], hi = h[0];
    for (int i = 1; i < 4; ++i) {
        lo = std::min(lo, h[i]);
        hi = std::max(hi, h[i]);
    }
    // A step of several pixels between neighbouring texels is a wall the map cannot resolve;
    // a steep slope spread over several texels (a keycap's skirt) is resolved and is not.
    const double stepped = smoothstep(3.0, 8.0, hi - lo) * smoothstep(lo + 0.15, lo + 0.7, hit.z);
    // A slope the map resolves is shaded as the slope it is, not as a wall.
    const double resolved = relief.resolvedSlope(hit.x, hit.y);
    const double onWall = stepped * (1.0 - resolved);
    *wall = onWall;
    if (step != nullptr) *step = hi - lo;
    // On a wall the part's side takes the colour of its rim above the hit: the higher texels
    // of the four by four around it weigh more, and all of them by their distance from the
    // hit, so the side's colour turns smoothly round the part instead of copying the steps of
    // the rim's pixels down the side.
    Texel out;
    Rgb albedo, glowing;
    Material m{0, 0, 0, 0};
    auto add = [&](const Texel& texel, double k) {
        albedo = albedo + texel.albedo * k;
        glowing = glowing + texel.emission() * k;
        const Material mi = texel.material();
        m.rough += static_cast<float>(mi.rough * k);
        m.metal += static_cast<float>(mi.metal * k);
        m.spec += static_cast<float>(mi.spec * k);
        m.coat += static_cast<float>(mi.coat * k);
    };
    // A steep slope seen from above the lens spreads each texel over several pixels: its
    // colour is taken smoothly from the 4 x 4 round the hit, so the texels' own small
    // differences do not streak it.
    const double spread = resolved * (1 - onWall);
    for (int i = 0; i < 4; ++i) {
        if (onWall < 1) add(*t[i], w[i] * (1 - onWall - spread));
    }
    if (spread > 0) {
        double k16[16], sum = 0;
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                const double ddx = i - 1 - tx, ddy = j - 1 - ty;
                sum += k16[j * 4 + i] = std::exp(-(ddx * ddx + ddy * ddy) / (2 * 0.9 * 0.9));
            }
        }
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                add(c.texel(clampX(ix - 1 + i), clampY(iy - 1 + j)), k16[j * 4 + i] / sum * spread);
            }
        }
    }
    if (onWall > 0) {
        double around[16], lo4 = hi, hi4 = hi;
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                around[j * 4 + i] = relief.raw(ix - 1 + i, iy - 1 + j);
                lo4 = std::min(lo4, around[j * 4 + i]);
                hi4 = std::max(hi4, around[j * 4 + i]);
            }
        }
        double k16[16], sum = 0;
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                const double ddx = i - 1 - tx, ddy = j - 1 - ty;
                const double near = std::exp(-(ddx * ddx + ddy * ddy) / (2 * 0.8 * 0.8));
                const double k = near * std::exp((around[j * 4 + i] - hi4) * 6.0 / std::max(1.5, hi4 - lo4));
                k16[j * 4 + i] = k;
                sum += k;
            }
        }
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                add(c.texel(clampX(ix - 1 + i), clampY(iy - 1 + j)), k16[j * 4 + i] / sum * onWall);
            }
        }
    }
    // A printed sleeve's side has a colour of its own at every height.
    for (const Sleeve& sl : c.sleeves()) {
        const double dx = hit.x - sl.centre.x(), dy = hit.y - sl.centre.y();
        if (onWall <= 0 || hit.z >= sl.top || std::abs(std::hypot(dx, dy) - sl.radius) > 2.5) continue;
        albedo = mix(albedo, sl.colour(std::atan2(dy, dx), hit.z), onWall);
    }
    out.albedo = albedo;
    out.setMaterial(m);
    out.setEmission(glowing);
    // The part is the one whose texel weighs most, the higher ones more on a wall.
    double up[4], upSum = 0;
    for (int i = 0; i < 4; ++i) {
        up[i] = w[i] * std::exp((h[i] - hi) * 6.0 / std::max(1.5, hi - lo)) + 1e-9;
        upSum += up[i];
    }
    int best = 0;
    double bestW = -1;
    for (int i = 0; i < 4; ++i) {
        const double k = w[i] * (1 - stepped) + up[i] / upSum * stepped;
        if (k > bestW) bestW = k, best = i;
    }
    out.part = t[best]->part;
    return out;
}

// The soft box's light on a point of the board, against what the board's middle gets: it
// hangs some 0.6 m off the middle, so the light falls off with the square of the distance,
// and it is turned a little toward the board's upper left, its face giving less light the
// farther off its axis it is seen. The upper left corner gets about a seventh more than the
// middle, the lower right only half.
class KeyFallOff {
public:
    KeyFallOff() : box_(Vec3{Lens::CentreX, Lens::CentreY, 0.0} + KeyDirection * KeyReach),
                   axis_((Vec3{KeyAimX, KeyAimY, 0.0} - box_).unit()) {
        middle_ = 1.0 / raw(Vec3{Lens::CentreX, Lens::CentreY, 0.0});
    }
    double operator()(const Hit& hit) const { return raw(Vec3{hit.x, hit.y, hit.z}) * middle_; }

private:
    double raw(Vec3 p) const {
        const Vec3 d = p - box_;
        const double r2 = d.dot(d);
        const double off = std::max(0.0, axis_.dot(d) / std::sqrt(r2));
        return off * off * off / r2;
    }
    Vec3 box_, axis_;
    double middle_ = 1.0;
};

double keyFallOff(const Hit& hit) {
    static const KeyFallOff fallOff;
    return fallOff(hit);
}

// How far the surfaces' own fine texture tilts their normals: a matte moulding's stipple and
// a metal's brushing.
constexpr double MicroStipple = 0.06, MicroBrush = 0.035;

// The lit lamp's light: deep red-orange through its jewel.
const Rgb LampLight{1.0f, 0.2f, 0.05f};
// How much of its halo in the lens is added to the picture.
constexpr double LampHalo = 4.0;

// The lamp's light and halo fade out toward the edges of the area the power-off picture
// replaces, so the two pictures meet without a seam.
double lampReachFade(const PhotoSettings& settings, double x, double y) {
    const QRectF& area = settings.lampReach;
    if (area.isEmpty()) return 1.0;
    const double edge = std::min({x - area.left(), area.right() - x, y - area.top(), area.bottom() - y});
    return smoothstep(3.0, 18.0, edge);
}

// The light leaving the surface at a hit toward the lens.
Rgb shade(const Relief& relief, const Hit& hit, const Texel& s, double wall, const PhotoSettings& settings,
          Rgb* emitted) {
    const Material m = s.material();
    Vec3 n = relief.normal(hit.x, hit.y);
    // On a steep slope the map resolves (a keycap's skirt) the texels' one-pixel slopes would
    // streak its shading: it takes the slope of the height averaged over a few pixels.
    const double smooth = relief.resolvedSlope(hit.x, hit.y);
    if (smooth > 0) n = (n * (1.0 - smooth) + relief.smoothNormal(hit.x, hit.y) * smooth).unit();
    // Each surface's own fine texture, too fine for the maps: moulded epoxy and other matte
    // plastics a fine stipple, plated and machined metal a faint brushing along the board's
    // length; the glossy mask and mirror-smooth parts stay as drawn.
    const double flat = 1.0 - wall;
    const double stipple = MicroStipple * smoothstep(0.44, 0.56, m.rough) * (1.0 - m.metal) * (1.0 - m.coat) * flat;
    const double brushed = MicroBrush * m.metal * smoothstep(0.2, 0.32, m.rough) * flat;
    if (stipple > 0 || brushed > 0) {
        const double sx = stipple * gradientNoise(hit.x * 0.9, hit.y * 0.9, 0x5717u);
        const double sy = stipple * gradientNoise(hit.x * 0.9, hit.y * 0.9, 0x5718u) +
                          brushed * gradientNoise(hit.x * 0.05, hit.y * 1.3, 0xB125u);
        n = (n + Vec3{sx, sy, 0.0}).unit();
    }
    // A part's side is a step of a pixel or so in the height map, too sharp for the slope to
    // say more than which way it faces: it is lit as an upright wall facing that way.
    Vec3 out;
    if (wall > 0) {
        out = relief.wallFacing(hit.x, hit.y) * wall;
        n = (n * (1.0 - wall) + out).unit();
    }
    const Vec3 v = (Vec3{Lens::CentreX, Lens::CentreY, Lens::Distance} - Vec3{hit.x, hit.y, hit.z}).unit();
    const double nv = std::max(1e-3, n.dot(v));
    const Vec3 r = n * (2 * n.dot(v)) - v;

    // A side's own body does not shade it: the shadow and the room's light are looked for
    // from just in front of it.
    const double visible = keyVisibility(relief, hit.x + out.x, hit.y + out.y, hit.z);
    const double open = relief.openness(hit.x, hit.y, hit.z, out);

    // Diffuse: the soft box as one broad light, the strip, the room.
    const double nk = std::max(0.0, n.dot(KeyDirection));
    const double ns = std::max(0.0, n.dot(StripDirection));
    const double nf = std::max(0.0, n.dot(FillDirection));
    // The room's light comes mostly off the walls and ceiling near the soft box, so it falls
    // off across the board too, if only half as fast.
    const double falloff = keyFallOff(hit);
    Rgb diffuseLight = KeyColour * (2.35 * nk * visible * falloff) +
                       StripColour * ((0.22 * ns + 0.3 * nf) * open) +
                       RoomColour * ((0.34 + 0.12 * n.z) * open * std::sqrt(falloff));
    if (settings.lampLit) {
        const double dx = settings.lamp.x() - hit.x, dy = settings.lamp.y() - hit.y;
        const double dz = settings.lampHeight - hit.z;
        const double dist = std::sqrt(dx * dx + dy * dy);
        // Falling off with the square of the distance, faint but red on the cream lettering
        // beside it, gone before the edges of the area the power-off picture replaces.
        const double reach = lampReachFade(settings, hit.x, hit.y) / (1.0 + (dist / 38.0) * (dist / 38.0));
        if (reach > 0.002) {
            const Vec3 toLamp = Vec3{dx, dy, std::max(dz, 4.0)}.unit();
            const double lit = std::max(0.0, n.dot(toLamp)) * reach;
            diffuseLight = diffuseLight + LampLight * (14.0 * lit);
        }
    }

    // Reflections of the lights (shaded with the key) and of the room (in the open).
    // A mirror-smooth surface sees the lights along one steep ray that clears the low walls
    // round it (the display's bezel), so the walls' shade of the room does not dim it; a rough
    // one gathers from a wide cone and is shaded as the room's light is.
    auto reflect = [&](double rough) {
        const double clear = mix(1.0, open, smoothstep(0.03, 0.2, rough));
        return lightsSky().at(r, rough) * (0.15 + 0.85 * visible) * clear +
               roomSky().at(r, rough) * open;
    };
    // A wall is the map's step at a part's edge, its facing only guessed: it gets no grazing
    // boost, or thin round parts (wires, leads) would wear a bright outline on one side.
    const double m1 = 1.0 - nv, fresnel = m1 * m1 * m1 * m1 * m1 * (1.0 - wall);
    const Rgb f0 = mix(Rgb{0.08f, 0.08f, 0.08f} * m.spec, s.albedo, m.metal);
    const double grazing = std::max(0.0, 1.0 - m.rough) * fresnel;
    const Rgb f = f0 + (Rgb{1, 1, 1} - f0) * grazing;
    // The rounded edge along the top of a tall part's side, where it turns toward the strip
    // light, mirrors it as a thin bright line; the map's step is too sharp to carry that
    // edge's slope, so it is lit from how near the hit lies to the top of the side.
    Rgb rim;
    if (wall > 0.5) {
        const Vec3 toStrip = Vec3{StripDirection.x, StripDirection.y, 0.0}.unit();
        const double facing = out.unit().dot(toStrip);
        if (facing > 0.2) {
            double lo = 0, hi = 0;
            relief.span(hit.x, hit.y, lo, hi);
            const double near = smoothstep(RimDepth, 0.3, hi - hit.z) * smoothstep(10.0, 20.0, hi - lo);
            rim = StripColour * (RimGlint * near * smoothstep(0.2, 0.8, facing) * visible) * f;
        }
    }
    // A satin surface's sheen has a brighter core inside its broad spread: a third of it is
    // taken at a little over half the roughness, so a chip's top or a sleeve shows where the
    // soft box lies, softly, instead of one even grey.
    const double core = 0.35 * smoothstep(0.25, 0.45, m.rough);
    const Rgb sheen = core > 0 ? mix(reflect(m.rough), reflect(m.rough * 0.55), core) : reflect(m.rough);
    Rgb lit = s.albedo * diffuseLight * (1.0 - m.metal) + sheen * f + rim;
    if (m.coat > 0) {
        const double coatF = (0.04 + 0.96 * fresnel) * m.coat;
        // A coat with no sheen of its own laid smooth over copper (the mask over a trace)
        // lets the copper mirror the lights too, in the colour the coat gives it: in the
        // soft box's reflection the traces catch more of it than the bare mask between them.
        const Rgb coatSheen = reflect(CoatRoughness * m.rough);
        const double under = UnderCoat * m.coat * smoothstep(0.38, 0.3, m.rough) * smoothstep(0.1, 0.02, m.spec);
        if (under > 0) lit = lit + s.albedo * coatSheen * under;
        lit = lit * (1.0 - coatF) + coatSheen * coatF;
    }
    *emitted = s.emission();
    return lit + *emitted;
}

// ---------------------------------------------------------------------------------------------
// Lens and sensor.

constexpr double FocusHeight = 44.0;      // the lens is focused on the chips' tops
constexpr double BlurPerHeight = 1.0 / 115.0;
constexpr double Fringe = 0.00018;        // lateral colour: red a little outward, blue inward
// The lens's fall-off toward the corners, as a power of the cosine law's 1 / (1 + r^2): the
// light reaching a corner of the board about a third less than the middle, so the corners of
// the picture come out some 15 % darker.
constexpr double Vignette = 2.2;
constexpr double Exposure = 1.0;
// Sensor noise at a photosite, in the units of the light it caught: read noise, shot noise
// whose variance grows with the light, and a share of the light itself, as the photosites'
// sensitivities differ a little. The tone curve then spreads it most in the shadows and
// midtones and squeezes it in the highlights.
constexpr double ReadNoise = 0.002, ShotNoise = 0.0011, GainNoise = 0.06;
// How much of the noise's colour the camera's processing keeps: it smooths colour far more
// than brightness, so what is left is grain in the brightness with a faint tint.
constexpr double ChromaKept = 0.4;
// The sensor's gain: the camera is set a little above its base sensitivity.
constexpr double NoiseGain = 1.9;
constexpr double Sharpen = 0.45;

// The tone curve: a gentle shoulder so the soft box's reflection rolls off instead of clipping.
double tone(double x) {
    x *= Exposure;
    const double white = 4.0;
    return x * (1.0 + x / (white * white)) / (1.0 + x);
}

// The tone curve and sRGB encoding together, tabulated over the square root of the linear
// value: 0-255 levels, not rounded.
class ToneTable {
public:
    ToneTable() {
        for (int i = 0; i <= Steps; ++i) {
            const double s = static_cast<double>(i) / Steps;
            table_[static_cast<size_t>(i)] = toSrgb(tone(s * s * Max));
        }
    }
    double operator()(double v) const {
        if (v <= 0) return 0.0;
        const double s = std::sqrt(std::min(v, Max) / Max) * Steps;
        const int i = std::min(static_cast<int>(s), Steps - 1);
        const double f = s - i;
        return table_[static_cast<size_t>(i)] + (table_[static_cast<size_t>(i) + 1] - table_[static_cast<size_t>(i)]) * f;
    }

private:
    static constexpr int Steps = 4096;
    static constexpr double Max = 24.0;
    std::array<double, Steps + 1> table_{};
};

struct Plane {
    int left, top, w, h;
    std::vector<Rgb> px;
    Plane(const QRect& r) : left(r.left()), top(r.top()), w(r.width()), h(r.height()),
                            px(static_cast<size_t>(r.width()) * r.height()) {}
    Rgb& at(int x, int y) { return px[static_cast<size_t>(y - top) * w + (x - left)]; }
    const Rgb& at(int x, int y) const { return px[static_cast<size_t>(y - top) * w + (x - left)]; }
    Rgb clamped(int x, int y) const {
        return at(std::clamp(x, left, left + w - 1), std::clamp(y, top, top + h - 1));
    }
    Rgb sample(double x, double y) const {
        const double fx = x - 0.5, fy = y - 0.5;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const double tx = fx - ix, ty = fy - iy;
        return mix(mix(clamped(ix, iy), clamped(ix + 1, iy), tx),
                   mix(clamped(ix, iy + 1), clamped(ix + 1, iy + 1), tx), ty);
    }
};

// A Gaussian blur of deviation sigma over a plane, its edge pixels repeated beyond it.
Plane gaussian(const Plane& in, double sigma) {
    const int radius = static_cast<int>(std::ceil(sigma * 3.0));
    std::vector<double> k(static_cast<size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += k[static_cast<size_t>(i + radius)] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double& v : k) v /= sum;
    const QRect area(in.left, in.top, in.w, in.h);
    Plane mid(area), out(area);
    parallelRows(in.top, in.top + in.h, [&](int y) {
        for (int x = in.left; x < in.left + in.w; ++x) {
            Rgb s;
            for (int i = -radius; i <= radius; ++i) s = s + in.clamped(x + i, y) * k[static_cast<size_t>(i + radius)];
            mid.at(x, y) = s;
        }
    });
    parallelRows(in.top, in.top + in.h, [&](int y) {
        for (int x = in.left; x < in.left + in.w; ++x) {
            Rgb s;
            for (int i = -radius; i <= radius; ++i) s = s + mid.clamped(x, y + i) * k[static_cast<size_t>(i + radius)];
            out.at(x, y) = s;
        }
    });
    return out;
}

// The colour filter over the photosite at (x, y): 0 red, 1 green, 2 blue, red and green
// alternating on even rows, green and blue on odd ones.
int filterAt(int x, int y) { return (x & 1) + (y & 1); }

}  // namespace

QImage photograph(const Canvas& canvas, const QRect& out, const PhotoSettings& settings) {
    const Relief relief(canvas);
    (void)lightsSky();
    (void)roomSky();

    // The lens's blur, the lamp's bloom and the colour fringes read around each pixel.
    constexpr int Pad = 5, BloomPad = 34;
    const QRect lit = out.adjusted(-Pad, -Pad, Pad, Pad);
    const QRect glowArea = out.adjusted(-BloomPad, -BloomPad, BloomPad, BloomPad);
    Plane radiance(lit);
    std::vector<float> depth(static_cast<size_t>(lit.width()) * lit.height());
    // Light given off is rare (the lamp): it is kept per row where it is, not as a plane.
    std::vector<std::vector<std::pair<int, Rgb>>> glowRows(static_cast<size_t>(glowArea.height()));
    parallelRows(glowArea.top(), glowArea.bottom() + 1, [&](int y) {
        auto& glowRow = glowRows[static_cast<size_t>(y - glowArea.top())];
        for (int x = glowArea.left(); x <= glowArea.right(); ++x) {
            const Hit hit = castRay(relief, x + 0.5, y + 0.5);
            double wall = 0, step = 0;
            const Texel s = surfaceAt(relief, hit, &wall, &step);
            if (!lit.contains(x, y)) {
                const Rgb e = s.emission();
                if (e.r + e.g + e.b > 0.0f) glowRow.emplace_back(x, e);
                continue;
            }
            Rgb emitted;
            Rgb light = shade(relief, hit, s, wall, settings, &emitted);
            double z = hit.z;
            // Where the pixel straddles a part's edge, rays across it smooth the outline: four
            // at a low edge, nine where a tall part's side makes a long one (rims of cans, keys).
            if (step > 2.0) {
                const int n = step > 10.0 ? 3 : 2;
                Rgb sum, glowSum;
                double zSum = 0;
                for (int j = 0; j < n; ++j) {
                    for (int i = 0; i < n; ++i) {
                        const Hit sub = castRay(relief, x + (i + 0.5) / n, y + (j + 0.5) / n);
                        double subWall = 0;
                        const Texel t = surfaceAt(relief, sub, &subWall);
                        Rgb e;
                        sum = sum + shade(relief, sub, t, subWall, settings, &e);
                        glowSum = glowSum + e;
                        zSum += sub.z;
                    }
                }
                const double share = 1.0 / (n * n);
                light = sum * share;
                emitted = glowSum * share;
                z = zSum * share;
            }
            radiance.at(x, y) = light;
            if (emitted.r + emitted.g + emitted.b > 0.0f) glowRow.emplace_back(x, emitted);
            depth[static_cast<size_t>(y - lit.top()) * lit.width() + (x - lit.left())] = static_cast<float>(z);
        }
    });

    // Bloom: light from the lamp scattered in the lens, a tight halo and a wide one, worked
    // out only around what glows.
    QRect glowing;
    for (size_t r = 0; r < glowRows.size(); ++r) {
        for (const auto& [x, e] : glowRows[r]) glowing |= QRect(x, glowArea.top() + static_cast<int>(r), 1, 1);
    }
    if (!glowing.isEmpty()) {
        Plane glow(glowing.adjusted(-BloomPad, -BloomPad, BloomPad, BloomPad));
        for (size_t r = 0; r < glowRows.size(); ++r) {
            for (const auto& [x, e] : glowRows[r]) glow.at(x, glowArea.top() + static_cast<int>(r)) = e;
        }
        const Plane tight = gaussian(glow, 2.5), wide = gaussian(glow, 8.0);
        const QRect area = lit.intersected(QRect(glow.left, glow.top, glow.w, glow.h));
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                radiance.at(x, y) = radiance.at(x, y) + tight.at(x, y) * 0.36 + wide.at(x, y) * 0.22;
            }
        }
    }
    // The lit lamp's light scattered in the lens and off the glossy mask round it: a broad
    // red-orange halo some thirty pixels beyond its bezel, faded out before the edges of the
    // area the power-off picture replaces.
    if (settings.lampLit) {
        constexpr double Gather = 26.0, Halo = 18.0;
        const QRect around = QRect(static_cast<int>(settings.lamp.x()) - 90, static_cast<int>(settings.lamp.y()) - 90, 181, 181);
        Plane source(around);
        bool any = false;
        for (size_t r = 0; r < glowRows.size(); ++r) {
            const int y = glowArea.top() + static_cast<int>(r);
            for (const auto& [x, e] : glowRows[r]) {
                if (!around.contains(x, y) || std::hypot(x + 0.5 - settings.lamp.x(), y + 0.5 - settings.lamp.y()) > Gather) continue;
                source.at(x, y) = e;
                any = true;
            }
        }
        const QRect area = lit.intersected(around);
        if (any && !area.isEmpty()) {
            const Plane halo = gaussian(source, Halo);
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const double k = LampHalo * lampReachFade(settings, x + 0.5, y + 0.5);
                    if (k > 0) radiance.at(x, y) = radiance.at(x, y) + halo.at(x, y) * k;
                }
            }
        }
    }

    // A glint a pixel across (a curved chrome rim catching the soft box in one pixel and not
    // the next) would land on one photosite and come out of the demosaicing as a dot of that
    // filter's colour. The sensor's low-pass filter spreads such points over the pixels round
    // them: what a pixel has beyond half as much again as the brighter of its two brightest
    // neighbours is shared over its 3 x 3.
    {
        std::vector<float> spill(static_cast<size_t>(lit.width()) * lit.height(), 0.0f);
        parallelRows(lit.top() + 1, lit.bottom(), [&](int y) {
            for (int x = lit.left() + 1; x < lit.right(); ++x) {
                float first = 0, second = 0;
                for (int j = -1; j <= 1; ++j) {
                    for (int i = -1; i <= 1; ++i) {
                        if (i == 0 && j == 0) continue;
                        const float l = radiance.at(x + i, y + j).luma();
                        if (l > first) second = first, first = l;
                        else if (l > second) second = l;
                    }
                }
                const float here = radiance.at(x, y).luma();
                const float keep = 1.5f * second + 0.05f;
                if (here > keep) spill[static_cast<size_t>(y - lit.top()) * lit.width() + (x - lit.left())] = 1.0f - keep / here;
            }
        });
        Plane spread(lit);
        parallelRows(lit.top(), lit.bottom() + 1, [&](int y) {
            for (int x = lit.left(); x <= lit.right(); ++x) {
                const float own = spill[static_cast<size_t>(y - lit.top()) * lit.width() + (x - lit.left())];
                Rgb v = radiance.at(x, y) * (1.0f - own);
                for (int j = -1; j <= 1; ++j) {
                    for (int i = -1; i <= 1; ++i) {
                        const int sx = x + i, sy = y + j;
                        if (!lit.contains(sx, sy)) continue;
                        const float k = spill[static_cast<size_t>(sy - lit.top()) * lit.width() + (sx - lit.left())];
                        if (k > 0) v = v + radiance.at(sx, sy) * (k * (i == 0 ? 2.0f : 1.0f) * (j == 0 ? 2.0f : 1.0f) / 16.0f);
                    }
                }
                spread.at(x, y) = v;
            }
        });
        radiance = std::move(spread);
    }

    // Depth of field: each pixel gathers its neighbours through a Gaussian as wide as its
    // height away from the focus calls for.
    constexpr int Steps = 40;        // deviations in steps of 0.05 pixel
    constexpr double StepSize = 0.05;
    std::array<std::vector<double>, Steps + 1> kernels;
    for (int k = 0; k <= Steps; ++k) {
        const double sigma = std::max(0.2, k * StepSize);
        const int r = static_cast<int>(std::ceil(sigma * 3.0));
        std::vector<double>& w = kernels[static_cast<size_t>(k)];
        double sum = 0;
        for (int i = -r; i <= r; ++i) w.push_back(std::exp(-0.5 * i * i / (sigma * sigma))), sum += w.back();
        for (double& v : w) v /= sum;
    }
    Plane focused(lit);
    parallelRows(lit.top(), lit.bottom() + 1, [&](int y) {
        for (int x = lit.left(); x <= lit.right(); ++x) {
            const double z = depth[static_cast<size_t>(y - lit.top()) * lit.width() + (x - lit.left())];
            const double blur = 0.25 + std::abs(z - FocusHeight) * BlurPerHeight;
            const int k = std::clamp(static_cast<int>(std::lround(blur / StepSize)), 0, Steps);
            const std::vector<double>& w = kernels[static_cast<size_t>(k)];
            const int r = static_cast<int>(w.size() / 2);
            Rgb v;
            for (int j = -r; j <= r; ++j) {
                Rgb row;
                for (int i = -r; i <= r; ++i) row = row + radiance.clamped(x + i, y + j) * w[static_cast<size_t>(i + r)];
                v = v + row * w[static_cast<size_t>(j + r)];
            }
            focused.at(x, y) = v;
        }
    });
    radiance = Plane(QRect(0, 0, 0, 0));

    // The sensor: every photosite sees one colour through its filter (red and blue on
    // alternate rows, green between them), with noise that grows with the light it caught
    // (photon shot noise) over a floor of read noise. The camera then fills in the two missing
    // colours of each pixel from its neighbours, which spreads each photosite's noise over the
    // pixels round it, takes most of the colour out of the noise, applies its tone curve and
    // sharpens the result a little.
    static const ToneTable levels;
    const QRect sites = out.adjusted(-2, -2, 2, 2);
    const size_t siteCount = static_cast<size_t>(sites.width()) * sites.height();
    std::vector<float> mosaic(siteCount), grain(siteCount);
    parallelRows(sites.top(), sites.bottom() + 1, [&](int y) {
        const size_t base = static_cast<size_t>(y - sites.top()) * sites.width();
        for (int x = sites.left(); x <= sites.right(); ++x) {
            const int k = filterAt(x, y);
            const double px = x + 0.5, py = y + 0.5;
            const double ox = px - Lens::CentreX, oy = py - Lens::CentreY;
            const double r2 = (ox * ox + oy * oy) / (Lens::Distance * Lens::Distance);
            const double corner = std::pow(1.0 / (1.0 + r2), Vignette);
            double v = 0;
            if (k == 1) {
                v = focused.at(x, y).g;
            } else {
                // Lateral colour: red lands a little outward and blue inward, each wavelength
                // in the filter's band by its own amount, so the channel is smeared a little
                // along the radius about its mean shift (a third of a pixel at the corners),
                // and a little across it as the lens blurs the ends of the spectrum more than
                // the middle.
                const double sign = k == 0 ? 1.0 : -1.0;
                const double sx = ox * Fringe * sign, sy = oy * Fringe * sign;
                const double shift = std::hypot(sx, sy);
                const double across = 0.1 + 0.3 * shift;
                const double cx = shift > 0 ? -sy / shift : 0.0, cy = shift > 0 ? sx / shift : 1.0;
                for (int s = 0; s < 4; ++s) {
                    const double t = 0.7 + 0.2 * s, side = (s & 1 ? across : -across);
                    const Rgb c = focused.sample(px + sx * t + cx * side, py + sy * t + cy * side);
                    v += 0.25 * (k == 0 ? c.r : c.b);
                }
            }
            v = std::max(0.0, v * corner);
            const double sigma = NoiseGain * std::sqrt(ReadNoise * ReadNoise + ShotNoise * v + GainNoise * GainNoise * v * v);
            mosaic[base + (x - sites.left())] = static_cast<float>(v);
            grain[base + (x - sites.left())] = static_cast<float>(sigma * gauss2(x, y, 0x5E4501u));
        }
    });
    // Bilinear demosaicing: each colour from the photosites of that colour in the 3 x 3
    // around the pixel, weighted 4 at the middle, 2 beside it and 1 on the diagonals; the
    // noise alike, kept apart as what it changes after the tone curve.
    const QRect demosaiced = out.adjusted(-1, -1, 1, 1);
    Plane clean(demosaiced), spread(demosaiced);
    parallelRows(demosaiced.top(), demosaiced.bottom() + 1, [&](int y) {
        for (int x = demosaiced.left(); x <= demosaiced.right(); ++x) {
            double sum[3] = {0, 0, 0}, noise[3] = {0, 0, 0}, weight[3] = {0, 0, 0};
            for (int j = -1; j <= 1; ++j) {
                const size_t row = static_cast<size_t>(y + j - sites.top()) * sites.width();
                for (int i = -1; i <= 1; ++i) {
                    const int k = filterAt(x + i, y + j);
                    const double w = (i == 0 ? 2.0 : 1.0) * (j == 0 ? 2.0 : 1.0);
                    const size_t at = row + (x + i - sites.left());
                    sum[k] += w * mosaic[at];
                    noise[k] += w * grain[at];
                    weight[k] += w;
                }
            }
            float level[3], change[3];
            for (int k = 0; k < 3; ++k) {
                level[k] = static_cast<float>(levels(sum[k] / weight[k]));
                change[k] = static_cast<float>(levels((sum[k] + noise[k]) / weight[k]) - level[k]);
            }
            clean.at(x, y) = Rgb{level[0], level[1], level[2]};
            spread.at(x, y) = Rgb{change[0], change[1], change[2]};
        }
    });
    mosaic = {};
    grain = {};
    // The camera's sharpening, on brightness only and with a threshold that leaves the fine
    // grain of flat areas alone; then its noise reduction and compression: the noise's colour
    // smoothed over the 3 x 3 around each pixel and mostly taken out, its brightness barely
    // touched, so the grain is crisp, in the brightness, with a faint tint, and about a pixel
    // across.
    QImage img(out.size(), QImage::Format_RGB32);
    parallelRows(out.top(), out.bottom() + 1, [&](int y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y - out.top()));
        for (int x = out.left(); x <= out.right(); ++x) {
            const Rgb c = clean.at(x, y);
            double sharp = 0;
            Rgb noise;
            for (int j = -1; j <= 1; ++j) {
                for (int i = -1; i <= 1; ++i) {
                    const double w = (i == 0 ? 2.0 : 1.0) * (j == 0 ? 2.0 : 1.0) / 16.0;
                    sharp += w * clean.at(x + i, y + j).luma();
                    noise = noise + spread.at(x + i, y + j) * w;
                }
            }
            const double lift = Sharpen * (c.luma() - sharp);
            const double bright = 0.85 * spread.at(x, y).luma() + 0.15 * noise.luma();
            auto level = [&](float v, float n) {
                const double grainy = bright + ChromaKept * (n - noise.luma());
                return std::clamp(static_cast<int>(std::lround(v + lift + grainy)), 0, 255);
            };
            line[x - out.left()] = qRgb(level(c.r, noise.r), level(c.g, noise.g), level(c.b, noise.b));
        }
    });
    return img;
}

std::vector<uint8_t> photographedParts(const Canvas& canvas, const QRect& out) {
    const Relief relief(canvas);
    std::vector<uint8_t> parts(static_cast<size_t>(out.width()) * out.height());
    parallelRows(out.top(), out.bottom() + 1, [&](int y) {
        for (int x = out.left(); x <= out.right(); ++x) {
            const Hit hit = castRay(relief, x + 0.5, y + 0.5);
            double wall = 0;
            parts[static_cast<size_t>(y - out.top()) * out.width() + (x - out.left())] =
                surfaceAt(relief, hit, &wall).part;
        }
    });
    return parts;
}

}  // namespace kobalux::artgen
