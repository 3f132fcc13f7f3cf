#pragma once

#include <QRect>
#include <vector>

namespace keyloom {

// One key of the testers' keyboard picture: the legend it stands for, its virtual-key code (the
// index of its label) and its place in twips.
struct KeyBoardKey {
    const char* legend;
    int vk;
    QRect twips;
};

// The 126 keys of the key tester and the debounce tester: a full-size keyboard and a row of
// media keys. A key unit is 480 twips; a key w units wide is w x 480 + 15 twips wide and 375
// high; rows start 120 twips from the left.
const std::vector<KeyBoardKey>& TesterKeyBoard();

}  // namespace keyloom
