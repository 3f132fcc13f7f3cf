#include "core/image/image_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/files/image_file.h"
#include "support/image_builder.h"

namespace keyloom {
namespace {

using testing::FilledRecord;

std::string Record(int address, int type, std::vector<std::uint8_t> data) {
    return MakeRecord(address, type, data);
}

std::vector<std::string> Lines(int dataLines) {
    std::vector<std::string> lines;
    for (int i = 0; i < dataLines; ++i) lines.push_back(FilledRecord(i, 0x11));
    lines.emplace_back(kEndOfFileLine);
    return lines;
}

std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// Each case: the lines of a file and the line (1-based) that the check names, 0 for a file that
// passes. Every refused file here is valid Intel HEX that positional access would misread.
TEST(ImageLayout, RefusesEveryOtherLayoutAtItsFirstOffendingLine) {
    std::vector<std::string> recut;  // 32-byte records, as srec_cat -Output_Block_Size 32 cuts
    for (int i = 0; i < 4; ++i)
        recut.push_back(Record(i * 32, kDataRecord, std::vector<std::uint8_t>(32, 0x11)));
    recut.emplace_back(kEndOfFileLine);
    auto withLine = [](std::vector<std::string> lines, size_t at, const std::string& line) {
        lines.insert(lines.begin() + static_cast<long>(at), line);
        return lines;
    };
    auto without = [](std::vector<std::string> lines, size_t at) {
        lines.erase(lines.begin() + static_cast<long>(at));
        return lines;
    };
    auto replaced = [](std::vector<std::string> lines, size_t at, const std::string& line) {
        lines[at] = line;
        return lines;
    };
    const std::vector<std::uint8_t> eight(8, 0x22), four(4, 0x33), two(2, 0x44);
    const struct {
        const char* name;
        std::vector<std::string> lines;
        int badLine;
        bool badRecord = false;
    } cases[] = {
        {"whole lines", Lines(6), 0},
        {"closing records 8 + 4 bytes (as Nubra ends)",
         withLine(withLine(Lines(6), 6, Record(0x60, 0, eight)), 7, Record(0x68, 0, four)), 0},
        {"closing record of 2 bytes (as Orvane ends)", withLine(Lines(6), 6, Record(0x60, 0, two)),
         0},
        {"32-byte records", recut, 1},
        {"leading extended linear address", withLine(Lines(6), 0, ":020000040000FA"), 1},
        {"extended segment address inside", withLine(Lines(6), 3, ":020000021000EC"), 4},
        {"start linear address before the end", withLine(Lines(6), 6, ":0400000500000000F7"), 7},
        {"a data record missing", without(Lines(6), 2), 3},
        {"a record twice", withLine(Lines(6), 3, FilledRecord(2, 0x11)), 4},
        {"a record at the wrong address", replaced(Lines(6), 4, FilledRecord(9, 0x11)), 5},
        {"a short record in the middle", replaced(Lines(6), 2, Record(0x20, 0, eight)), 4},
        {"closing records 8 + 8 bytes",
         withLine(withLine(Lines(6), 6, Record(0x60, 0, eight)), 7, Record(0x68, 0, eight)), 0},
        {"records past the closing line",
         withLine(withLine(Lines(6), 6, Record(0x60, 0, eight)), 7,
                  Record(0x68, 0, std::vector<std::uint8_t>(9, 1))),
         8},
        {"end record with data", replaced(Lines(6), 6, Record(0, kEndRecord, two)), 7},
        {"end record at an address", replaced(Lines(6), 6, Record(0x10, kEndRecord, {})), 7},
        {"type 04 with 16 bytes",
         withLine(Lines(6), 6, Record(0x60, 4, std::vector<std::uint8_t>(16, 0))), 7},
        {"type 80", withLine(Lines(6), 6, Record(0x60, 0x80, two)), 7},
        {"data after the end record", withLine(Lines(6), 7, FilledRecord(6, 0x11)), 8},
        {"two end records", withLine(Lines(6), 7, kEndOfFileLine), 8},
        {"no end record", without(Lines(6), 6), 6},
        {"data record without data", withLine(Lines(6), 6, Record(0x60, 0, {})), 7},
        {"bad checksum", replaced(Lines(6), 1, FilledRecord(1, 0x11).substr(0, 41) + "00"), 2,
         true},
    };
    for (const auto& c : cases) {
        FirmwareImage image;
        for (size_t i = 0; i < c.lines.size(); ++i) image.SetLine(static_cast<int>(i), c.lines[i]);
        image.SetLineCount(static_cast<int>(c.lines.size()));
        const ImageLayoutResult r = CheckImageLayout(image);
        EXPECT_EQ(r.ok(), c.badLine == 0) << c.name << ": " << r.message;
        if (c.badLine != 0) {
            EXPECT_EQ(r.line, c.badLine) << c.name << ": " << r.message;
            EXPECT_EQ(r.status == FileStatus::BadRecord, c.badRecord) << c.name;
        }

        // The load refuses the same files and says why, naming the line and the remedy.
        FirmwareImage loaded = testing::FilledImage(3);
        const FirmwareImage before = loaded;
        const FileResult f = LoadImageText(Text(c.lines), loaded, "case.hex");
        EXPECT_EQ(f.ok(), c.badLine == 0) << c.name;
        if (c.badLine == 0) continue;
        EXPECT_EQ(f.status, c.badRecord ? FileResult::Code::BadRecord : FileResult::Code::BadLayout)
            << c.name;
        EXPECT_EQ(f.line, c.badLine) << c.name;
        EXPECT_NE(f.message.find("line " + std::to_string(c.badLine) + ":"), std::string::npos)
            << f.message;
        if (!c.badRecord) {
            EXPECT_NE(f.message.find("keyloom-cli normalize"), std::string::npos) << f.message;
        }
        EXPECT_EQ(loaded, before) << c.name;
    }
}

// Every image the program assembles follows the layout, whatever the build switches.
TEST(ImageLayout, EveryTemplateEditionPasses) {
    testing::ForEachTemplateEdition([](const EditorState& state, const std::string& label) {
        const ImageLayoutResult r = CheckImageLayout(state.image());
        EXPECT_TRUE(r.ok()) << label << ": line " << r.line << ": " << r.message;
    });
}

}  // namespace
}  // namespace keyloom
