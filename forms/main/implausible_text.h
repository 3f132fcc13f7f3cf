#pragma once

#include <QString>

#include "core/keymap/plausibility.h"

namespace keyloom {

// The window's words for a file that resembles a firmware but is not laid out as it: which
// firmware it resembled, why it is not taken for it, and that nothing was loaded.
QString ImplausibleText(const Plausibility& p);

}  // namespace keyloom
