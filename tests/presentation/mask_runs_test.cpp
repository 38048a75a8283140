// The hit mask as runs: the hit test's answers survive the round trip, and files of the wrong
// shape are refused.
#include <gtest/gtest.h>

#include "presentation/board_layout.h"
#include "presentation/mask_runs.h"

namespace kobalux {
namespace {

MaskPixels smallMask() {
    // Row 0: a key, a blended edge of it, transparency; row 1: the power switch, a colour no
    // region has.
    MaskPixels mask{4, 2, {}};
    const uint32_t key = BoardLayout.keyColour[5].colour;
    mask.pixels = {key,
                   key & 0x80FFFFFF,
                   0x00000000,
                   key,
                   BoardLayout.powerSwitch.colour,
                   BoardLayout.powerSwitch.colour,
                   0xFF123456,
                   0};
    return mask;
}

TEST(MaskRuns, TabledColoursSurviveAndEverythingElseBecomesNothing) {
    const std::vector<uint8_t> bytes = encodeMaskRuns(smallMask());
    const auto decoded = decodeMaskRuns(bytes);
    ASSERT_TRUE(decoded);
    const uint32_t key = BoardLayout.keyColour[5].colour;
    const uint32_t power = BoardLayout.powerSwitch.colour;
    EXPECT_EQ(decoded->width, 4);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->pixels, (std::vector<uint32_t>{key, 0, 0, key, power, power, 0, 0}));
    EXPECT_EQ(bytes.size(), 12u + 5u * 8u) << "key, nothing, key, power switch, nothing";
}

TEST(MaskRuns, FilesOfTheWrongShapeAreRefused) {
    const std::vector<uint8_t> good = encodeMaskRuns(smallMask());
    auto changed = [&](std::size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    const std::vector<uint8_t> cases[] = {
        {},
        changed(0, 'X'),                                     // magic
        changed(4, 0),                                       // width 0
        changed(7, 0x01),                                    // width above 8192
        changed(good.size() - 4, 0),                         // the last run of length 0
        changed(good.size() - 4, 3),                         // runs past the end
        std::vector<uint8_t>(good.begin(), good.end() - 8),  // one run short
        std::vector<uint8_t>(good.begin(), good.end() - 3),  // a cut run
    };
    for (const auto& bytes : cases) EXPECT_FALSE(decodeMaskRuns(bytes)) << bytes.size();
}

}  // namespace
}  // namespace kobalux
