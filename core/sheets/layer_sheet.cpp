/*
 * Builds a printable sheet of one keymap layer and renders sheets as SVG. BuildLayerSheet picks
 * the layout view for the document's firmware, labels each key with the key-table name of its code
 * in that layer, and marks keys whose code differs between layers. DrawLayerSheet places a header
 * and the key boxes with centred labels, all in twips. LayerSheetsSvg stacks the drawings of
 * several sheets vertically in one SVG, with twips as user units and the page size in millimetres.
 */
#include "core/sheets/layer_sheet.h"

#include <algorithm>

#include "core/catalogue/catalogue.h"
#include "core/layouts/layer_sets.h"

namespace keyloom {

namespace {

// Sheet measures, twips.
constexpr int kMargin = 360;
constexpr int kTitleSize = 320;
constexpr int kLineSize = 180;
constexpr int kNoteSize = 160;
constexpr int kHeaderGap = 240;
constexpr int kKeySize = 150;
constexpr int kSmallestKeySize = 80;
constexpr int kKeyInset = 30;
constexpr int kFrame = 15;
// The stroke width of a key whose code differs from layer 0, against kFrame for the others.
constexpr int kMarkedFrame = 50;
constexpr int kSheetGap = 480;  // between sheets of one SVG

// The width of a text in twips at a font size, near enough for a sans-serif face: narrow Latin
// letters, wide Hangul and symbols.
int TextWidth(std::string_view text, int size, bool bold) {
    // Counts characters by their lead bytes and adds ems: 0.68 for an upper-case ASCII letter,
    // 0.56 for other ASCII and 1.0 for anything else; bold adds 8%. "Ab" at size 150 gives (0.68 +
    // 0.56) * 150 = 186.
    double ems = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        ems += c < 0x80 ? (c >= 'A' && c <= 'Z' ? 0.68 : 0.56) : 1.0;
    }
    return static_cast<int>(ems * size * (bold ? 1.08 : 1.0));
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        // Only the space character separates words, and runs of spaces give no empty words.
        const size_t blank = text.find(' ', start);
        const size_t end = blank == std::string_view::npos ? text.size() : blank;
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The name broken into lines at blanks so that each fits width; the font gets smaller until
// the lines fit the key's height too.
std::pair<std::vector<std::string>, int> FitLabel(std::string_view label, int width, int height,
                                                  bool bold) {
    const std::vector<std::string> words = Words(label);
    // Starts at 150 and shrinks by 10 each pass; at 80 the lines are returned even if they still
    // overflow.
    for (int size = kKeySize;; size -= 10) {
        std::vector<std::string> lines;
        for (const std::string& word : words) {
            // Greedy fill: a word joins the current line only while the joined line still fits. A
            // word too wide on its own gets a line of its own, and only the fit check below
            // catches it.
            if (!lines.empty() && TextWidth(lines.back() + " " + word, size, bold) <= width)
                lines.back() += " " + word;
            else
                lines.push_back(word);
        }
        // Lines step 1.2 times the size, so three lines at 150 need 540 twips.
        bool fits = static_cast<int>(lines.size()) * size * 12 / 10 <= height;
        for (const std::string& line : lines) fits = fits && TextWidth(line, size, bold) <= width;
        if (fits || size <= kSmallestKeySize) return {lines, size};
    }
}

// Text for XML: markup characters escaped; control characters, which XML 1.0 cannot carry,
// and bytes that are not UTF-8 become U+FFFD.
std::string Escaped(std::string_view text) {
    static const char* const kReplacement = "\xEF\xBF\xBD";
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else if (c == '"')
                out += "&quot;";
            else if (c < 0x20 || c == 0x7F)
                out += kReplacement;
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The length comes from the lead byte: C2..DF give 2, E0..EF give 3, F0..F4 give 4. Bytes
        // 80..C1 give 0, and F5..FF fail the c < 0xF5 test, so both become U+FFFD.
        const size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        bool valid = length > 0 && c < 0xF5 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid && length == 3) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // Refuses overlong three-byte forms (E0 then a byte below A0) and surrogates (ED then
            // A0 or more).
            valid = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0);
        }
        if (valid && length == 4) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // Refuses overlong four-byte forms and code points above U+10FFFF.
            valid = !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
        }
        if (!valid) {
            // Only the lead byte is replaced, and the bytes after it are read afresh, so each
            // stray continuation byte gives its own U+FFFD.
            out += kReplacement;
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string Millimetres(int twips) {
    // Twips to rounded hundredths of a millimetre: 1000 twips gives 1763.9, which rounds to 1764
    // and is written "17.64mm". The zero pad keeps two decimals, so 705 gives "7.05mm".
    const int hundredths = static_cast<int>(twips * 2540.0 / 1440.0 + 0.5);
    std::string text = std::to_string(hundredths / 100) + ".";
    const int rest = hundredths % 100;
    return text + (rest < 10 ? "0" : "") + std::to_string(rest) + "mm";
}

}  // namespace

