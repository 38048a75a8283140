// The panel layout's measurements taken with Qt: the fixed-pitch advance and proportional text
// widths from QFontMetricsF in the embedded fonts, and the information pictures' sizes.
// Widths are remembered (TextWidthMemo), so a screen drawn again is not measured again.
// Thread affinity: the window thread alone.
#pragma once

#include <QImage>
#include <array>
#include <string>

#include "gui/panel_fonts.h"
#include "presentation/panel_layout.h"
#include "presentation/text_width_memo.h"

class QPaintDevice;

namespace kobalux {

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
