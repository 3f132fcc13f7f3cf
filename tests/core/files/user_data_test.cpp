#include "core/files/user_data.h"

#include <gtest/gtest.h>

#include "core/image/version_stamp.h"
#include "support/document_moments.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::CustomImage;
using testing::FilledImage;
using testing::FilledRecord;
using testing::ImageText;
using testing::TempFolder;

// A record of 16 bytes at address line*16 where byte k is first + k.
std::string CountingRecord(int line, int first) {
    std::string bytes = "10" + HexWord(line * 16) + "00";
    for (int k = 0; k < 16; ++k) bytes += HexByte(first + k);
    return ":" + bytes + RecordChecksum(bytes);
}

// A Yrk Custom image whose static macro region is already in the form the writer leaves it.
FirmwareImage CanonicalCustomImage(int layoutNumber) {
    FirmwareImage image = CustomImage(layoutNumber);
    WriteStaticMacros(image, StaticMacroStore{});
    return image;
}

EditorState StateWith(FirmwareImage image) {
    EditorState state;
    testing::SetImage(state, std::move(image));
    return state;
}

TEST(UserData, CopiesOnlyTheUserDataLinesAndFollowsTheFilesId) {
    // The file: a Hesk Custom image with other code, other RGB presets and a changed key map.
    FirmwareImage file = CanonicalCustomImage(2);
    for (int line : {0, 1406, 1783, 1788, 1791}) file.SetLine(line, CountingRecord(line, 0x10));
    file.WriteImageByte(0x6C00, 0x2C);            // layer 0, position 0
    file.WriteImageByte(0x6C00 + 108 * 7, 0xFF);  // layer 7 reads 0xFF as 0
    // Stamped as the load stamps the image, so that its ID record line comes through as it is.
    StampVersion(file, FeatureFlags{}, true);
    TempFolder folder;
    folder.Write("hesk.hex", ImageText(file));

    const FirmwareImage current = CanonicalCustomImage(1);  // Tessit Custom
    EditorState state = StateWith(current);
    UserData data;
    ASSERT_TRUE(ReadUserData(folder / "hesk.hex", data).ok());
    EXPECT_EQ(data.lines.size(), 1782u - 1407u + 1u);
    const UserDataLoad load =
        state.LoadUserData(data, state.flags, state.version, UserDataEntry::DataLoad);

    EXPECT_EQ(load.keymap, KeymapReadStatus::Recognised);
    EXPECT_EQ(state.firmwareType(), firmware::kYrkCustom);
    EXPECT_EQ(state.layoutId(), layout::kHeskCustom);
    EXPECT_EQ(state.keymap()[0][0], 0x2C);
    EXPECT_EQ(state.keymap()[0][7], 0);
    for (int line = 0; line < 2048; ++line) {
        const bool userData = line >= 1407 && line <= 1782;
        EXPECT_EQ(state.image().Line(line), userData ? file.Line(line) : current.Line(line))
            << line;
    }
}

TEST(UserData, AFileWithoutTheUserDataLinesIsRefused) {
    // A valid image that ends before 0x57F0, and one that ends inside the key map.
    for (const int lineCount : {1407, 1750}) {
        TempFolder folder;
        folder.Write("short.hex", ImageText(FilledImage(lineCount, 0xFF)));
        UserData data;
        const FileResult r = ReadUserData(folder / "short.hex", data);
        EXPECT_EQ(r.status, FileResult::Code::BadLayout) << lineCount;
        EXPECT_EQ(r.line, lineCount) << r.message;  // the line where the end record stands
        EXPECT_TRUE(data.lines.empty());
    }
}

