#include "core/files/firmware_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/files/image_file.h"
#include "core/files/open_decision.h"
#include "core/image/version_stamp.h"
#include "support/document_flags.h"
#include "support/document_moments.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::CustomImage;
using testing::FilledImage;
using testing::ImageText;
using testing::TempFolder;

// An Orvane v0.9 image of 1650 lines: the macro marker F0 0F at 0x039C.
// The Orvane v0.9 template (an image filled with one byte has no macro records and is not taken
// for that firmware).
FirmwareImage OrvaneImage() {
    return testing::TemplateOf("orvane");
}

EditorState LoadedState(const TempFolder& folder, FirmwareImage image) {
    EditorState state;
    state.programFolder = folder.path();
    testing::SetImage(state, std::move(image));
    EXPECT_EQ(state.ReadKeymapFromImage(state.flags), KeymapReadStatus::Recognised);
    return state;
}

// Lines of two images that differ.
std::vector<int> DifferingLines(const FirmwareImage& a, const FirmwareImage& b) {
    std::vector<int> lines;
    for (int i = 0; i < kImageLineCapacity; ++i)
        if (a.Line(i) != b.Line(i)) lines.push_back(i);
    return lines;
}

TEST(FirmwareFiles, SaveThenOpenChangesOnlyKeyMapAndStamp) {
    TempFolder folder;
    const FirmwareImage original = CustomImage(1);
    EditorState state = LoadedState(folder, original);
    testing::SetKey(state, 5, 0, 0x2A);  // line 1728
    testing::SetKey(state, 0, 3, 0x04);  // 0x6C00 + 324 = line 1748
    SetDirty(state, true, true, true);

    ASSERT_TRUE(SaveFirmware(state, "out.hex").ok());
    EXPECT_EQ(state.currentFileName(), "out.hex");
    EXPECT_FALSE(state.keymapDirty() || state.macroDirty() || state.rgbDirty());

    EditorState reopened;
    reopened.programFolder = folder.path();
    const OpenResult r = OpenWholeFile(reopened, "out.hex");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.value.keymap, KeymapReadStatus::Recognised);
    EXPECT_EQ(reopened.image(), state.image());
    // The stamp, the two changed keys, and layer 7 (lines 1775..1781), whose 0xFF bytes are
    // read as 0 and written back as 0x00.
    EXPECT_EQ(DifferingLines(original, reopened.image()),
              (std::vector<int>{1407, 1728, 1748, 1775, 1776, 1777, 1778, 1779, 1780, 1781}));
    EXPECT_EQ(PeekImageVersionText(reopened.image()), "1.6.458");
    EXPECT_EQ(reopened.firmwareVersionText(), "1.6.458");
    EXPECT_EQ(reopened.keymap()[5][0], 0x2A);
    EXPECT_EQ(reopened.currentFileName(), "out.hex");
    EXPECT_EQ(folder.Read("out.hex"), ImageText(state.image()));
}

TEST(FirmwareFiles, EveryTemplateRoundTripsApartFromKeyMapAndStamp) {
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        TempFolder folder;
        EditorState state;
        state.programFolder = folder.path();
        ASSERT_EQ(NewFirmware(state, choice), KeymapReadStatus::Recognised) << choice.key;
        const FirmwareImage fresh = state.image();
        const auto region = RegionOf(choice.firmwareType);
        const int lastLayer = region->layers - 1;
        testing::SetKey(state, 0, 0, 0x29);
        testing::SetKey(state, static_cast<size_t>(region->positions - 1),
                        static_cast<size_t>(lastLayer), 0x2B);
        ASSERT_TRUE(SaveFirmware(state, "t.hex").ok()) << choice.key;

        EditorState reopened;
        reopened.programFolder = folder.path();
        ASSERT_TRUE(OpenWholeFile(reopened, "t.hex").ok()) << choice.key;
        EXPECT_EQ(reopened.firmwareType(), choice.firmwareType) << choice.key;
        EXPECT_EQ(reopened.layoutId(), choice.layoutId) << choice.key;
        FirmwareImage expected = fresh;
        expected.WriteImageByte(region->base, 0x29);
        expected.WriteImageByte(region->base + region->stride * lastLayer + region->positions - 1,
                                0x2B);
        if (choice.firmwareType == firmware::kYrkCustom)
            StampVersion(expected, FeatureFlags{}, false);
        // Opening stamps nothing more: the saved file already carries the stamp.
        EXPECT_EQ(reopened.image(), expected) << choice.key;
        EXPECT_EQ(reopened.image().LineCount(), choice.templateLineCount) << choice.key;
    }
}

