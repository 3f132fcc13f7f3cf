#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/editor_state.h"

namespace keyloom {

// What one change did to a document, as the values before and after it of everything that
// changed: image lines, Keymap entries, the static macro store and the small fields (firmware,
// layout, key-map-loaded, dirty flags, file name, version text). It costs only what changed:
// a key assignment holds a few Keymap entries, a Data Load the 376 user-data lines.
class DocumentDelta {
  public:
    enum class Side { Before, After };

    static DocumentDelta Between(const Document& before, const Document& after);

    // Nothing changed but, at most, the static macro store (which only mirrors the image).
    bool Empty() const;
    // Puts one side's values back into the document; everything the change did not touch stays.
    void Apply(Document& document, Side side) const;

    const DirtyFlags& Flags(Side side) const { return Fields(side).flags; }
    // Bytes held, roughly: what the history's memory bound counts.
    std::size_t Bytes() const;

  private:
    struct SmallFields {
        FirmwareType firmwareType = firmware::kNone;
        LayoutId layoutId = layout::kNone;
        bool keymapLoaded = false;
        DirtyFlags flags;
        std::string currentFileName;
        std::string firmwareVersionText;
        int lineCount = 0;
        bool operator==(const SmallFields&) const = default;
    };
    struct KeyChange {
        std::uint8_t position;
        std::uint8_t layer;
        int before;
        int after;
    };
    // The changed image lines, each side's texts packed one after the other.
    struct LineTexts {
        std::string text;
        std::vector<std::uint32_t> ends;  // end of line k in text
        void Add(const std::string& line);
        std::string Line(std::size_t k) const;
    };

    static SmallFields FieldsOf(const Document& document);
    const SmallFields& Fields(Side side) const { return side == Side::Before ? m_before : m_after; }

    SmallFields m_before;
    SmallFields m_after;
    std::vector<std::uint16_t> m_lineIndices;
    LineTexts m_linesBefore;
    LineTexts m_linesAfter;
    std::vector<KeyChange> m_keys;
    // Held apart: a store is 20 entries, too large to carry in every step that leaves it alone.
    std::unique_ptr<const StaticMacroStore> m_macrosBefore;
    std::unique_ptr<const StaticMacroStore> m_macrosAfter;
};

}  // namespace keyloom
