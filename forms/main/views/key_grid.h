#pragma once

#include <Qt>
#include <functional>
#include <vector>

namespace keyloom {

class CellLabel;

// Keyboard movement over a picture of keys: the key that an arrow key reaches from one key.
// Left and Right stay in the row (keys that share height with the current one) and take the
// nearest; Up and Down take the nearest row above or below and in it the key nearest in
// column. Only keys that take part count; none when the edge is reached.
CellLabel* NeighbourKey(const std::vector<CellLabel*>& keys, const CellLabel* from, int arrowKey,
                        const std::function<bool(const CellLabel*)>& takesPart);

// True for the four arrow keys.
bool IsArrowKey(int key);

}  // namespace keyloom
