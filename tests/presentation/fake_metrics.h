// Panel metrics without fonts: fixed-pitch characters and proportional text are sized by simple
// factors of the font size, and the pictures have the sizes the test gives them.
#pragma once

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "presentation/panel_layout.h"

namespace kobalux::testing {

struct FakeMetrics : PanelMetrics {
    float charFactor = 0.55f;       // one fixed-pitch character is this x the size
    float minimumCharWidth = 0.0f;  // a floor, as a font whose glyphs stop shrinking has
    float textFactor = 0.5f;        // one proportional character, regular
    float boldTextFactor = 0.6f;    // and bold
    std::map<InfoPicture, std::pair<float, float>> pictures;
    std::vector<float> charWidthSizes;  // every size charWidth was asked for
    int textMeasurements = 0;

    float charWidth(float fontSize) override {
        charWidthSizes.push_back(fontSize);
        return std::max(minimumCharWidth, charFactor * fontSize);
    }
    float textWidth(std::u16string_view text, float fontSize, bool bold) override {
        ++textMeasurements;
        return static_cast<float>(text.size()) * (bold ? boldTextFactor : textFactor) * fontSize;
    }
    std::pair<float, float> pictureSize(InfoPicture picture) override {
        const auto found = pictures.find(picture);
        return found == pictures.end() ? std::pair{0.0f, 0.0f} : found->second;
    }

    // The four pictures of the information screen at their resource sizes.
    void withInfoPictures() {
        pictures = {{InfoPicture::PowerSwitch, {500, 121}},
                    {InfoPicture::Display, {357, 76}},
                    {InfoPicture::Processor, {348, 117}},
                    {InfoPicture::RamSockets, {470, 184}}};
    }
};

}  // namespace kobalux::testing
