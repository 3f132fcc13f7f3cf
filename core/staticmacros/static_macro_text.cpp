#include <algorithm>
#include <string_view>
#include <utility>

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
    // A long list (a macro of thousands of items) looks its names up in the table's names sorted
    // once, name then code, so that the first match is the smallest code as KeyCodeOfName gives
    // it; a short one searches the 256 names per item.
    constexpr size_t kSortedFrom = 16;
    std::vector<std::pair<std::string_view, int>> sorted;
    if (items.size() >= kSortedFrom) {
        sorted.reserve(table.size());
        for (int code = 0; code < static_cast<int>(table.size()); ++code)
            if (!table[static_cast<size_t>(code)].empty())
                sorted.emplace_back(table[static_cast<size_t>(code)], code);
        std::sort(sorted.begin(), sorted.end());
    }
    const auto codeOf = [&](const std::string& name) {
        if (items.size() < kSortedFrom) return KeyCodeOfName(table, name);
        const auto it = std::lower_bound(sorted.begin(), sorted.end(),
                                         std::pair<std::string_view, int>(name, -1));
        return it != sorted.end() && it->first == name ? it->second : -1;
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