TEST(FirmwareFiles, OriginalFirmwareKeepsItsLinesAndIsNeverStamped) {
    TempFolder folder;
    EditorState state = LoadedState(folder, OrvaneImage());
    ASSERT_EQ(state.firmwareType(), firmware::kOrvane);
    ASSERT_TRUE(SaveFirmware(state, "orvane.hex").ok());
    EditorState reopened;
    reopened.programFolder = folder.path();
    ASSERT_TRUE(OpenWholeFile(reopened, "orvane.hex").ok());
    EXPECT_EQ(reopened.image().LineCount(), 1650);
    EXPECT_EQ(reopened.image(), OrvaneImage());  // key map written back unchanged, no stamp
    EXPECT_EQ(reopened.firmwareVersionText(), "");
}

TEST(FirmwareFiles, OpeningAnUnstampedCustomFileStampsTheImageInMemory) {
    TempFolder folder;
    folder.Write("plain.hex", ImageText(CustomImage(6)));
    EditorState state;
    state.programFolder = folder.path();
    ASSERT_TRUE(OpenWholeFile(state, "plain.hex").ok());
    EXPECT_EQ(state.firmwareVersionText(), "1.6.458");
    EXPECT_EQ(PeekImageVersionText(state.image()), "1.6.458");
    EXPECT_EQ(folder.Read("plain.hex"), ImageText(CustomImage(6)));  // the file is not touched
}

TEST(FirmwareFiles, FailedOpenLeavesTheStateAsItWas) {
    TempFolder folder;
    folder.Write("empty.hex", "");
    folder.Write("text.hex", "not a record\r\n");
    std::filesystem::create_directory(folder / "folder.hex");
    EditorState state = LoadedState(folder, CustomImage(2));
    testing::SetFileName(state, "before.hex");
    SetKeymapDirty(state, true);
    const EditorState before = state;
    for (const char* name : {"missing.hex", "empty.hex", "text.hex", "folder.hex", "../text.hex"}) {
        const OpenResult r = OpenWholeFile(state, name);
        EXPECT_FALSE(r.ok()) << name;
        EXPECT_EQ(state.image(), before.image()) << name;
        EXPECT_EQ(state.keymap(), before.keymap()) << name;
        EXPECT_EQ(state.firmwareType(), before.firmwareType()) << name;
        EXPECT_EQ(state.currentFileName(), before.currentFileName()) << name;
        EXPECT_TRUE(state.keymapDirty()) << name;
    }
}

TEST(FirmwareFiles, FailedSaveKeepsImageFlagsAndOldFile) {
    TempFolder folder;
    folder.Write("old.hex", "old\r\n");
    EditorState state = LoadedState(folder, CustomImage(1));
    testing::SetKey(state, 0, 0, 0x29);
    SetDirty(state, true, true, state.rgbDirty());
    const FirmwareImage before = state.image();

    // A name outside the folder, and a folder that is gone.
    EXPECT_EQ(SaveFirmware(state, "../old.hex").status, FileResult::Code::BadName);
    state.programFolder = folder / "gone";
    EXPECT_EQ(SaveFirmware(state, "old.hex").status, FileResult::Code::CannotWrite);
    state.programFolder = folder.path();
    // A key map region the image does not hold: nothing is written, not even the stamp.
    testing::EditImage(state, [&](FirmwareImage& image) { image.SetLine(1781, ""); });
    const FirmwareImage shortImage = state.image();
    EXPECT_EQ(SaveFirmware(state, "old.hex").status, FileResult::Code::KeymapRefused);
    EXPECT_EQ(state.image(), shortImage);
    testing::SetImage(state, before);

    EXPECT_EQ(state.image(), before);
    EXPECT_TRUE(state.keymapDirty() && state.macroDirty());
    EXPECT_EQ(state.currentFileName(), "");
    EXPECT_EQ(folder.Read("old.hex"), "old\r\n");
}

