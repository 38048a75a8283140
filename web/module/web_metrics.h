// The panel layout's measurements in the page: text widths from the canvas in the same
// embedded DejaVu faces (loaded as web fonts), remembered; the information pictures' sizes as
// the page decoded them.
#pragma once

#include <array>
#include <utility>

#include "presentation/panel_layout.h"
#include "presentation/text_width_memo.h"

namespace kobalux::web {

class WebMetrics final : public PanelMetrics {
public:
    float charWidth(float fontSize) override;
    float textWidth(std::u16string_view text, float fontSize, bool bold) override;
    std::pair<float, float> pictureSize(InfoPicture picture) override;

    // The decoded size of information picture index (0-3); 0 x 0 while it is missing.
    void setPictureSize(int index, float width, float height);

private:
    std::array<std::pair<float, float>, 4> pictures_{};
    TextWidthMemo memo_;
};

}  // namespace kobalux::web
