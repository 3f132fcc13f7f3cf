#pragma once

#include <QColor>
#include <cstdint>

namespace keyloom {

// A platform colour value 0xBBGGRR as a Qt colour.
inline QColor QColorOfBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace keyloom
