#include "forms/main/views/key_grid.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "forms/main/views/cell_label.h"

namespace keyloom {

bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

CellLabel* NeighbourKey(const std::vector<CellLabel*>& keys, const CellLabel* from, int arrowKey,
                        const std::function<bool(const CellLabel*)>& takesPart) {
    if (!from) return nullptr;
    const QRect a = from->geometry();
    const QPoint c = a.center();
    const bool horizontal = arrowKey == Qt::Key_Left || arrowKey == Qt::Key_Right;
    const int sign = (arrowKey == Qt::Key_Right || arrowKey == Qt::Key_Down) ? 1 : -1;

    CellLabel* best = nullptr;
    long bestMain = std::numeric_limits<long>::max();
    long bestCross = std::numeric_limits<long>::max();
    for (CellLabel* key : keys) {
        if (key == from || !takesPart(key)) continue;
        const QRect b = key->geometry();
        const QPoint d = b.center() - c;
        long along = 0;
        long across = 0;
        if (horizontal) {
            // The same row: the middles lie within half a key of each other (neighbouring rows
            // overlap by a pixel; a key two rows high stands in both).
            if (std::abs(d.y()) >= std::max(a.height(), b.height()) / 2) continue;
            along = sign * d.x();
            across = std::abs(d.y());
        } else {
            // A row above or below: past the current key's middle by a quarter of its height.
            along = sign * d.y();
            if (along <= a.height() / 4) continue;
            across = std::abs(d.x());
        }
        if (along <= 0) continue;
        // Up and Down: the nearest row first (rows within half a key of each other are one),
        // then the nearest column.
        const long rowSlack = horizontal ? 0 : a.height() / 2;
        const bool nearer = along + rowSlack < bestMain;
        const bool sameRow = std::abs(along - bestMain) <= rowSlack;
        if (!best || (horizontal ? (along < bestMain || (along == bestMain && across < bestCross))
                                 : (nearer || (sameRow && across < bestCross)))) {
            best = key;
            bestMain = along;
            bestCross = across;
        }
    }
    return best;
}

}  // namespace keyloom
