/*
 * Encodes macros into the fixed-size macro records of a firmware image and decodes them back.
 * PlaceOf turns a firmware type and slot into the addresses of a record's length byte and first
 * pair, and reports an unsupported firmware or bad slot through the status. Both writers build a
 * list of (modifier, code) pairs, from text characters or from comma-separated action items, and
 * pass it to FinishMacroWrite. That function keeps any earlier refusal, then checks length and
 * image coverage before WriteRecord stores all 119 pairs and the length byte. ReadMacro walks the
 * stored pairs and rebuilds text, items and kind.
 */
#include "core/macros/macro_records.h"

#include <cstdint>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/image/image_bytes.h"
#include "core/text_util.h"

namespace keyloom {

namespace {

// The modifier byte of left Shift (bit 1 of kModifierNames); text macros use only this or no
// modifier.
constexpr int kLeftShiftBit = 2;
// At most this many comma-separated fields of an item are read; the rest is ignored.
constexpr int kMaxItemFields = 10;

struct RecordPlace {
    int lengthByte = 0;
    int dataStart = 0;
};

// For slot 3 at base 0x00B0 the record starts at 0x00B0 + 3 x 512 = 0x06B0, so its length byte is
// 0x06B2 and its pairs start at 0x06C0.
std::optional<RecordPlace> PlaceOf(FirmwareType firmwareType, int slot, MacroStatus& status) {
    const auto base = MacroRecordBase(firmwareType);
    if (!base) {
        status = MacroStatus::UnsupportedFirmware;
        return std::nullopt;
    }
    if (slot < 0 || slot >= kMacroSlotCount) {
        status = MacroStatus::BadSlot;
        return std::nullopt;
    }
    const int record = *base + kMacroSlotStride * slot;
    return RecordPlace{record + kMacroLengthOffset, record + kMacroDataOffset};
}

bool RecordWritable(const FirmwareImage& image, const RecordPlace& place) {
    // The range runs from the length byte through the last byte of pair 119, so the bytes between
    // them must exist as well.
    return HasDataBytes(image, place.lengthByte, place.dataStart + 2 * kMacroPairCount - 1);
}

struct Pair {
    int modifier = 0;
    int code = 0;
};

void WriteRecord(FirmwareImage& image, const RecordPlace& place, const std::vector<Pair>& pairs,
                 int storedPairs) {
    // The pairs are written as one range: one rebuild and checksum per line.
    std::vector<std::uint8_t> data(2 * kMacroPairCount, 0);
    // Pairs past the stored ones stay zero, so a shorter macro clears what a longer one left
    // behind.
    for (size_t j = 0; j < pairs.size() && j < static_cast<size_t>(kMacroPairCount); ++j) {
        data[2 * j] = static_cast<std::uint8_t>(pairs[j].modifier);
        data[2 * j + 1] = static_cast<std::uint8_t>(pairs[j].code);
    }
    // The result goes unchecked here because FinishMacroWrite has already checked these lines with
    // RecordWritable.
    WriteDataBytes(image, place.dataStart, data);
    // 16 plus two per pair: 16 for an empty macro and 254 for 119 pairs, so within the limit the
    // modulo has no effect.
    image.WriteImageByte(place.lengthByte, (storedPairs * 2 + 16) % 256);
}

std::string_view TrimSpaces(std::string_view text) {
    // Only blanks are trimmed; an all-blank text becomes empty.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int ModifierBitOf(std::string_view name) {
    for (int bit = 0; bit < 8; ++bit)
        if (kModifierNames[bit] == name) return 1 << bit;
    return 0;
}

// Splits an item at "," into modifier names and one key name. The comma key's own name is the
// separator, so a rest of "," after the modifiers (or the whole item ",") names that key.
bool ParseActionItem(std::string_view item, const KeyNameTable& names,
                     const KeyNameTable* alsoNames, Pair& pair) {
    auto lookup = [&](std::string_view name) {
        int code = KeyCodeOfName(names, name);
        // A negative code counts as not found, and alsoNames, when given, is tried next.
        if (code < 0 && alsoNames) code = KeyCodeOfName(*alsoNames, name);
        return code;
    };
    bool known = true;
    size_t pos = 0;
    for (int f = 0; f < kMaxItemFields; ++f) {
        const std::string_view rest = item.substr(pos);
        // For "Shift/L,," the first field sets modifier 2, and the remaining "," is then the comma
        // key rather than an empty field.
        if (TrimSpaces(rest) == ",") {
            pair.code = lookup(",");
            known = known && pair.code >= 0;
            break;
        }
        const size_t comma = rest.find(',');
        const std::string_view whole = rest.substr(0, comma);
        std::string_view field = whole;
        // A field of exactly one blank is looked up as it stands instead of being trimmed to
        // nothing.
        if (field != " ") field = TrimSpaces(field);
        // An empty field ends the item, so "Ctrl/L," gives modifier 1 and code 0.
        if (field.empty()) break;
        if (const int bit = ModifierBitOf(field)) {
            pair.modifier |= bit;
        } else {
            // The firmware tables name macro and LED keys with a leading blank (" Mac 1"):
            // the untrimmed field names them when the trimmed one names nothing.
            pair.code = lookup(field);
            if (pair.code < 0) pair.code = lookup(whole);
            // Each key field is checked, and a later one overwrites pair.code; a negative code
            // stays in the pair, but the write is then refused.
            known = known && pair.code >= 0;
        }
        if (comma == std::string_view::npos) break;
        pos += comma + 1;
    }
    return known;
}

}  // namespace

std::optional<int> MacroRecordBase(FirmwareType firmwareType) {
    const FirmwareFacts* f = FactsOfFirmware(firmwareType);
    // No facts for the firmware, or a negative macroBase, means the firmware has no macro records.
    if (!f || f->macroBase < 0) return std::nullopt;
    return f->macroBase;
}

std::string ModifierText(int modifier) {
    std::string text;
    // Highest bit first: modifier 5 gives "Alt/L,Ctrl/L".
    for (int bit = 7; bit >= 0; --bit) {
        if ((modifier & (1 << bit)) == 0) continue;
        if (!text.empty()) text += ",";
        text += kModifierNames[bit];
    }
    return text;
}

std::string ActionItemText(const KeyNameTable& table, int modifier, int code) {
    std::string text = ModifierText(modifier);
    // Code 0 gets no separator, and its table[0] entry is appended as it stands.
    if (!text.empty() && code != 0) text += ",";
    text += table[static_cast<size_t>(code & 0xFF)];
    return text;
}

namespace {

// Counts the strokes and, unless the macro was already refused, refuses one that is too long or
// an image without the record's lines; writes the record otherwise.
MacroWriteResult FinishMacroWrite(FirmwareImage& image, const RecordPlace& place,
                                  const std::vector<Pair>& pairs, MacroWriteResult& result) {
    result.value.strokes = static_cast<int>(pairs.size());
    // A refusal the caller already set wins, though strokes is still counted. TooLong is tested
    // before the image check, so 120 strokes give TooLong even on a short image.
    if (result.status == MacroStatus::Done && result.value.strokes > kMacroPairCount)
        result.status = MacroStatus::TooLong;
    else if (result.status == MacroStatus::Done && !RecordWritable(image, place))
        result.status = MacroStatus::ImageIncomplete;
    if (result.status == MacroStatus::Done) WriteRecord(image, place, pairs, result.value.strokes);
    return result;
}

}  // namespace

MacroWriteResult WriteTextMacro(FirmwareImage& image, FirmwareType firmwareType, int slot,
                                std::string_view text, const KeyNameTable& table) {
    MacroWriteResult result;
    const auto place = PlaceOf(firmwareType, slot, result.status);
    if (!place) return result;

    std::vector<Pair> pairs;
    const std::vector<std::string> chars = Utf8Characters(text);
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::string& c = chars[i];
        const ShiftedKey key = KeyOfTextCharacter(table, chars, i);
        // Code 0 marks an unmapped character. It is still added as a pair and counted in strokes,
        // and a repeated character is listed each time.
        if (key.code == 0) result.value.unmapped.push_back(c);
        pairs.push_back({key.shift ? kLeftShiftBit : 0, key.code});
    }
    if (!result.value.unmapped.empty()) result.status = MacroStatus::UnmappedCharacters;
    return FinishMacroWrite(image, *place, pairs, result);
}

