// Draws the board again: generating gives the embedded bytes, and in the photograph every
// clickable part stays inside its region of the hit mask.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <map>
#include <optional>
#include <vector>

#include "art_fonts.h"
#include "board_scene.h"
#include "canvas.h"
#include "generate.h"
#include "presentation/board_layout.h"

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

}  // namespace
}  // namespace kobalux
