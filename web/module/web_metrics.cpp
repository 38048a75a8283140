/*
 * Gives the panel layout its text widths and picture sizes. Widths go through memo_, whose
 * callback has the page's script measure the text; picture sizes come from an array that
 * setPictureSize fills.
 */
#include "web_metrics.h"

#include <emscripten.h>

#include <string>

#include "loading/record_formats.h"

namespace kobalux::web {
namespace {

// The page's canvas measures the text (UTF-8) in the panel face at a pixel size.
// clang-format off
EM_JS(double, measurePanelText, (const char* text, double size, int bold, int mono), {
    return Module.measurePanelText(UTF8ToString(text), size, bold !== 0, mono !== 0);
});
// clang-format on

float measure(std::u16string_view text, float size, bool bold, bool mono) {
    // UTF8ToString stops at a terminating zero, which a string view does not guarantee, so the
    // text needs its own string.
    const std::string utf8 = encodeUtf8(text);
    return static_cast<float>(measurePanelText(utf8.c_str(), size, bold ? 1 : 0, mono ? 1 : 0));
}

}  // namespace

float WebMetrics::charWidth(float fontSize) {
    // Averages ten zeros in the fixed-width face: a measured 84 gives 8.4 per character.
    static const std::u16string Ten(10, u'0');
    return memo_.get(Ten, fontSize, false, true,
                     [&] { return measure(Ten, fontSize, false, true) / 10; });
}

float WebMetrics::textWidth(std::u16string_view text, float fontSize, bool bold) {
    // Trailing white space takes no room.
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    if (text.empty()) return 0;
    // The key is the trimmed text, so "ab" and "ab " share one entry.
    return memo_.get(text, fontSize, bold, false,
                     [&] { return measure(text, fontSize, bold, false); });
}

std::pair<float, float> WebMetrics::pictureSize(InfoPicture picture) {
    const int index = static_cast<int>(picture);
    if (index < 0 || index >= static_cast<int>(pictures_.size())) return {0.0f, 0.0f};
    return pictures_[static_cast<std::size_t>(index)];
}

void WebMetrics::setPictureSize(int index, float width, float height) {
    // An index outside the array is ignored, as pictureSize answers 0 x 0 for one.
    if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
    pictures_[static_cast<std::size_t>(index)] = {width, height};
}

}  // namespace kobalux::web
