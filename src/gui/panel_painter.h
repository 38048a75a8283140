// Draws what the panel layout decided, with QPainter in the embedded fonts: the panel and its
// border, pictures, the highlight, texts, underlines and buttons; and the corner note.
// Thread affinity: the window thread alone.
#pragma once

#include <QtGlobal>
#include <string_view>

#include "presentation/panel_layout.h"

class QPainter;

namespace kobalux {

struct Renderer;
class PanelMetrics;

// Draws layout (nothing when it was not drawn) at the painter's pixel ratio.
void drawPanel(QPainter& painter, const PanelLayout& layout, Renderer& renderer, qreal ratio);

// Writes note into the bottom-right corner of the panel last recorded (or of the window).
void drawCornerNote(QPainter& painter, std::u16string_view note, const PanelGeometry& panel,
                    float windowWidth, float windowHeight, Renderer& renderer,
                    PanelMetrics& metrics);

}  // namespace kobalux
