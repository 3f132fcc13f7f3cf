#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/image/firmware_image.h"
#include "core/macros/macro_kind.h"

namespace keyloom::cli {

// Pieces of the JSON that the macro commands print.

inline std::string KindName(MacroKind kind) {
    return kind == MacroKind::Text ? "text" : "action";
}

inline std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (const auto b : bytes) out += HexByte(b);
    return out;
}

// Indices 0.. as the numbers 1.. that the user sees, joined by ", ".
inline std::string JoinNumbers(const std::vector<int>& indices) {
    std::string out;
    for (const int i : indices) out += (out.empty() ? "" : ", ") + std::to_string(i + 1);
    return out;
}

}  // namespace keyloom::cli
