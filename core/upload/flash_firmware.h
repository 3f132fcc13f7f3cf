#pragma once

#include <filesystem>
#include <string>

#include "core/feature_flags.h"

namespace keyloom {

// Why a file that passed CheckFlashFile still must not be flashed: it is not an image of a
// firmware the editor recognises, or it only resembles one (an AVR program of another kind;
// see CheckPlausibility). One English line; empty when the file holds a recognised firmware.
std::string FirmwareProblem(const std::filesystem::path& path, const FeatureFlags& flags);

}  // namespace keyloom
