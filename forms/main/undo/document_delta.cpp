/*
 * Records a change to a Document as the before and after values of only what differs, and can play
 * either side back. Between compares the small fields, every image line slot up to
 * kImageLineCapacity, every Keymap position and layer, and the static macro stores. Apply turns
 * one side into a DocumentMoment holding only the changed parts and hands it to PutBack. Bytes
 * adds the object's inline size to its heap capacity for the history's memory bound.
 */
#include "forms/main/undo/document_delta.h"

namespace keyloom {

// Packs lines end to end and stores cumulative end offsets. Adding "ab" then "cde" gives text
// "abcde" and ends {2, 5}, so Line(1) is substr(2, 3), which is "cde". The index k counts lines in
// the order they were added, matching m_lineIndices, not image line numbers.
void DocumentDelta::LineTexts::Add(const std::string& line) {
    text += line;
    ends.push_back(static_cast<std::uint32_t>(text.size()));
}

std::string DocumentDelta::LineTexts::Line(std::size_t k) const {
    const std::uint32_t begin = k == 0 ? 0 : ends[k - 1];
    return text.substr(begin, ends[k] - begin);
}

DocumentDelta::SmallFields DocumentDelta::FieldsOf(const Document& d) {
    return {d.firmwareType(),     d.layoutId(),        d.keymapLoaded(),
            d.dirtyFlags(),       d.currentFileName(), d.firmwareVersionText(),
            d.image().LineCount()};
}

DocumentDelta DocumentDelta::Between(const Document& before, const Document& after) {
    DocumentDelta delta;
    delta.m_before = FieldsOf(before);
    delta.m_after = FieldsOf(after);
    // Scans every slot up to capacity rather than up to lineCount, so slots past either side's
    // line count are compared too. Line indices must fit in 16 bits, and positions and layers in 8
    // bits.
    for (int i = 0; i < kImageLineCapacity; ++i) {
        const std::string& was = before.image().Line(i);
        const std::string& is = after.image().Line(i);
        if (was == is) continue;
        delta.m_lineIndices.push_back(static_cast<std::uint16_t>(i));
        delta.m_linesBefore.Add(was);
        delta.m_linesAfter.Add(is);
    }
    for (int p = 0; p < kKeymapPositions; ++p)
        for (int l = 0; l < kKeymapLayers; ++l) {
            const int was = before.keymap()[static_cast<size_t>(p)][static_cast<size_t>(l)];
            const int is = after.keymap()[static_cast<size_t>(p)][static_cast<size_t>(l)];
            if (was != is)
                delta.m_keys.push_back(
                    {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(l), was, is});
        }
    if (!(before.staticMacros() == after.staticMacros())) {
        // Both stores are copied together or not at all, so Apply only needs to test
        // m_macrosBefore.
        delta.m_macrosBefore = std::make_unique<const StaticMacroStore>(before.staticMacros());
        delta.m_macrosAfter = std::make_unique<const StaticMacroStore>(after.staticMacros());
    }
    return delta;
}

bool DocumentDelta::Empty() const {
    // The static macro store alone mirrors the image's region (an editor reads it on opening):
    // a change of it without a change of the image is no change of the document.
    return m_before == m_after && m_lineIndices.empty() && m_keys.empty();
}

void DocumentDelta::Apply(Document& d, Side side) const {
    const bool before = side == Side::Before;
    const SmallFields& f = Fields(side);
    // The moment holds the dirty flags as they were, and the other parts only where the change
    // changed them (Save, outside any step, names the file and may stamp the version).
    DocumentMoment moment;
    moment.flags = f.flags;
    if (m_before.firmwareType != m_after.firmwareType) moment.firmwareType = f.firmwareType;
    if (m_before.layoutId != m_after.layoutId) moment.layoutId = f.layoutId;
    if (m_before.keymapLoaded != m_after.keymapLoaded) moment.keymapLoaded = f.keymapLoaded;
    if (m_before.currentFileName != m_after.currentFileName)
        moment.currentFileName = f.currentFileName;
    if (m_before.firmwareVersionText != m_after.firmwareVersionText)
        moment.firmwareVersionText = f.firmwareVersionText;
    if (m_before.lineCount != m_after.lineCount) moment.lineCount = f.lineCount;
    // Line k of the chosen side pairs with m_lineIndices[k]; Between fills both in the same step.
    const LineTexts& lines = before ? m_linesBefore : m_linesAfter;
    moment.lines.reserve(m_lineIndices.size());
    for (std::size_t k = 0; k < m_lineIndices.size(); ++k)
        moment.lines.push_back({m_lineIndices[k], lines.Line(k)});
    if (!m_keys.empty()) {
        // Starts from the document's present Keymap and overwrites only the changed entries, so
        // entries this delta did not touch keep their current values.
        moment.keymap = d.keymap();
        for (const KeyChange& key : m_keys)
            (*moment.keymap)[key.position][key.layer] = before ? key.before : key.after;
    }
    if (m_macrosBefore) moment.staticMacros = before ? *m_macrosBefore : *m_macrosAfter;
    d.PutBack(moment);
}

std::size_t DocumentDelta::Bytes() const {
    // sizeof covers the inline members; the strings and vectors add their heap capacity on top.
    std::size_t bytes = sizeof(*this);
    for (const SmallFields* f : {&m_before, &m_after})
        bytes += f->currentFileName.capacity() + f->firmwareVersionText.capacity();
    bytes += m_linesBefore.text.capacity() + m_linesAfter.text.capacity();
    bytes += (m_linesBefore.ends.capacity() + m_linesAfter.ends.capacity()) * sizeof(std::uint32_t);
    bytes += m_lineIndices.capacity() * sizeof(std::uint16_t);
    bytes += m_keys.capacity() * sizeof(KeyChange);
    for (const auto* store : {m_macrosBefore.get(), m_macrosAfter.get()})
        if (store) {
            bytes += sizeof(StaticMacroStore);
            for (const StaticMacro& m : store->entries) bytes += m.data.capacity();
        }
    return bytes;
}

}  // namespace keyloom
