#pragma once

#include <string>
#include <utility>

#include "core/document/document.h"

namespace keyloom::testing {

// Test set-up of a document's data, by the one way in that sets data without an edit: the
// document put back, as undo puts it back, to a moment that differs from it in the parts given.
// Its flags stay as they are; the listeners hear of the parts put back.

// A moment that holds nothing but the document's own flags: a test adds the parts it sets.
inline DocumentMoment MomentOf(const Document& document) {
    DocumentMoment moment;
    moment.flags = document.dirtyFlags();
    return moment;
}

// The key map after edit (a callable taking Keymap&) has changed it.
template <class Edit>
void EditKeymap(Document& document, Edit&& edit) {
    DocumentMoment moment = MomentOf(document);
    moment.keymap = document.keymap();
    std::forward<Edit>(edit)(*moment.keymap);
    document.PutBack(moment);
}

inline void SetKey(Document& document, int position, int layer, int code) {
    EditKeymap(document, [&](Keymap& keymap) {
        keymap[static_cast<size_t>(position)][static_cast<size_t>(layer)] = code;
    });
}

// The image after edit (a callable taking FirmwareImage&) has changed a copy of it: the lines it
// changed, and its line count, are put back.
template <class Edit>
void EditImage(Document& document, Edit&& edit) {
    FirmwareImage image = document.image();
    std::forward<Edit>(edit)(image);
    DocumentMoment moment = MomentOf(document);
    if (image.LineCount() != document.image().LineCount()) moment.lineCount = image.LineCount();
    for (int i = 0; i < kImageLineCapacity; ++i)
        if (image.Line(i) != document.image().Line(i)) moment.lines.push_back({i, image.Line(i)});
    document.PutBack(moment);
}

inline void SetImage(Document& document, const FirmwareImage& image) {
    EditImage(document, [&](FirmwareImage& edited) { edited = image; });
}

inline void SetFirmwareType(Document& document, FirmwareType firmwareType) {
    DocumentMoment moment = MomentOf(document);
    moment.firmwareType = firmwareType;
    document.PutBack(moment);
}

inline void SetLayout(Document& document, LayoutId layoutId) {
    DocumentMoment moment = MomentOf(document);
    moment.layoutId = layoutId;
    document.PutBack(moment);
}

inline void SetKeymapLoaded(Document& document, bool loaded) {
    DocumentMoment moment = MomentOf(document);
    moment.keymapLoaded = loaded;
    document.PutBack(moment);
}

inline void SetStaticMacros(Document& document, const StaticMacroStore& store) {
    DocumentMoment moment = MomentOf(document);
    moment.staticMacros = store;
    document.PutBack(moment);
}

inline void SetFileName(Document& document, std::string fileName) {
    DocumentMoment moment = MomentOf(document);
    moment.currentFileName = std::move(fileName);
    document.PutBack(moment);
}

inline void SetVersionText(Document& document, std::string text) {
    DocumentMoment moment = MomentOf(document);
    moment.firmwareVersionText = std::move(text);
    document.PutBack(moment);
}

}  // namespace keyloom::testing
