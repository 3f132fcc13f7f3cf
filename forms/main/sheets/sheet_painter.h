#pragma once

#include <QRectF>

#include "core/sheets/layer_sheet.h"

class QPainter;

namespace keyloom {

// Paints a laid-out layer sheet (twips) into target, scaled to fit and centred at the top:
// white paper, black frames and names, in the program's Korean-capable sans-serif face.
void PaintSheet(QPainter& painter, const SheetDrawing& drawing, const QRectF& target);

}  // namespace keyloom