MacroWriteResult WriteActionMacro(FirmwareImage& image, FirmwareType firmwareType, int slot,
                                  const std::vector<std::string>& items, const KeyNameTable& names,
                                  const KeyNameTable* alsoNames) {
    MacroWriteResult result;
    const auto place = PlaceOf(firmwareType, slot, result.status);
    if (!place) return result;

    // Pairs start as (0, 0), and ParseActionItem only adds to them.
    std::vector<Pair> pairs(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (!ParseActionItem(items[i], names, alsoNames, pairs[i]))
            result.value.unknownItems.push_back(static_cast<int>(i));
    if (!result.value.unknownItems.empty()) result.status = MacroStatus::UnknownNames;
    return FinishMacroWrite(image, *place, pairs, result);
}

MacroReadResult ReadMacro(const FirmwareImage& image, FirmwareType firmwareType, int slot,
                          const KeyNameTable& table) {
    MacroReadResult result;
    const auto place = PlaceOf(firmwareType, slot, result.status);
    if (!place) return result;

    const int length = image.ReadByte(place->lengthByte);
    // The stored bytes are the length minus 16, and a length of 16 or less reads as empty: a
    // length of 20 gives 4 bytes, which is two pairs.
    const int count = length > 16 ? length - 16 : 0;
    DecodedMacro& macro = result.value.macro;
    macro.items.reserve(static_cast<size_t>(count / 2));
    int modifier = 0;
    for (int k = 0; k < count; ++k) {
        const int byte = image.ReadByte(place->dataStart + k);
        // Even bytes are modifiers, kept for the code byte that follows.
        if (k % 2 == 0) {
            modifier = byte;
            // A modifier other than none or left Shift cannot come from WriteTextMacro, so the
            // macro is marked as an action macro.
            if (modifier != 0 && modifier != kLeftShiftBit) macro.kind = MacroKind::Action;
            continue;
        }
        const int code = byte;
        // Blank-typing keys take their text from TextOfBlankKey; others go through CharOfKeyCode
        // with the shift state.
        if (const char* blank = TextOfBlankKey(code))
            macro.text += blank;
        else
            macro.text += CharOfKeyCode(table, modifier == kLeftShiftBit, code);

        std::string item = ActionItemText(table, modifier, code);
        // Empty item texts are not listed.
        if (!item.empty()) macro.items.push_back(std::move(item));
        if (code != 0 && table[static_cast<size_t>(code)].empty())
            result.value.unnamedPairs.push_back(k / 2);
        // A (0, 0) pair is not a typed character, so it also marks the macro as an action macro.
        if (modifier == 0 && code == 0) macro.kind = MacroKind::Action;
    }
    return result;
}

}  // namespace keyloom
