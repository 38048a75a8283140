/*
 * Measures text and pictures for the panel layout, using the fonts and device that the painting
 * uses so that boxes fit what is drawn. Text widths go through a memo, which is given a function
 * to measure with; picture sizes are read directly from the images.
 */
#include "gui/qt_panel_metrics.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace kobalux {

float QtPanelMetrics::charWidth(float fontSize) {
    static const std::u16string Ten(10, u'0');
    // Ten zeros are measured and divided by 10 to get one advance. The last flag marks fixed pitch
    // and keeps this entry apart from textWidth() of the same ten zeros.
    return memo_.get(Ten, fontSize, false, true, [&] {
        const QFont font = panelFont(fonts_, true, false, fontSize, device_);
        const QFontMetricsF metrics(font, &device_);
        return static_cast<float>(metrics.horizontalAdvance(QString::fromStdU16String(Ten)) / 10);
    });
}

// Stripping comes before the lookup, so "AB" and "AB " share one entry. Leading and inner spaces
// still count.
float QtPanelMetrics::textWidth(std::u16string_view text, float fontSize, bool bold) {
    // Trailing white space takes no room.
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    if (text.empty()) return 0;
    return memo_.get(text, fontSize, bold, false, [&] {
        const QFont font = panelFont(fonts_, false, bold, fontSize, device_);
        const QFontMetricsF metrics(font, &device_);
        return static_cast<float>(metrics.horizontalAdvance(
            QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))));
    });
}

// Gives the image's own pixel size, or zero by zero for an index out of range or a picture not
// loaded.
std::pair<float, float> QtPanelMetrics::pictureSize(InfoPicture picture) {
    const int index = static_cast<int>(picture);
    if (index < 0 || index >= static_cast<int>(pictures_.size())) return {0.0f, 0.0f};
    const QImage& image = pictures_[static_cast<std::size_t>(index)];
    if (image.isNull()) return {0.0f, 0.0f};
    return {static_cast<float>(image.width()), static_cast<float>(image.height())};
}

}  // namespace kobalux
