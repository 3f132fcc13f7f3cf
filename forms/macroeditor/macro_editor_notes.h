#pragma once

#include <QString>

namespace keyloom {

// The notes shown at the top of both macro editors (txtHouToUse).
QString MacroEditorNotes();

}  // namespace keyloom
