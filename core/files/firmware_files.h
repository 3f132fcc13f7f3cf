#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/editor_state.h"
#include "core/files/file_result.h"
#include "core/files/user_data.h"
#include "core/keymap/keymap_codec.h"
#include "core/keymap/plausibility.h"

namespace keyloom {

// The steps of Open, Save and Data Load that change the editor state. Each takes a bare file
// name in the program's folder (state.programFolder), checks everything it reads before it
// changes anything, and leaves the state as it was when it fails. The windows ask the
// questions, show the messages and redraw.

struct OpenedFile {
    KeymapReadStatus keymap = KeymapReadStatus::NotRecognised;  // when the result is ok
    Plausibility plausibility;  // what refused the file when the status is Implausible
};
using OpenResult = Result<FileStatus, OpenedFile>;

// The checked load of a whole firmware file, changing nothing else: LoadImageFile, then the
// recognition of the image. An image recognised as a firmware whose key map region it does not
// wholly hold (a short HEX file that the probes take for Nubra v1.12, say) is not that firmware
// and is refused (BadLayout); so is one that does not look like the firmware the probes name
// (Implausible, see CheckPlausibility; *plausibility tells why). An image that is not recognised
// at all loads with firmware type 0.
FileResult LoadFirmwareFile(const std::filesystem::path& path, const FeatureFlags& flags,
                            FirmwareImage& image, Recognition& recognition,
                            Plausibility* plausibility = nullptr);
// The same load straight into image, for a caller that drops the image when the load fails:
// then image holds what was read, or nothing (no second 64 kB image on the stack).
FileResult LoadFirmwareFileInto(const std::filesystem::path& path, const FeatureFlags& flags,
                                FirmwareImage& image, Recognition& recognition,
                                Plausibility* plausibility = nullptr);
// The same check for an image already in memory.
FileResult CheckRecognisedImage(const FirmwareImage& image, const Recognition& recognition,
                                std::string_view name);

// Whole-file load: the checked file replaces the image, currentFileName becomes the name and
// the key map is read (a file that is not recognised leaves firmware type 0). For a Yrk Custom
// image the recorded version goes into firmwareVersionText (an unstamped image is stamped).
OpenResult OpenWholeFile(EditorState& state, std::string_view fileName);

// The user data of the named file taken into the document as entry says (see
// Document::LoadUserData).
struct LoadedUserData {
    UserDataLoad load;          // when the result is ok
    Plausibility plausibility;  // what refused the file when the status is Implausible
};
using UserDataResult = Result<FileStatus, LoadedUserData>;
UserDataResult LoadUserDataFile(EditorState& state, std::string_view fileName, UserDataEntry entry);

// Data Load copies Yrk Custom user data over 0x57F0..0x6F5F: only an image that holds the Yrk
// Custom firmware can take it; in an original firmware those addresses are program code.
FileResult CheckDataLoadTarget(const EditorState& state);

// Data Load (refused by CheckDataLoadTarget first): the user data of the file, then the image
// stamped with this program's version and firmwareVersionText set from it. The dirty flags are not
// changed.
UserDataResult DataLoad(EditorState& state, std::string_view fileName);

// The end of the user-data path of Open, after a fresh template of the file's layout is in the
// image: the user data, the stamp, firmwareVersionText, and all three dirty flags set so that
// the converted data counts as unsaved.
UserDataResult OpenUserDataInto(EditorState& state, const UserData& data);

// Save: writes the key map into a copy of the image, stamps an unstamped Yrk Custom image and
// writes it to the file through a temporary file and a rename. Only when the file is written
// does the image take the change, currentFileName become the name and the dirty flags clear;
// otherwise image, flags and the old file stay as they were.
FileResult SaveFirmware(EditorState& state, std::string_view fileName);

}  // namespace keyloom