const LayoutView* ViewDrawingKeymap(FirmwareType firmwareType, LayoutId layoutId) {
    // Original firmware draws the layout fixed by its type, whatever layout the document names.
    // Yrk Custom draws the document's layout only when it is a custom view, and any other firmware
    // gets none.
    if (IsOriginalFirmware(firmwareType)) return LayoutViewOf(LayoutOfOriginal(firmwareType));
    if (firmwareType != firmware::kYrkCustom) return nullptr;
    const LayoutView* view = LayoutViewOf(layoutId);
    return view && view->IsCustom() ? view : nullptr;
}

bool DiffersFromFirstLayer(const Keymap& keymap, FirmwareType firmwareType, const LayoutView& view,
                           int position) {
    // A position past the view's resetLast or outside the keymap never counts as differing.
    if (position < 0 || position > view.resetLast || position >= kKeymapPositions) return false;
    // Yrk Custom compares layers 1 to 6 with layer 0, and other firmware compares only layer 1.
    const int lastLayer = firmwareType == firmware::kYrkCustom ? 6 : 1;
    const auto& layers = keymap[static_cast<size_t>(position)];
    for (int l = 1; l <= lastLayer; ++l)
        if (layers[0] != layers[static_cast<size_t>(l)]) return true;
    return false;
}

std::optional<LayerSheet> BuildLayerSheet(const Document& document, const FeatureFlags& flags,
                                          int layer, std::string_view fileName,
                                          std::string_view date) {
    if (!document.keymapLoaded()) return std::nullopt;
    const LayoutView* view = ViewDrawingKeymap(document.firmwareType(), document.layoutId());
    const auto layerNames = LayerNamesOf(document.firmwareType());
    // A missing view or a layer index outside the firmware's layer names gives no sheet.
    if (!view || layer < 0 || layer >= static_cast<int>(layerNames.size())) return std::nullopt;
    const KeyNameTable names =
        FirmwareKeyNames(document.firmwareType(), document.layoutId(), flags);
    LayerSheet sheet;
    sheet.layer = layer;
    sheet.layerName = std::string(layerNames[static_cast<size_t>(layer)]);
    sheet.firmware = FirmwareName(document.firmwareType());
    sheet.layout = LayoutName(document.layoutId());
    sheet.fileName = std::string(fileName);
    sheet.date = std::string(date);
    sheet.width = view->width;
    sheet.height = view->height;
    for (const LayoutKey& key : view->keys) {
        SheetKey k{key.position, key.left, key.top, key.width, key.height, {}, false};
        // Keys past resetLast keep an empty label and are never marked; a code outside 0..255 also
        // leaves the label empty.
        if (key.position <= view->resetLast) {
            const int code =
                document.keymap()[static_cast<size_t>(key.position)][static_cast<size_t>(layer)];
            if (code >= 0 && code <= 255) k.label = names[static_cast<size_t>(code)];
            k.differs = DiffersFromFirstLayer(document.keymap(), document.firmwareType(), *view,
                                              key.position);
        }
        sheet.keys.push_back(std::move(k));
    }
    return sheet;
}

