#include "core/keys/vk_table.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace keyloom {

namespace {

void Map(VkTable& t, std::initializer_list<std::pair<int, int>> pairs) {
    for (const auto& [vk, code] : pairs) t[static_cast<size_t>(vk)] = code;
}

// vk, vk+1, ... -> the listed codes.
void MapRun(VkTable& t, int firstVk, std::initializer_list<int> codes) {
    for (int code : codes) t[static_cast<size_t>(firstVk++)] = code;
}

}  // namespace

VkTable LoadVkTable(VkTableVariant variant) {
    VkTable t{};
    for (int vk = 65; vk <= 90; ++vk) t[static_cast<size_t>(vk)] = vk - 65 + 4;
    for (int vk = 49; vk <= 57; ++vk) t[static_cast<size_t>(vk)] = vk - 49 + 30;
    t[48] = 39;
    for (int vk = 112; vk <= 123; ++vk) t[static_cast<size_t>(vk)] = vk - 112 + 58;
    for (int vk = 97; vk <= 105; ++vk) t[static_cast<size_t>(vk)] = vk - 97 + 89;
    t[96] = 98;
    Map(t, {{8, 42},   {9, 43},  {13, 40}, {27, 41},  {32, 44},  {19, 72},  {20, 57}, {44, 70},
            {145, 71}, {33, 75}, {34, 78}, {35, 77},  {36, 74},  {37, 80},  {38, 82}, {39, 79},
            {40, 81},  {45, 73}, {46, 76}, {144, 83}, {93, 101}, {21, 141}, {25, 140}});
    MapRun(t, 106, {85, 87, 88, 86, 99, 84});
    MapRun(t, 186, {51, 46, 54, 45, 55, 56, 53});
    MapRun(t, 219, {47, 49, 48, 52});

    if (variant == VkTableVariant::YrkCustom) {
        Map(t, {{162, 150},
                {160, 151},
                {164, 152},
                {91, 153},
                {163, 154},
                {161, 155},
                {165, 156},
                {92, 157},
                {173, 127},
                {174, 129},
                {175, 128}});
    } else {
        Map(t, {{162, 103},
                {160, 104},
                {164, 105},
                {91, 106},
                {163, 107},
                {161, 108},
                {165, 109},
                {92, 110},
                {173, 128},
                {174, 130},
                {175, 129},
                {95, 114},
                {255, 115}});
        MapRun(t, 166, {119, 120, 122, 121, 117, 123, 118});
        MapRun(t, 176, {124, 125, 126, 127});
        MapRun(t, 180, {116, 131, 133, 132});
    }
    return t;
}

}  // namespace keyloom
