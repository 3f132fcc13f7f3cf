#include <algorithm>
#include <array>

#include "core/staticmacros/static_macro_store.h"
#include "core/text_util.h"

namespace keyloom {

namespace {

using keycode::kBackspace;
using keycode::kEsc;
constexpr int kShiftLeft = 151;
constexpr int kShiftRight = 155;
constexpr int kFirstWait = 144;
constexpr int kLastWait = 149;
constexpr int kLastModifier = 157;

// Walks a typed text stroke by stroke and hands each byte of its encoding to emit, and each
// character that no key types to unmapped. An unmapped character leaves no byte of its own; it
// counts as a stroke without Shift, so a held Shift is released before it.
template <typename Emit, typename Unmapped>
void WalkStaticText(const KeyNameTable& table, std::string_view text, Emit emit,
                    Unmapped unmapped) {
    const std::vector<std::string> chars = Utf8Characters(text);
    bool pressed = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::string& c = chars[i];
        ShiftedKey key = KeyOfTextCharacter(table, chars, i);
        if (key.code == 0) {
            unmapped(c);
            key.shift = false;
        }
        if (key.shift != pressed) {
            emit(kShiftLeft);
            pressed = key.shift;
        }
        if (key.code != 0) emit(key.code);
    }
    if (pressed) emit(kShiftLeft);
}

bool MakesActionMacro(int code) {
    if (code >= kFirstWait && code <= kLastModifier)
        return code != kShiftLeft && code != kShiftRight;
    return code == kEsc || code == kBackspace || (code >= 57 && code <= 83);
}

}  // namespace

StaticTextEncoding EncodeStaticText(const KeyNameTable& table, std::string_view text) {
    StaticTextEncoding out;
    WalkStaticText(
        table, text, [&](int code) { out.bytes.push_back(static_cast<std::uint8_t>(code)); },
        [&](const std::string& c) { out.unmapped.push_back(c); });
    return out;
}

int StaticTextSize(const KeyNameTable& table, std::string_view text) {
    int size = 0;
    WalkStaticText(
        table, text, [&](int) { ++size; }, [](const std::string&) {});
    return size;
}

StaticItemsEncoding EncodeStaticItems(const KeyNameTable& table,
                                      const std::vector<std::string>& items) {
    // A long list (a macro of thousands of items) looks a name up among the codes whose names
    // begin with its first byte, the codes of the table grouped by that byte once (ascending
    // within a group, so the first match is the smallest code, as KeyCodeOfName gives it); a
    // short one searches the 256 names per item.
    constexpr size_t kGroupedFrom = 16;
    const bool grouped = items.size() >= kGroupedFrom;
    std::array<int, 257> groupStart{};
    std::array<std::uint8_t, 256> byGroup{};
    if (grouped) {
        for (const std::string& name : table)
            if (!name.empty()) ++groupStart[static_cast<unsigned char>(name[0]) + 1u];
        for (size_t b = 1; b < groupStart.size(); ++b) groupStart[b] += groupStart[b - 1];
        std::array<int, 256> next{};
        std::copy_n(groupStart.begin(), next.size(), next.begin());
        for (size_t code = 0; code < table.size(); ++code)
            if (!table[code].empty())
                byGroup[static_cast<size_t>(next[static_cast<unsigned char>(table[code][0])]++)] =
                    static_cast<std::uint8_t>(code);
    }
    const auto codeOf = [&](const std::string& name) {
        if (!grouped) return KeyCodeOfName(table, name);
        const auto b = static_cast<unsigned char>(name[0]);
        for (int k = groupStart[b]; k < groupStart[b + 1u]; ++k)
            if (table[byGroup[static_cast<size_t>(k)]] == name)
                return int{byGroup[static_cast<size_t>(k)]};
        return -1;
    };
    StaticItemsEncoding out;
    for (size_t i = 0; i < items.size(); ++i) {
        const int code = items[i].empty() ? -1 : codeOf(items[i]);
        // 0xFF is empty space in the region and can never be stored.
        if (code < 0 || code == 0xFF)
            out.unknown.push_back(static_cast<int>(i));
        else
            out.bytes.push_back(static_cast<std::uint8_t>(code));
    }
    return out;
}

DecodedMacro DecodeStaticMacro(const KeyNameTable& table, const std::vector<std::uint8_t>& bytes) {
    DecodedMacro out;
    out.items.reserve(bytes.size());
    bool shift = false;
    for (const std::uint8_t byte : bytes) {
        const int c = byte;
        if (const char* blank = TextOfBlankKey(c))
            out.text += blank;
        else if (c == kShiftLeft || c == kShiftRight)
            shift = !shift;
        else if (c < kFirstWait || c > kLastWait)
            out.text += CharOfKeyCode(table, shift, c);

        if (MakesActionMacro(c)) out.kind = MacroKind::Action;
        const std::string& name = table[static_cast<size_t>(c)];
        if (!name.empty()) out.items.push_back(name);
    }
    return out;
}

}  // namespace keyloom
