#pragma once

#include "core/document/document.h"

namespace keyloom {

// Test set-up: a document whose dirty flags are as given, as if earlier edits had set them. The
// flags go in as undo puts them back: a moment of nothing but flags.
inline void SetDirty(Document& document, bool keymap, bool macro, bool rgb) {
    DocumentMoment moment;
    moment.flags = {keymap, macro, rgb};
    document.PutBack(moment);
}
inline void SetKeymapDirty(Document& document, bool dirty) {
    SetDirty(document, dirty, document.macroDirty(), document.rgbDirty());
}
inline void SetMacroDirty(Document& document, bool dirty) {
    SetDirty(document, document.keymapDirty(), dirty, document.rgbDirty());
}
inline void SetRgbDirty(Document& document, bool dirty) {
    SetDirty(document, document.keymapDirty(), document.macroDirty(), dirty);
}

}  // namespace keyloom
