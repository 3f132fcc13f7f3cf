#pragma once

#include "core/catalogue/catalogue.h"
#include "core/editor_state.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom {

// The core of a File > New command, after the user has agreed to discard changes: sets the
// firmware type and layout of the choice, assembles its template into the image, reads the key
// map back (which recognises the image again) and clears KeymapDirty and MacroDirty; RgbDirty
// keeps its value. The window then fills the layer list, clears the highlight and redraws.
KeymapReadStatus NewFirmware(EditorState& state, const FirmwareChoice& choice);

// Firmware Type menu, original entries (an original firmware): sets the type and loads its
// template; the document announces the change. The key map, the layout, the
// layer list and the dirty flags stay, so the next Save carries the key map into the new
// firmware. False, and nothing changed, for any other type and for the type the image already
// has.
bool ChangeFirmwareType(EditorState& state, FirmwareType firmwareType);

// Layout menu, custom entries (a custom layout) on a Yrk Custom image: sets the layout and
// writes its firmware ID into the ID record (0x57F0); the rest of the image stays. False,
// and nothing changed, for another layout or when the image is not a Yrk Custom image.
bool ChangeCustomLayout(EditorState& state, LayoutId layoutId);

}  // namespace keyloom
