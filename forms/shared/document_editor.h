#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/editor_state.h"

namespace keyloom {

// An open undo step: what happens to the document while it lives is one step (see
// DocumentEditor::BeginDocumentEdit).
class DocumentEdit {
  public:
    virtual ~DocumentEdit() = default;
};

// The document as a window edits it: the editor state, and the undo steps its changes make.
//
// Every change of the document (image, key map, firmware, layout, dirty flags) that a command or
// tool window makes goes through one of the document's operations (core/document/document.h),
// which keep the dirty flags and announce the change, and is one undoable step. BeginDocumentEdit
// is the one way in: everything done to the document from then until the returned edit is gone
// becomes one step named text
// "<what>: <detail>", which the Edit menu shows as "<what> 취소: <detail>" (nothing is pushed
// when the document did not change). Name the step with StepName (forms/shared/step_names.h)
// and the names the user sees: "Restore", "Apply: Macro 3", "Static Macro Editor", "RGB Color
// Preset". Make the change and its own redraw while the edit lives; undo and redo redraw by
// themselves. RecordDocumentChange is the same around one function call:
//
//     editor.RecordDocumentChange(StepName(steps::kRgbColorPreset), [&] {
//         editor.state().ApplyRgbPresets(codes, delays);
//     });
//
// A window that changes the document over its whole life (the static macro editor reads the
// store on opening and writes it on closing) keeps one edit from opening to closing. An edit
// begun while another is open belongs to the outer one. Without a history (a test stand-in) the
// changes just happen.
class DocumentEditor {
  public:
    virtual ~DocumentEditor() = default;
    virtual EditorState& state() = 0;
    virtual std::unique_ptr<DocumentEdit> BeginDocumentEdit(const QString& text) {
        (void)text;
        return std::make_unique<DocumentEdit>();
    }
    void RecordDocumentChange(const QString& text, const std::function<void()>& change) {
        const std::unique_ptr<DocumentEdit> edit = BeginDocumentEdit(text);
        change();
    }
};

}  // namespace keyloom
