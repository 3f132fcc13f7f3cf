#pragma once

#include <array>

namespace keyloom {

// Windows virtual-key code -> KeyCode (0: no key).
using VkTable = std::array<int, 256>;

enum class VkTableVariant { YrkCustom, Capture };

VkTable LoadVkTable(VkTableVariant variant);

}  // namespace keyloom
