// Single-stroke lettering for the silk screen: capitals, figures and a few signs drawn as pen
// strokes, the way a photoplotter lettered circuit boards.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QString>

namespace kobalux::artgen {

enum class Align { Left, Centre, Right };

// The centre lines of text with capitals capHeight pixels tall, its baseline through anchor.y
// and anchor.x at its left, centre or right. spacing scales the gaps between letters.
QPainterPath letteringPath(const QString& text, QPointF anchor, double capHeight, Align align,
                           double spacing = 1.0);

// The width of the same text.
double letteringWidth(const QString& text, double capHeight, double spacing = 1.0);

}  // namespace kobalux::artgen
