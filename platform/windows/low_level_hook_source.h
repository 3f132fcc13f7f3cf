#pragma once

#include <memory>

#include "platform/key_source.h"

namespace keyloom {

// The Windows low-level keyboard hook (hook type 13, all threads of the desktop) behind the key
// source interface. Windows calls the hook on the thread that installed it, between its
// messages. At most one such source runs at a time; a second Start fails while one runs.
std::unique_ptr<KeySource> CreateLowLevelHookSource();

}  // namespace keyloom