TEST(UserData, OlderMacroLayoutIsConvertedToTheCurrentOne) {
    // Older layout: marker 0xFF, slot i at 0x5800 + 256*i holds the delay, then the data.
    FirmwareImage file = CustomImage(1);
    file.WriteImageByte(0x57FF, 0xFF);
    file.WriteImageByte(0x5800 + 256, 5);  // slot 1: delay 5, bytes 04 FF 05
    file.WriteImageByte(0x5801 + 256, 0x04);
    file.WriteImageByte(0x5803 + 256, 0x05);
    TempFolder folder;
    folder.Write("old.hex", ImageText(file));

    EditorState state = StateWith(CanonicalCustomImage(1));
    UserData data;
    ASSERT_TRUE(ReadUserData(folder / "old.hex", data).ok());
    state.LoadUserData(data, state.flags, state.version, UserDataEntry::DataLoad);
    EXPECT_EQ(state.image().ReadImageBytes(0x57FF, 1), "01");
    StaticMacroStore reread;
    ReadStaticMacros(state.image(), reread);
    EXPECT_EQ(reread, state.staticMacros());
    EXPECT_EQ(state.staticMacros().entries[1].delay, 5);
    EXPECT_EQ(state.staticMacros().entries[1].data, (std::vector<std::uint8_t>{0x04, 0x05}));
}

TEST(UserData, ABadLineAnywhereRefusesTheFile) {
    const FirmwareImage good = CanonicalCustomImage(2);
    std::string badChecksum = good.Line(1500);
    badChecksum.back() = badChecksum.back() == '0' ? '1' : '0';
    const auto record = [](const std::string& hex) { return ":" + hex + RecordChecksum(hex); };
    using Code = FileResult::Code;
    const struct {
        const char* name;
        int line;
        std::string text;
        Code code;
        int badLine = 0;  // 1-based line named in the refusal; 0: line + 1
    } cases[] = {
        {"bad checksum in the macros", 1500, badChecksum, Code::BadRecord},
        // A short record closes the image; the line after it is the first out of place.
        {"8-byte record at 0x57F0", 1407, record("0857F0000202FFFFFFFFFFFF"), Code::BadLayout,
         1409},
        {"record at 0x57F8 in line 1407's place", 1407,
         FilledRecord(1407, 0xFF).replace(3, 4, "57F8"), Code::BadRecord},
        {"record at 0x57F8 in line 1407's place, checksum right", 1407,
         record("1057F800" + std::string(32, 'F')), Code::BadLayout},
        {"type 01 record in the range", 1600, record("10640001" + std::string(32, 'F')),
         Code::BadLayout},
        // Another firmware's program code where the ID record belongs.
        {"code at 0x57F0", 1407, record("1057F0000C94280F0C94520F0C94520F0C94520F"),
         Code::NotYrkCustom},
        {"ID record never written", 1407, FilledRecord(1407, 0xFF), Code::Ok},
        // The whole file must be an image: lines outside the user data count too.
        {"garbage in the key map", 1750, "6D60 garbage", Code::BadRecord},
        {"garbage in the code", 10, ":100A0000ZZ", Code::BadRecord},
        {"bad checksum in the RGB lines", 1790, FilledRecord(1790, 0x12).substr(0, 41) + "00",
         Code::BadRecord},
        {"extended address record in the code", 10, ":020000040000FA", Code::BadLayout},
    };
    for (const auto& c : cases) {
        FirmwareImage file = good;
        file.SetLine(c.line, c.text);
        TempFolder folder;
        folder.Write("f.hex", ImageText(file));
        UserData data;
        data.lines.emplace_back(1, "untouched");
        const FileResult r = ReadUserData(folder / "f.hex", data);
        EXPECT_EQ(r.status, c.code) << c.name << ": " << r.message;
        if (!r.ok()) {
            EXPECT_EQ(r.line, c.badLine != 0 ? c.badLine : c.line + 1) << c.name;
            EXPECT_EQ(data.lines.size(), 1u) << c.name;  // nothing handed on
        }
    }
}

TEST(UserData, UnreadableOrEmptyFilesAreRefused) {
    TempFolder folder;
    folder.Write("empty.hex", "");
    UserData data;
    EXPECT_EQ(ReadUserData(folder / "empty.hex", data).status, FileResult::Code::Empty);
    EXPECT_EQ(ReadUserData(folder / "missing.hex", data).status, FileResult::Code::CannotRead);
}

}  // namespace
}  // namespace keyloom
