// Remembered text widths, by text, font size, weight and family: a screen drawn again at the
// same size is not measured again. Every front end's panel metrics keep one.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace kobalux {

class TextWidthMemo {
public:
    // The remembered width, or measure() remembered now.
    template <typename Measure>
    float get(std::u16string_view text, float fontSize, bool bold, bool mono, Measure measure) {
        Key key{std::u16string(text), fontSize, bold, mono};
        const auto found = widths_.find(key);
        if (found != widths_.end()) return found->second;
        if (widths_.size() >= Capacity) widths_.clear();  // sizes change as the window does
        const float width = measure();
        widths_.emplace(std::move(key), width);
        return width;
    }

private:
    static constexpr std::size_t Capacity = 4096;
    using Key = std::tuple<std::u16string, float, bool, bool>;
    std::map<Key, float> widths_;
};

}  // namespace kobalux