TEST(FirmwareFiles, DataLoadStampsAndKeepsDirtyFlagsUserDataOpenMarksThem) {
    TempFolder folder;
    FirmwareImage file = CustomImage(2);
    StampVersion(file, FeatureFlags{}, true, ProgramVersion{1, 5, 300});
    folder.Write("old.hex", ImageText(file));

    EditorState state = LoadedState(folder, CustomImage(1));
    SetMacroDirty(state, true);
    const UserDataResult loaded = DataLoad(state, "old.hex");
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(state.layoutId(), layout::kHeskCustom);
    EXPECT_EQ(state.firmwareVersionText(), "1.6.458");  // the old stamp is replaced
    EXPECT_TRUE(state.macroDirty());
    EXPECT_FALSE(state.keymapDirty() || state.rgbDirty());
    EXPECT_EQ(state.currentFileName(), "");  // only whole files become the current file

    EditorState converted = LoadedState(folder, CustomImage(2));
    UserData data;
    ASSERT_TRUE(ReadUserData(folder / "old.hex", data).ok());
    OpenUserDataInto(converted, data);
    EXPECT_EQ(converted.firmwareVersionText(), "1.6.458");
    EXPECT_TRUE(converted.keymapDirty() && converted.macroDirty() && converted.rgbDirty());

    // An original firmware holds program code where the user data would go.
    EditorState original = LoadedState(folder, testing::FilledImage(1650, 0x11));
    testing::SetFirmwareType(original, firmware::kOrvane);
    const FirmwareImage orvane = original.image();
    EXPECT_EQ(DataLoad(original, "old.hex").status, FileResult::Code::NotYrkCustom);
    EXPECT_EQ(original.image(), orvane);

    EditorState refused = LoadedState(folder, CustomImage(1));
    const FirmwareImage before = refused.image();
    EXPECT_EQ(DataLoad(refused, "missing.hex").status, FileResult::Code::CannotRead);
    EXPECT_EQ(refused.image(), before);
    EXPECT_EQ(refused.firmwareVersionText(), "");
}

std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(KEYLOOM_SOURCE_ROOT) / "tests/data" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A short valid HEX file reads "00" at the Nubra probe: it must not open as Nubra v1.12 with an
// empty key map (which Save could not write back), by Open nor by Data Load.
TEST(FirmwareFiles, AFileWithoutTheKeyMapLinesOfItsFirmwareIsRefused) {
    TempFolder folder;
    folder.Write("short.hex", Fixture("short-valid-hex-taken-for-nubra.hex"));
    EditorState state = LoadedState(folder, CustomImage(2));
    testing::SetFileName(state, "before.hex");
    const EditorState before = state;

    const OpenResult opened = OpenWholeFile(state, "short.hex");
    EXPECT_EQ(opened.status, FileResult::Code::BadLayout) << opened.message;
    EXPECT_NE(opened.message.find("Nubra v1.12"), std::string::npos) << opened.message;
    const UserDataResult loaded = DataLoad(state, "short.hex");
    EXPECT_EQ(loaded.status, FileResult::Code::BadLayout) << loaded.message;
    EXPECT_EQ(state.image(), before.image());
    EXPECT_EQ(state.firmwareType(), before.firmwareType());
    EXPECT_EQ(state.layoutId(), before.layoutId());
    EXPECT_EQ(state.keymap(), before.keymap());
    EXPECT_EQ(state.currentFileName(), "before.hex");
    // So does the plain load, leaving the image it was given as it was.
    FirmwareImage image = before.image();
    Recognition recognition;
    EXPECT_EQ(LoadFirmwareFile(folder / "short.hex", state.flags, image, recognition).status,
              FileResult::Code::BadLayout);
    EXPECT_EQ(image, before.image());

    // The key map reader refuses such an image too, changing nothing.
    EditorState scratch;
    testing::EditImage(scratch,
                       [&](FirmwareImage& image) { image.SetLine(0, ":0400000001020304F2"); });
    testing::EditImage(scratch, [&](FirmwareImage& image) { image.SetLine(1, kEndOfFileLine); });
    testing::EditImage(scratch, [&](FirmwareImage& image) { image.SetLineCount(2); });
    EXPECT_EQ(scratch.ReadKeymapFromImage(scratch.flags), KeymapReadStatus::Malformed);
    EXPECT_EQ(scratch.firmwareType(), firmware::kNone);
    EXPECT_FALSE(scratch.keymapLoaded());
}

