// The writers of both macro editors: typed texts and action item lists written into the macro
// records of an original firmware, and static macros (texts and items) written into the static
// macro region of a Yrk Custom image, then read back. What is written must read back as
// written; what is refused must leave the image untouched.
//
// Input: byte 0 picks the firmware, byte 1 whether the capture table also names items; then
// records of slot, kind and payload:
//   kind 0: length, text bytes                      (WriteTextMacro)
//   kind 1: count, count x (modifier, key code)     (WriteActionMacro of named items)
//   kind 2: count, count x (length, item bytes)     (WriteActionMacro of any item text)
//   kind 3: the slot's record loses a line          (a short image)
//   kind 4: delay, loop, length, text bytes, repeat (a static text macro, WriteStaticMacros)
//   kind 5: delay, loop, count, count x (length, item bytes)   (a static item macro)
//   kind 6: a line of the static macro region is lost
// For the static kinds the slot is the macro's index (SM 1..20).
#include <algorithm>
#include <map>
#include <vector>

#include "core/image/hex_record.h"
#include "core/image/image_bytes.h"
#include "core/keys/key_names.h"
#include "core/macros/macro_records.h"
#include "core/staticmacros/static_macro_store.h"
#include "fuzz_support.h"

using namespace keyloom;

namespace {

constexpr int kMaxRecords = 24;

class Reader {
  public:
    Reader(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    int Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string Text(size_t length) {
        length = std::min(length, m_size - std::min(m_at, m_size));
        std::string text(reinterpret_cast<const char*>(m_data + m_at), length);
        m_at += length;
        return text;
    }

  private:
    const std::uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

const KeyNameTable& Table(KeyTableVariant variant) {
    static std::map<KeyTableVariant, KeyNameTable> tables;
    auto it = tables.find(variant);
    if (it == tables.end())
        it = tables.emplace(variant, LoadKeyNames(variant, {}, layout::kNone)).first;
    return it->second;
}

// The lines of a slot's record, from its length byte to its last pair.
std::pair<int, int> RecordLines(FirmwareType type, int slot) {
    const int record = *MacroRecordBase(type) + kMacroSlotStride * slot;
    return {(record + kMacroLengthOffset) / 16,
            (record + kMacroDataOffset + 2 * kMacroPairCount - 1) / 16};
}

KEYLOOM_FUZZ_HARNESS void RequireOnlyRecordChanged(const FirmwareImage& before,
                                                   const FirmwareImage& after, FirmwareType type,
                                                   int slot) {
    const auto [first, last] = RecordLines(type, slot);
    for (int line = 0; line < kImageLineCapacity; ++line) {
        if (after.Line(line) == before.Line(line)) continue;
        fuzz::Require(line >= first && line <= last, "a write stays inside its record");
        const HexRecord r = HexRecord::Parse(after.Line(line));
        fuzz::Require(r.ok() && r.count() == 16 && r.address() == line * 16,
                      "the writer keeps each line a record of its place");
    }
}

bool UnnameableKey(const std::string& name) {
    return name.empty() || std::find(std::begin(kModifierNames), std::end(kModifierNames), name) !=
                               std::end(kModifierNames);
}

// Delays 0..255 are stored; the two bytes above stand for values out of range.
int DelayOf(int byte) {
    return byte == 255 ? 256 : byte == 254 ? -1 : byte;
}

// A working image and its snapshot. The snapshot stays equal to the image between writes: after
// a write the checks have held to its lines, just those lines are copied into it, where a
// snapshot per write would copy 2048. Both return to the fresh image at the start of a run.
struct Pair {
    fuzz::WorkingImage& image;
    fuzz::WorkingImage& before;

    // Lines first..last were changed in both (a line left out) or in the image by a write the
    // checks allowed: they go into the snapshot, and both restore them for the next run.
    void Take(FirmwareImage& to, const FirmwareImage& from, int first, int last) {
        for (int line = first; line <= last; ++line) to.SetLine(line, from.Line(line));
        image.Touch(first, last);
        before.Touch(first, last);
    }
};

// One static macro of the input put into the store and the whole store written into the Yrk
// Custom image: written it reads back, refused it changes nothing.
void WriteStatic(Reader& in, int kind, int index, Pair& pair, FirmwareImage& custom,
                 FirmwareImage& before, StaticMacroStore& store) {
    static const KeyNameTable table =
        LoadKeyNames(KeyTableVariant::YrkCustom, {}, fuzz::Fresh("wrell-custom").layoutId());
    if (kind == 6) {
        const int line = kStaticMarkerAddress / 16 +
                         in.Byte() % (kStaticDataLast / 16 - kStaticMarkerAddress / 16 + 1);
        custom.SetLine(line, "");
        pair.Take(before, custom, line, line);
        return;
    }
    StaticMacro macro;
    macro.delay = DelayOf(in.Byte());
    macro.loop = in.Byte();
    if (kind == 4) {
        const std::string piece = in.Text(static_cast<size_t>(in.Byte()));
        std::string text;
        for (int r = in.Byte() % 32; r >= 0; --r) text += piece;
        const StaticTextEncoding typed = EncodeStaticText(table, text);
        fuzz::Require(StaticTextSize(table, text) == static_cast<int>(typed.bytes.size()),
                      "the size of a text is the size of its encoding");
        if (!typed.unmapped.empty()) return;  // the editor refuses the text
        macro.data = typed.bytes;
        const DecodedMacro shown = DecodeStaticMacro(table, macro.data);
        if (shown.kind == MacroKind::Text)
            fuzz::Require(EncodeStaticText(table, shown.text).bytes == macro.data,
                          "a static text macro shows as the text that types it");
    } else {
        std::vector<std::string> items;
        for (int k = in.Byte(); k > 0 && !in.empty(); --k)
            items.push_back(in.Text(static_cast<size_t>(in.Byte() % 16)));
        const StaticItemsEncoding listed = EncodeStaticItems(table, items);
        fuzz::Require(listed.bytes.size() + listed.unknown.size() == items.size(),
                      "every item is a byte or refused");
        if (!listed.unknown.empty()) return;  // the editor refuses the list
        macro.data = listed.bytes;
        fuzz::Require(EncodeStaticItems(table, DecodeStaticMacro(table, macro.data).items).bytes ==
                          macro.data,
                      "static items show as the names of their bytes");
    }
    store.entries[static_cast<size_t>(index)] = macro;
    const StaticWriteResult written = WriteStaticMacros(custom, store);
    for (const int n : StaticMacroNumbers(written.value.storedEmpty))
        fuzz::Require(n >= 1 && n <= kStaticMacroCount, "macros are reported as SM 1..20");
    if (written.status != StaticWriteStatus::Written) {
        fuzz::Require(fuzz::SameImage(custom, before),
                      "a refused write leaves the image as it was");
        fuzz::Require(
            (written.status == StaticWriteStatus::TooLarge) ==
                (written.value.invalid.empty() && store.TotalLength() > kStaticDataCapacity),
            "too large is more than the data area holds");
        store.entries[static_cast<size_t>(index)] = {};  // the editor keeps the old macro
        return;
    }
    // The snapshot's region lines are records of their place: fresh ones, ones an earlier write
    // made (checked here), or a line left out, which refuses every write that follows.
    fuzz::RequireStaticWrite(before, custom, store, fuzz::RegionBefore::Records);
    pair.Take(before, custom, kStaticMarkerAddress / 16, kStaticDataLast / 16);
}

std::vector<std::string> NonEmpty(std::vector<std::string> items) {
    items.erase(std::remove(items.begin(), items.end(), std::string()), items.end());
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    Reader in(data, size);
    static const char* const kOriginals[] = {"orvane", "gorsk", "tessit", "nubra"};
    const EditorState& fresh = fuzz::Fresh(kOriginals[in.Byte() % 4]);
    const FirmwareType type = fresh.firmwareType();
    const KeyNameTable& table = Table(KeyTableOfFirmware(type));
    const KeyNameTable* also = (in.Byte() & 1) ? &Table(KeyTableVariant::Capture) : nullptr;
    Pair pair{fuzz::Working(fresh.image(), "image"), fuzz::Working(fresh.image(), "before")};
    FirmwareImage& image = pair.image.Reset();
    FirmwareImage& before = pair.before.Reset();
    const FirmwareImage& wrell = fuzz::Fresh("wrell-custom").image();
    Pair customPair{fuzz::Working(wrell, "image"), fuzz::Working(wrell, "before")};
    FirmwareImage& custom = customPair.image.Reset();
    FirmwareImage& customBefore = customPair.before.Reset();
    StaticMacroStore store;
    ReadStaticMacros(custom, store);

    for (int n = 0; n < kMaxRecords && !in.empty(); ++n) {
        const int slotByte = in.Byte();
        const int slot = slotByte % (kMacroSlotCount + 1);  // 12: no such slot
        const int kind = in.Byte() % 7;
        if (kind >= 4) {
            WriteStatic(in, kind, slotByte % kStaticMacroCount, customPair, custom, customBefore,
                        store);
            continue;
        }
        MacroWriteResult result;
        std::vector<std::string> items;
        std::string text;
        if (kind == 0) {
            text = in.Text(static_cast<size_t>(in.Byte()));
            result = WriteTextMacro(image, type, slot, text, table);
        } else if (kind == 1 || kind == 2) {
            const int count = in.Byte();
            for (int k = 0; k < count && !in.empty(); ++k) {
                if (kind == 2) {
                    items.push_back(in.Text(static_cast<size_t>(in.Byte() % 24)));
                    continue;
                }
                const int modifier = in.Byte();
                int code = in.Byte();
                // A key without a name cannot be named by an item, and a key named like a
                // modifier ("Shift/L", 225) is read from an item as that modifier's bit.
                if (UnnameableKey(table[static_cast<size_t>(code)])) code = 0;
                items.push_back(ActionItemText(table, modifier, code));
            }
            result = WriteActionMacro(image, type, slot, items, table, also);
        } else {
            if (slot < kMacroSlotCount) {
                const auto [first, last] = RecordLines(type, slot);
                const int line = first + slotByte / 16 % (last - first + 1);
                image.SetLine(line, "");
                pair.Take(before, image, line, line);
            }
            continue;
        }

        if (slot == kMacroSlotCount)
            fuzz::Require(result.status == MacroStatus::BadSlot, "slot 12 does not exist");
        if (result.status != MacroStatus::Done) {
            fuzz::Require(fuzz::SameImage(image, before),
                          "a refused write leaves the image as it was");
            continue;
        }
        fuzz::Require(result.value.strokes <= kMacroPairCount, "at most 119 strokes are written");
        RequireOnlyRecordChanged(before, image, type, slot);
        const auto [first, last] = RecordLines(type, slot);
        pair.Take(before, image, first, last);
        const MacroReadResult read = ReadMacro(image, type, slot, table);
        fuzz::Require(read.status == MacroStatus::Done, "a written slot reads");
        if (kind == 0) {
            // The text read back types the same keys.
            fuzz::Require(WriteTextMacro(image, type, slot, read.value.macro.text, table).status ==
                                  MacroStatus::Done &&
                              fuzz::SameImage(image, before),
                          "a text macro reads back as it was written");
        } else if (kind == 1) {
            fuzz::Require(read.value.macro.items == NonEmpty(items),
                          "action items read back as they were written");
        } else {
            // Items as read name their keys the one way the reader names them. A key named like
            // a modifier ("Shift/R", 229, which another table names "C/L HJ") is written back as
            // that modifier's bit: such a macro reads back changed once, the same from then on.
            fuzz::Require(
                WriteActionMacro(image, type, slot, read.value.macro.items, table).status ==
                    MacroStatus::Done,
                "items as read can be written");
            const std::vector<std::string> again =
                ReadMacro(image, type, slot, table).value.macro.items;
            if (std::any_of(read.value.macro.items.begin(), read.value.macro.items.end(),
                            UnnameableKey)) {
                fuzz::Require(
                    WriteActionMacro(image, type, slot, again, table).status == MacroStatus::Done &&
                        ReadMacro(image, type, slot, table).value.macro.items == again,
                    "items read back the same from their second reading");
            } else {
                fuzz::Require(again == read.value.macro.items, "items as read read back the same");
            }
            RequireOnlyRecordChanged(before, image, type, slot);
            pair.Take(before, image, first, last);
        }
    }
    for (int slot = 0; slot < kMacroSlotCount; ++slot)
        fuzz::Require(ReadMacro(image, type, slot, table).status == MacroStatus::Done,
                      "every slot reads");
    return 0;
}
