#pragma once

#include <QString>

namespace keyloom::testing {

// Whether a text holds a Hangul syllable or jamo: what the English interface must never show.
inline bool HasHangul(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F) ||
            (u >= 0xAC00 && u <= 0xD7A3))
            return true;
    }
    return false;
}

}  // namespace keyloom::testing