// Files written before the ID record have FF FF at 0x57F0..0x57F1: the image keeps its own ID,
// so that it is still recognised as its layout, on Data Load and on Open's name-derived path.
TEST(FirmwareFiles, UnwrittenIdBytesOfTheFileKeepTheImagesId) {
    TempFolder folder;
    FirmwareImage old = CustomImage(1);
    old.WriteImageByte(0x57F0, 0xFF);
    old.WriteImageByte(0x57F1, 0xFF);
    old.WriteImageByte(0x6C00, 0x2C);
    folder.Write("Yrk_Custom_v1.5.300_Hesk_20140101_101010.hex", ImageText(old));

    EditorState state = LoadedState(folder, CustomImage(2));  // Hesk Custom
    const UserDataResult loaded = DataLoad(state, "Yrk_Custom_v1.5.300_Hesk_20140101_101010.hex");
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    EXPECT_EQ(loaded.value.load.keymap, KeymapReadStatus::Recognised);
    EXPECT_EQ(state.image().ReadImageBytes(0x57F0, 2), "0202");
    EXPECT_EQ(state.layoutId(), layout::kHeskCustom);
    EXPECT_EQ(state.keymap()[0][0], 0x2C);
    EXPECT_EQ(PeekImageVersionText(state.image()), "1.6.458");

    // Open: the name names Hesk; a fresh Hesk Custom template takes the user data.
    const auto path = folder / "Yrk_Custom_v1.5.300_Hesk_20140101_101010.hex";
    const OpenDecision decision =
        DecideOpen(ReadFileId(path), ReadFileVersion(path), path.filename().string(),
                   FeatureFlags{}, kProgramVersion);
    ASSERT_EQ(decision.kind, OpenDecision::Kind::AskUserData);
    ASSERT_EQ(decision.firmwareId, "0202");
    EditorState fresh;
    ASSERT_EQ(NewFirmware(fresh, *ChoiceByFirmwareId(decision.firmwareId)),
              KeymapReadStatus::Recognised);
    UserData data;
    ASSERT_TRUE(ReadUserData(path, data).ok());
    const UserDataResult converted = OpenUserDataInto(fresh, data);
    EXPECT_EQ(converted.value.load.keymap, KeymapReadStatus::Recognised);
    EXPECT_EQ(fresh.firmwareType(), firmware::kYrkCustom);
    EXPECT_EQ(fresh.layoutId(), layout::kHeskCustom);
    EXPECT_EQ(fresh.image().ReadImageBytes(0x57F0, 2), "0202");
    EXPECT_EQ(fresh.keymap()[0][0], 0x2C);
}

// A file written in lower case: its stamp bytes read by value, and every line that Save
// touches is written in upper case; the lines it does not touch keep their text.
TEST(FirmwareFiles, LowerCaseFileIsStampedAndTouchedLinesAreWrittenInUpperCase) {
    TempFolder folder;
    std::string text = ImageText(CustomImage(6));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    folder.Write("lower.hex", text);
    EditorState state;
    state.programFolder = folder.path();
    ASSERT_TRUE(OpenWholeFile(state, "lower.hex").ok());
    EXPECT_EQ(state.firmwareType(), firmware::kYrkCustom);
    EXPECT_EQ(state.layoutId(), layout::kWrellCustom);
    EXPECT_EQ(state.firmwareVersionText(), "1.6.458");  // stamped in memory: "ff" is unstamped
    testing::SetKey(state, 3, 0, 0x29);
    ASSERT_TRUE(SaveFirmware(state, "out.hex").ok());

    FirmwareImage saved;
    ASSERT_TRUE(LoadImageFile(folder / "out.hex", saved).ok());
    EXPECT_EQ(PeekImageVersionText(saved), "1.6.458");
    EXPECT_EQ(saved.ReadByte(0x6C03), 0x29);
    const auto isUpper = [](const std::string& line) {
        return std::none_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'f'; });
    };
    for (int line = 0; line < saved.LineCount(); ++line) {
        const bool touched = line == 1407 || (line >= 1728 && line <= 1781);
        if (touched)
            EXPECT_TRUE(isUpper(saved.Line(line))) << line << ": " << saved.Line(line);
        else
            EXPECT_EQ(saved.Line(line), SplitLines(text)[static_cast<size_t>(line)]) << line;
    }
}

}  // namespace
}  // namespace keyloom
