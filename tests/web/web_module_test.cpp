// The page's calls' pieces: the DOM's key names in the key table's terms, the JSON the script
// reads, and a frame as the canvas gets it.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "dom_keys.h"
#include "draw_list.h"
#include "json_writer.h"
#include "presentation/board_layout.h"
#include "presentation/fake_metrics.h"
#include "shell/trainer.h"
#include "support/fake_effects.h"

namespace kobalux::web {
namespace {

TEST(DomKeys, NamesAndTyping) {
    EXPECT_EQ(keyFromDomName(u"F5"), Key::F5);
    EXPECT_EQ(keyFromDomName(u"ArrowUp"), Key::Up);
    EXPECT_EQ(keyFromDomName(u"v"), Key::V);
    EXPECT_EQ(keyFromDomName(u"f5"), Key::Other);
    EXPECT_EQ(typedCharacter(u"e", {}), u'e');
    EXPECT_EQ(typedCharacter(u"E", {false, true, false, false}), u'E');
    EXPECT_FALSE(typedCharacter(u"e", {true, false, false, false}));
    EXPECT_FALSE(typedCharacter(u"Enter", {}));
}

TEST(Json, NumbersStringsAndNesting) {
    JsonWriter json;
    json.beginObject().key("a").number(1.5).key("b").beginArray().number(2).number(-0.0001);
    json.string(u"q\"\\\n\u00e9").null().endArray().key("c").boolean(true).endObject();
    EXPECT_EQ(json.text(), "{\"a\":1.5,\"b\":[2,0,\"q\\\"\\\\\\u000a\xc3\xa9\",null],\"c\":true}");
}

// A frame for the canvases, layer by layer: in the window's pixels, with what the frame records
// for the clicks; the same trainer gives the same layers.
TEST(DrawList, TheGuideAtStartAndSegmentsOnceThePowerIsOn) {
    kobalux::testing::FakeEffects effects;
    Trainer t{effects};
    kobalux::testing::FakeMetrics metrics;
    metrics.withInfoPictures();
    t.frame.fit = fitBoard({}, 1000, 860, 2500, 2317);

    const BoardFit& fit = t.frame.fit;
    const DrawList start = drawList(t, metrics, 1000, 860, effects.now);
    JsonWriter board;
    board.beginArray()
        .number(fit.offsetX)
        .number(0)
        .number(2500 * fit.scale)
        .number(860)
        .endArray();
    EXPECT_EQ(start.board.find("{\"board\":" + board.text()), 0u) << start.board;
    EXPECT_NE(start.board.find("\"powerOff\":["), std::string::npos);
    EXPECT_NE(start.display.find("\"segments\":[]"), std::string::npos);
    EXPECT_NE(start.panels.find("Welcome to Kobalux"), std::string::npos);
    EXPECT_NE(start.panels.find("\"text\":\"Version 2.0\""), std::string::npos);
    EXPECT_EQ(t.frame.clickRegions.size(), 2u) << "the guide's two links are recorded";
    EXPECT_EQ(drawList(t, metrics, 1000, 860, effects.now), start) << "the same frame again";

    t.view.infoScreenShown = false;
    t.run.powerOn = true;
    {
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        t.io.segmentLatch[7] = 1;  // the rightmost digit's point
    }
    const DrawList on = drawList(t, metrics, 1000, 860, effects.now);
    EXPECT_NE(on.board.find("\"powerOff\":null"), std::string::npos);
    EXPECT_EQ(on.panels, "[]");
    // The point's sprite crop, then where the fit puts segment 7 of digit 0.
    const Rect point = BoardLayout.segmentOnBoard(0, 7);
    JsonWriter expected;
    expected.beginArray().number(0).number(0).number(22).number(20);
    expected.number(fit.offsetX + static_cast<float>(point.left) * fit.scale);
    EXPECT_NE(on.display.find(expected.text()), std::string::npos) << on.display;
}

}  // namespace
}  // namespace kobalux::web
