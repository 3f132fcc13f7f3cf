#pragma once

// Loading and saving HEX files lives in the core; the command-line tool uses it from there.
#include "core/files/image_file.h"

namespace keyloom::cli {
using keyloom::LoadImageFile;
using keyloom::SaveImageFile;
}  // namespace keyloom::cli
