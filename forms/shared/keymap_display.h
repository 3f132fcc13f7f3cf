#pragma once

#include "core/keymap/keymap_codec.h"

namespace keyloom {

// The main window's drawing of the key map, for a window that rewrote the image under it.
class KeymapDisplay {
  public:
    virtual ~KeymapDisplay() = default;
    // Layer lists and palette after a successful key-map read, the message after a failed one.
    virtual void FinishKeymapRead(KeymapReadStatus status) = 0;
    // Marks the key at this position of the view as the selected one; -1 marks none.
    virtual void HighlightPosition(int position) = 0;
    // No key is selected any more, the Yrk Custom palette's target included: forgets the
    // selected position and marks none.
    virtual void ClearSelection() = 0;
    // Redraws the view of the layer shown.
    virtual void RefreshSourceView() = 0;
};

}  // namespace keyloom
