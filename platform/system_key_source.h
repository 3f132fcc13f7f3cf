#pragma once

#include <memory>

#include "platform/key_source.h"

namespace keyloom {

// The keyboard source of the platform the program runs on: on Linux the X11 RECORD source
// (falling back to the keys of the program's own windows where there is no X server or no
// RECORD extension), on Windows the low-level keyboard hook.
std::unique_ptr<KeySource> CreateSystemKeySource();

}  // namespace keyloom
