#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/files/user_data.h"
#include "support/image_builder.h"

namespace keyloom::testing {

// One operation of the document with what it must leave behind: run on a fresh document of
// base (RGB build) whose flags are start, it leaves the flags after and a notice touching
// every part of notice (no notice when notice is empty).
struct DocumentOperationCase {
    std::string name;
    DirtyFlags start;
    std::function<void(EditorState&)> run;
    DirtyFlags after;
    std::vector<DocumentChange> notice;
    const char* base = "tessit-custom";
};

inline std::string RestoreTextOf(const FirmwareImage& image) {
    // The block a keyboard types back: its own bytes 0x5800..0x6FFF.
    return image.ReadImageBytes(kRestoreFirst, kRestoreLast - kRestoreFirst + 1);
}

// The user data a document's own image holds, as a user-data file of it would give it.
inline UserData OwnUserData(const Document& document) {
    UserData data;
    for (int line = kUserDataFirstLine; line <= kUserDataLastLine; ++line)
        data.lines.emplace_back(line, document.image().Line(line));
    return data;
}

inline std::vector<DocumentOperationCase> DocumentOperationCases() {
    using C = DocumentChange;
    const DirtyFlags clean{};
    const DirtyFlags all{true, true, true};
    RgbBoxTexts codes;
    RgbBoxTexts delays;
    for (auto& c : codes) c = "123456";
    for (auto& d : delays) d = "9";
    RgbBoxTexts badCodes = codes;
    badCodes[2] = "12345G";
    return {
        {"assign a key",
         clean,
         [](EditorState& s) {
             s.AssignKey(3, {0, 1}, 41);
         },
         {true, false, false},
         {C::Keymap, C::Flags}},
        {"assign a key to no layer shown",
         clean,
         [](EditorState& s) { s.AssignKey(3, {-1}, 0); },
         {true, false, false},
         {C::Keymap, C::Flags}},
        {"copy a layer",
         clean,
         [](EditorState& s) { s.CopyLayer(0, 4); },
         {true, false, false},
         {C::Keymap, C::Flags}},
        {"swap layers",
         {false, true, false},
         [](EditorState& s) { s.SwapLayers(0, 1); },
         {true, true, false},
         {C::Keymap, C::Flags}},
        {"clear a layer",
         clean,
         [](EditorState& s) { s.ClearLayer(0); },
         {true, false, false},
         {C::Keymap, C::Flags}},
        {"a layer outside the key map", clean, [](EditorState& s) { s.ClearLayer(8); }, clean, {}},
        {"write macros",
         clean,
         [](EditorState& s) {
             s.WriteMacros([](FirmwareImage& image, StaticMacroStore&) {
                 return image.WriteImageByte(0x5878, 4);
             });
         },
         {false, true, false},
         {C::Macros, C::Flags}},
        {"macros not written",
         clean,
         [](EditorState& s) {
             s.WriteMacros([](FirmwareImage&, StaticMacroStore&) { return false; });
         },
         clean,
         {}},
        {"RGB presets",
         clean,
         [codes, delays](EditorState& s) { s.ApplyRgbPresets(codes, delays); },
         {false, false, true},
         {C::Rgb, C::Flags}},
        {"RGB presets refused",
         clean,
         [badCodes, delays](EditorState& s) { s.ApplyRgbPresets(badCodes, delays); },
         clean,
         {}},
        {"restore",
         {false, false, true},
         [](EditorState& s) {
             RestoreResult result = s.WriteRestoreBlock(RestoreTextOf(s.image()));
             ASSERT_EQ(result.status, RestoreStatus::Applied);
             s.ConvertRestoredMacros(result);
         },
         all,
         {C::Image, C::Keymap, C::Macros, C::Flags}},
        {"import",
         {false, false, true},
         [](EditorState& s) {
             Keymap keymap = s.keymap();
             keymap[0][2] = 41;
             s.Import(keymap, s.image(), std::nullopt, {true, false, false});
         },
         {true, false, true},
         {C::Keymap, C::Image, C::Flags}},
        {"import of nothing new",
         {false, true, false},
         [](EditorState& s) { s.Import(s.keymap(), s.image(), std::nullopt, {}); },
         {false, true, false},
         {C::Flags}},
        {"new firmware",
         all,
         [](EditorState& s) { NewFirmware(s, *ChoiceByKey("hesk-custom")); },
         {false, false, true},
         {C::Image, C::Firmware, C::Layout, C::Flags}},
        {"firmware type",
         {true, false, false},
         [](EditorState& s) { ChangeFirmwareType(s, firmware::kNubra); },
         {true, false, false},
         {C::Image, C::Firmware},
         "tessit"},
        {"layout",
         {false, true, false},
         [](EditorState& s) { ChangeCustomLayout(s, ChoiceByKey("hesk-custom")->layoutId); },
         {false, true, false},
         {C::Layout}},
        {"layout picture",
         {true, false, false},
         [](EditorState& s) { s.ChangeLayout(ChoiceByKey("gorsk")->layoutId); },
         {true, false, false},
         {C::Layout},
         "tessit"},
        {"the same layout again",
         clean,
         [](EditorState& s) { s.ChangeLayout(s.layoutId()); },
         clean,
         {}},
        {"key map read again, nothing new in it",
         {true, false, false},
         [](EditorState& s) { s.ReadKeymapFromImage(s.flags); },
         {true, false, false},
         {}},
        {"key map written into the image",
         {true, false, false},
         [](EditorState& s) { s.WriteKeymapToImage(); },
         {true, false, false},
         {}},
        {"static macros read and written back",
         {false, true, false},
         [](EditorState& s) {
             s.ReadStaticMacrosFromImage();
             s.WriteStaticMacrosToImage();
         },
         {false, true, false},
         {}},
        {"opened",
         {false, true, true},
         [](EditorState& s) { s.OpenFile(s.image(), "a.hex", s.flags, s.version); },
         {false, true, true},
         {C::Image, C::Keymap, C::Firmware, C::Layout, C::File}},
        {"read to be looked at",
         {true, false, false},
         [](EditorState& s) { s.ReadFile(s.image(), "a.hex", s.flags); },
         {true, false, false},
         {C::Image, C::Keymap, C::Firmware, C::Layout, C::File}},
        {"data load",
         {false, true, false},
         [](EditorState& s) {
             s.LoadUserData(OwnUserData(s), s.flags, s.version, UserDataEntry::DataLoad);
         },
         {false, true, false},
         {C::Image, C::Keymap, C::Firmware, C::Layout, C::File}},
        {"opened as a new document",
         clean,
         [](EditorState& s) {
             s.LoadUserData(OwnUserData(s), s.flags, s.version, UserDataEntry::OpenAsNew);
         },
         all,
         {C::Image, C::Firmware, C::Layout, C::File, C::Flags}},
        {"saved",
         all,
         [](EditorState& s) { s.Save("out.hex", [](FirmwareImage&) { return true; }); },
         clean,
         {C::File, C::Flags}},
        {"save failed",
         all,
         [](EditorState& s) { s.Save("out.hex", [](FirmwareImage&) { return false; }); },
         all,
         {}},
        {"put back by undo",
         {true, false, false},
         [](EditorState& s) {
             DocumentMoment moment;
             moment.flags = {false, true, false};
             moment.layoutId = layout::kNone;
             s.PutBack(moment);
         },
         {false, true, false},
         {C::Layout, C::Flags}},
        {"changes discarded",
         all,
         [](EditorState& s) { s.ChangesDiscarded(); },
         {false, true, true},
         {C::Flags}},
        {"key map edits kept",
         {false, true, false},
         [](EditorState& s) { s.KeymapEditsKept(); },
         {true, true, false},
         {C::Flags}},
        {"reset",
         all,
         [](EditorState& s) { s.Reset(); },
         {false, true, false},
         {C::Firmware, C::Layout, C::Flags}},
    };
}

// The fresh document a case starts from, its flags as the case gives them.
inline EditorState DocumentForCase(const DocumentOperationCase& c) {
    EditorState state = Fresh(*ChoiceByKey(c.base), true);
    DocumentMoment start;
    start.flags = c.start;
    state.PutBack(start);
    return state;
}

}  // namespace keyloom::testing