SheetDrawing DrawLayerSheet(const LayerSheet& sheet, std::string_view note) {
    SheetDrawing d;
    int y = kMargin + kTitleSize;
    d.texts.push_back({kMargin, y, kTitleSize, true, false, sheet.layerName});
    std::string line = sheet.firmware;
    for (const std::string* part : {&sheet.layout, &sheet.fileName, &sheet.date})
        if (!part->empty()) line += (line.empty() ? "" : "  \xC2\xB7  ") + *part;
    // Each header line steps 1.8 times its own font size down: 324 twips for this line, and 288
    // for the note.
    y += kLineSize * 18 / 10;
    d.texts.push_back({kMargin, y, kLineSize, false, false, line});
    int headerWidth =
        std::max(TextWidth(sheet.layerName, kTitleSize, true), TextWidth(line, kLineSize, false));
    if (!note.empty()) {
        y += kNoteSize * 18 / 10;
        d.texts.push_back({kMargin, y, kNoteSize, false, false, std::string(note)});
        headerWidth = std::max(headerWidth, TextWidth(note, kNoteSize, false));
    }
    // Keys sit kHeaderGap below the last header baseline, each offset by its layout position plus
    // the margin.
    const int top = y + kHeaderGap;
    for (const SheetKey& key : sheet.keys) {
        const int left = kMargin + key.left;
        const int keyTop = top + key.top;
        d.boxes.push_back({left, keyTop, key.width, key.height, key.differs ? kMarkedFrame : kFrame,
                           key.label, key.position});
        if (key.label.empty()) continue;
        const int inner = key.width - 2 * kKeyInset;
        // Marked keys draw their label bold, so the label is fitted with the bold width.
        const auto [lines, size] =
            FitLabel(key.label, inner, key.height - 2 * kKeyInset, key.differs);
        const int lineStep = size * 12 / 10;
        const int block = static_cast<int>(lines.size()) * lineStep;
        // Centres the block of lines vertically, with the first baseline one size below the
        // block's top. A 375-twip key with two lines at 150 has a block of 360, so the first
        // baseline is keyTop + 7 + 150.
        int baseline = keyTop + (key.height - block) / 2 + size;
        for (const std::string& text : lines) {
            d.texts.push_back({left + key.width / 2, baseline, size, key.differs, true, text});
            baseline += lineStep;
        }
    }
    // The drawing is as wide as the wider of the layout and the header, plus a margin on each
    // side.
    d.width = std::max(sheet.width, headerWidth) + 2 * kMargin;
    d.height = top + sheet.height + kMargin;
    return d;
}

std::string LayerSheetsSvg(const std::vector<LayerSheet>& sheets, std::string_view note) {
    std::vector<SheetDrawing> drawings;
    int width = 0;
    int height = 0;
    for (const LayerSheet& sheet : sheets) {
        drawings.push_back(DrawLayerSheet(sheet, note));
        width = std::max(width, drawings.back().width);
        // The total height is the sum of the sheets' heights, with kSheetGap between sheets and
        // none before the first.
        height += (height > 0 ? kSheetGap : 0) + drawings.back().height;
    }
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Millimetres(width) +
           "\" height=\"" + Millimetres(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
           " " + std::to_string(height) + "\" font-family=\"sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    int offset = 0;
    for (size_t s = 0; s < sheets.size(); ++s) {
        const SheetDrawing& d = drawings[s];
        // Each sheet is a group shifted down by the heights and gaps of the sheets above it, which
        // matches the total computed earlier.
        svg += "<g id=\"layer-" + std::to_string(sheets[s].layer) + "\" transform=\"translate(0 " +
               std::to_string(offset) + ")\">\n";
        svg += "<title>" + Escaped(sheets[s].layerName) + "</title>\n";
        for (const SheetBox& b : d.boxes) {
            svg += "<g class=\"key\" data-position=\"" + std::to_string(b.position) + "\">";
            // The box title holds the key's full label, even where the drawn text was shrunk.
            svg += "<title>" + Escaped(b.title) + "</title>";
            svg += "<rect x=\"" + std::to_string(b.left) + "\" y=\"" + std::to_string(b.top) +
                   "\" width=\"" + std::to_string(b.width) + "\" height=\"" +
                   std::to_string(b.height) +
                   "\" fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"" +
                   std::to_string(b.stroke) + "\"/></g>\n";
        }
        for (const SheetText& t : d.texts) {
            svg += "<text x=\"" + std::to_string(t.x) + "\" y=\"" + std::to_string(t.baseline) +
                   "\" font-size=\"" + std::to_string(t.size) + "\"";
            if (t.bold) svg += " font-weight=\"bold\"";
            if (t.centred) svg += " text-anchor=\"middle\"";
            svg += " fill=\"#000000\">" + Escaped(t.text) + "</text>\n";
        }
        svg += "</g>\n";
        offset += d.height + kSheetGap;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace keyloom
