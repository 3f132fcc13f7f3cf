#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/editor_state.h"
#include "core/image/firmware_image.h"

namespace keyloom::testing {

// A data record of 16 copies of fill at address line*16.
inline std::string FilledRecord(int line, int fill) {
    std::string bytes = "10" + HexWord(line * 16) + "00";
    for (int k = 0; k < 16; ++k) bytes += HexByte(fill);
    return ":" + bytes + RecordChecksum(bytes);
}

// An image of lineCount lines (the last one the end-of-file record), data lines filled with
// fill, following the addressing rule.
inline FirmwareImage FilledImage(int lineCount, int fill = 0xFF) {
    FirmwareImage image;
    for (int i = 0; i + 1 < lineCount; ++i) image.SetLine(i, FilledRecord(i, fill));
    image.SetLine(lineCount - 1, kEndOfFileLine);
    image.SetLineCount(lineCount);
    return image;
}

// A Yrk Custom image of 1793 lines carrying the ID record of the given layout number.
inline FirmwareImage CustomImage(int layoutNumber) {
    FirmwareImage image = FilledImage(1793);
    image.WriteImageByte(0x57F0, 0x02);
    image.WriteImageByte(0x57F1, layoutNumber);
    image.WriteImageByte(0x57FF, 0x01);
    return image;
}

// The editor state File > New leaves for a choice (of an RGB build when rgb is set); the choice's
// template must be recognised.
inline EditorState Fresh(const FirmwareChoice& choice, bool rgb = false) {
    EditorState state;
    state.flags.RgbBuild = rgb;
    EXPECT_EQ(NewFirmware(state, choice), KeymapReadStatus::Recognised) << choice.key;
    return state;
}

// The same for a choice named by its key ("tessit", "hesk-custom", ...).
inline EditorState Fresh(const char* key) {
    return Fresh(*ChoiceByKey(key));
}

// The image File > New assembles for a choice (without a check, for programs beside the tests).
inline FirmwareImage TemplateOf(const char* key) {
    EditorState scratch;
    NewFirmware(scratch, *ChoiceByKey(key));
    return scratch.image();
}

// Calls check(state, label) with the state File > New leaves for every choice and every build
// (RGB or not, 8 or 16 MHz).
template <typename Check>
void ForEachTemplateEdition(Check check) {
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        for (const bool rgb : {false, true}) {
            for (const bool clock16 : {false, true}) {
                EditorState state;
                state.flags.RgbBuild = rgb;
                state.flags.Clock16MHz = clock16;
                const std::string label = choice.key + " rgb " + std::to_string(rgb) + " 16MHz " +
                                          std::to_string(clock16);
                if (NewFirmware(state, choice) != KeymapReadStatus::Recognised) {
                    ADD_FAILURE() << label << ": not recognised";
                    continue;
                }
                check(state, label);
            }
        }
    }
}

}  // namespace keyloom::testing
