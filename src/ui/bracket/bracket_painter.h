#pragma once
// Paints a bracket drawing, texts in the current language.

#include "ui/bracket/bracket_geometry.h"

class QPainter;

namespace arvelo::bracket {

// Draws the whole canvas with its top-left corner at the painter's origin.
void paintBracket(QPainter& painter, const BracketGeometry& geometry);

}  // namespace arvelo::bracket
