#pragma once

#include <functional>

#include "core/files/file_names.h"

namespace keyloom {

// The local date and time now, for the proposed names of saved files. Tests pass a fixed one.
using SaveClock = std::function<SaveMoment()>;
SaveMoment CurrentSaveMoment();

}  // namespace keyloom
