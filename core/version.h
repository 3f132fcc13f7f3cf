#pragma once

#include <string>

namespace keyloom {

// The program's version: it names the window, stamps saved images and names saved files.
struct ProgramVersion {
    int major = 1;
    int minor = 6;
    int revision = 458;

    // "1.6.458"
    std::string Text() const {
        return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
    }
};

inline constexpr ProgramVersion kProgramVersion{1, 6, 458};

}  // namespace keyloom
