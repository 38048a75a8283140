// The page's calls' pieces: the DOM's key names in the key table's terms, the JSON the script
// reads, and a frame as the canvas gets it.
#include <gtest/gtest.h>

#include "dom_keys.h"
#include "json_writer.h"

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

}  // namespace
}  // namespace kobalux::web
