#pragma once

#include <QString>

namespace keyloom {

// The notes shown at the top of both macro editors (txtHouToUse), in the language now in
// force.
QString MacroEditorNotes();

}  // namespace keyloom
