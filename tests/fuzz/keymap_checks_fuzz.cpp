// Recognition, the key map and the plausibility checks of an image that is almost a firmware: a
// fresh image of a File > New choice with a bounded list of changes applied (bytes and runs of
// bytes written where each firmware keeps its key map, macro records, static macro table and ID
// record; lines emptied or cut short), as a file changed by hand or by another program would
// come in.
//
// Input: byte 0 picks the choice, byte 1 the edition switches, then 4 bytes per change:
// operation, two bytes of place, value.
#include <algorithm>
#include <map>
#include <vector>

#include "core/document/document.h"
#include "core/files/firmware_files.h"
#include "core/image/hex_record.h"
#include "core/image/image_bytes.h"
#include "core/image/version_stamp.h"
#include "core/keymap/keymap_codec.h"
#include "core/keymap/plausibility.h"
#include "core/macros/macro_records.h"
#include "core/staticmacros/static_macro_store.h"
#include "fuzz_support.h"

using namespace keyloom;

namespace {

constexpr size_t kMaxChanges = 64;

// A place the checks look at, picked by selector and offset: most changes land where a fault
// is told apart from program code.
int PlaceOf(int selector, int offset, const Document& fresh) {
    const auto region = RegionOf(fresh.firmwareType());
    const auto macroBase = MacroRecordBase(fresh.firmwareType());
    switch (selector % 6) {
        case 0:  // anywhere in the image
            return (selector / 6 * 256 + offset) % (kImageLineCapacity * 16);
        case 1:  // the key map region
            if (region)
                return region->base + region->stride * (selector / 6 % region->layers) +
                       offset % region->positions;
            return offset;
        case 2:  // the macro records: marker, length bytes, pairs
            if (macroBase)
                return *macroBase + kMacroSlotStride * (selector / 6 % kMacroSlotCount) +
                       offset % 32;
            return kStaticMarkerAddress;
        case 3:  // the static macro table and its marker
            return kStaticMarkerAddress +
                   offset % (kStaticTableAddress - kStaticMarkerAddress + 4 * kStaticMacroCount);
        case 4:  // the ID record and the stamp
            return kIdRecordAddress + offset % 16;
        default:  // the recognition probes
            static constexpr int kProbes[] = {0x039C, 0x039D, 0x18D0, 0x1910, 0x0000, 0x0001};
            return kProbes[offset % 6];
    }
}

// Applies one change to image and marks the lines it may touch in changed.
void ApplyChange(FirmwareImage& image, fuzz::WorkingImage& changed, int operation, int place,
                 int value) {
    const int line = place / 16;
    switch (operation % 4) {
        case 0:
            changed.Touch(line, line);
            image.WriteImageByte(place, value);
            break;
        case 1: {  // a run of one value (a region overwritten by other code)
            // One rebuild per line where the run's lines hold every byte of it; byte by byte
            // (each byte a parse and a rebuild of its line) where one lacks a byte.
            const std::vector<std::uint8_t> run(static_cast<size_t>((operation >> 2) * 4 + 1),
                                                static_cast<std::uint8_t>(value));
            changed.Touch(line, std::min((place + static_cast<int>(run.size()) - 1) / 16,
                                         kImageLineCapacity - 1));
            if (!WriteDataBytes(image, place, run))
                for (int k = 0; k < static_cast<int>(run.size()); ++k)
                    image.WriteImageByte(place + k, value);
            break;
        }
        case 2:  // the line is left out (an image with a gap in it)
            changed.Touch(line, line);
            image.SetLine(line, "");
            break;
        default: {  // the line cut short, still a valid record
            const HexRecord r = HexRecord::Parse(image.Line(line));
            if (!r.ok() || r.type() != kDataRecord) break;
            changed.Touch(line, line);
            std::vector<std::uint8_t> bytes;
            for (int k = 0; k < std::min(r.count(), value % 16); ++k)
                bytes.push_back(static_cast<std::uint8_t>(r.Byte(k)));
            image.SetLineRecord(line, line * 16, kDataRecord, bytes);
        }
    }
}

// Puts state back to fresh with image as its image, by one moment that holds every part of the
// document and, of the image, the lines that differ from what the state holds (those the last
// run changed and wrote, a few dozen): an assignment of the state copies 2048 lines.
KEYLOOM_FUZZ_HARNESS void PutBackFresh(EditorState& state, const EditorState& fresh,
                                       const FirmwareImage& image) {
    DocumentMoment moment;
    moment.flags = fresh.dirtyFlags();
    moment.lineCount = image.LineCount();
    for (int line = 0; line < kImageLineCapacity; ++line)
        if (state.image().Line(line) != image.Line(line))
            moment.lines.push_back({line, image.Line(line)});
    moment.keymap = fresh.keymap();
    moment.keymapLoaded = fresh.keymapLoaded();
    moment.firmwareType = fresh.firmwareType();
    moment.layoutId = fresh.layoutId();
    moment.staticMacros = fresh.staticMacros();
    moment.currentFileName = fresh.currentFileName();
    moment.firmwareVersionText = fresh.firmwareVersionText();
    state.PutBack(moment);
    static_cast<Settings&>(state) = fresh;
}

KEYLOOM_FUZZ_HARNESS void RequireChangedLinesAreRecords(const FirmwareImage& before,
                                                        const FirmwareImage& image) {
    for (int line = 0; line < kImageLineCapacity; ++line)
        if (image.Line(line) != before.Line(line))
            fuzz::Require(HexRecord::Parse(image.Line(line)).ok(), "written lines are records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const auto& choices = FirmwareChoices();
    const EditorState& fresh = fuzz::Fresh(choices[data[0] % choices.size()].key.c_str());
    FeatureFlags flags = fresh.flags;
    flags.EnableYrkCustom = (data[1] & 1) == 0;
    flags.EnableOriginalFirmwares = (data[1] & 2) == 0;
    flags.RgbBuild = (data[1] & 4) != 0;

    // The changes go in as a test sets up a document, the changed lines put back. They are made
    // on a working image that knows the lines they touch; it stays the image as changed, the one
    // the document holds until the first write.
    fuzz::WorkingImage& working = fuzz::Working(fresh.image(), "changed");
    FirmwareImage& changed = working.Reset();
    for (size_t at = 2; at + 4 <= size && at < 2 + 4 * kMaxChanges; at += 4)
        ApplyChange(changed, working, data[at], PlaceOf(data[at + 1], data[at + 2], fresh),
                    data[at + 3]);
    // One state per choice, living from run to run: put back, not assigned.
    static std::map<const EditorState*, EditorState> states;
    EditorState& state = states.try_emplace(&fresh, fresh).first->second;
    PutBackFresh(state, fresh, changed);
    const FirmwareImage& image = state.image();

    const Recognition r = RecogniseImage(image, flags);
    const bool whole = CheckRecognisedImage(image, r, "fuzz.hex").ok();
    const Plausibility p = CheckPlausibility(image, r, flags);
    fuzz::Require(DescribeImplausible(p).empty() == p.ok(), "a refusal says why");
    if (p.fault == Plausibility::Fault::ForeignKeyCodes)
        fuzz::Require(p.foreignKeyBytes * 8 > p.keyBytes, "foreign codes over one in eight");
    if (!whole) fuzz::Require(p.ok(), "an image without its key map region is not looked at");
    const Plausibility user = CheckUserDataPlausibility(image, flags);
    fuzz::Require(DescribeImplausible(user).empty() == user.ok(), "a refusal says why");

    // Written into the image as the document's firmware, whatever the image now holds: a gap in
    // the key map region refuses the write, a whole region takes it.
    const bool gap = MissingKeymapByte(image, state.firmwareType()).has_value();
    if (gap) {
        // Save refuses before it writes anything, and the image stays as changed.
        state.programFolder = "/nonexistent";
        fuzz::Require(SaveFirmware(state, "saved.hex").status == FileResult::Code::KeymapRefused &&
                          fuzz::SameImage(image, changed),
                      "a save refused for a gap leaves the image");
    }
    const KeymapWriteStatus written = state.WriteKeymapToImage();
    fuzz::Require(written == (gap ? KeymapWriteStatus::Refused : KeymapWriteStatus::Written),
                  "the key map write is refused exactly at a gap");

    // The write may have changed what the image is taken for (a key map region of one firmware
    // holds the probe bytes of another).
    const Recognition now = RecogniseImage(image, flags);
    const bool nowWhole = CheckRecognisedImage(image, now, "fuzz.hex").ok();
    const KeymapReadStatus read = state.ReadKeymapFromImage(flags);
    if (now.status == KeymapReadStatus::Recognised && nowWhole) {
        fuzz::Require(read == KeymapReadStatus::Recognised, "a whole region reads");
        fuzz::Require(state.firmwareType() == now.firmwareType, "read as recognised");
        // What was read goes back unchanged, and reads the same again. Every line the two
        // writes changed is a record (the image as changed is the one before both writes).
        const Keymap keymap = state.keymap();
        fuzz::Require(state.WriteKeymapToImage() == KeymapWriteStatus::Written, "written back");
        fuzz::Require(state.ReadKeymapFromImage(flags) == KeymapReadStatus::Recognised &&
                          state.keymap() == keymap,
                      "the key map survives a write and a read");
        RequireChangedLinesAreRecords(changed, image);
    } else if (now.status == KeymapReadStatus::Recognised) {
        fuzz::Require(read == KeymapReadStatus::Malformed, "a gap in the region is malformed");
    }

    // The stamp goes where the ID record holds bytes for it, and reads back.
    const std::string version = kProgramVersion.Text() + (flags.RgbBuild ? ".RGB" : "");
    // Stamped in a working image of the fresh one that takes from the image the lines of the
    // stamp (0x57F2 on, 14 bytes at most: all the stamp writes and what is read of it), where
    // a copy of the image would be 2048 lines.
    constexpr int kStampFirstLine = kStampAddress / 16;
    constexpr int kStampLastLine = (kStampAddress + 13) / 16;
    fuzz::WorkingImage& stamping = fuzz::Working(fresh.image(), "stamped");
    FirmwareImage& stamped = stamping.Reset();
    stamping.Touch(kStampFirstLine, kStampLastLine);
    for (int line = kStampFirstLine; line <= kStampLastLine; ++line)
        stamped.SetLine(line, image.Line(line));
    StampVersion(stamped, flags, true);
    if (HasDataBytes(stamped, kStampAddress, kStampAddress + static_cast<int>(version.size()) - 1))
        fuzz::Require(PeekImageVersionText(stamped).starts_with(version), "the stamp reads back");
    return 0;
}
