// The panel layout's measurements taken with Qt: the fixed-pitch advance and proportional text
// widths from QFontMetricsF in the embedded fonts, and the information pictures' sizes.
// Widths are remembered, so a screen drawn again at the same size is not measured again.
// Thread affinity: the window thread alone.
#pragma once

#include <QImage>
#include <array>
#include <map>
#include <string>
#include <tuple>

#include "gui/panel_fonts.h"
#include "presentation/panel_layout.h"

class QPaintDevice;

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

class QtPanelMetrics final : public PanelMetrics {
public:
    QtPanelMetrics(const PanelFonts& fonts, const std::array<QImage, 4>& pictures,
                   const QPaintDevice& device, TextWidthMemo& memo)
        : fonts_(fonts), pictures_(pictures), device_(device), memo_(memo) {}

    float charWidth(float fontSize) override;
    float textWidth(std::u16string_view text, float fontSize, bool bold) override;
    std::pair<float, float> pictureSize(InfoPicture picture) override;

private:
    const PanelFonts& fonts_;
    const std::array<QImage, 4>& pictures_;
    const QPaintDevice& device_;
    TextWidthMemo& memo_;
};

}  // namespace kobalux
