#include "core/files/user_data.h"

#include <algorithm>
#include <cstdint>

#include "core/catalogue/catalogue.h"
#include "core/files/file_names.h"
#include "core/files/image_file.h"
#include "core/image/hex_record.h"
#include "core/image/version_stamp.h"

namespace keyloom {

namespace {

constexpr int kCustomFamily = 0x02;
constexpr int kUnwritten = 0xFF;

}  // namespace

FileResult ReadUserDataText(std::string_view text, std::string_view name, UserData& data,
                            Plausibility* plausibility) {
    FirmwareImage file;
    if (FileResult r = LoadImageText(text, file, name); !r.ok()) return r;
    const std::string quoted = QuotedName(name);
    UserData read;
    for (int index = kUserDataFirstLine; index <= kUserDataLastLine; ++index) {
        const HexRecord record = HexRecord::Parse(file.Line(index));
        // The layout check leaves only one way to miss a line: the file ends before it. The
        // line named is where it ends (its end record, or the short record that closes it).
        if (index >= file.LineCount() - 1 || record.count() != 16 || record.type() != kDataRecord) {
            const int lineNumber = std::min(index, file.LineCount() - 1) + 1;
            return FileResult::Failure(
                FileResult::Code::BadLayout,
                quoted + " line " + std::to_string(lineNumber) + ": the file ends before 0x" +
                    HexWord(index * 16 + 16) +
                    ", inside the user data 0x57F0..0x6F6F (lines 1408..1783) that is copied",
                lineNumber);
        }
        const int lineNumber = index + 1;
        const std::string where = quoted + " line " + std::to_string(lineNumber) + ": ";
        // The ID record begins with the family byte 0x02 of the Yrk Custom firmwares (0xFF where
        // it was never written); program code there means the file is another firmware.
        if (index == kIdRecordLine && record.Byte(0) != kCustomFamily &&
            record.Byte(0) != kUnwritten)
            return FileResult::Failure(FileResult::Code::NotYrkCustom,
                                       where + "not the ID record of a Yrk Custom firmware",
                                       lineNumber);
        // A layout number no layout has (0203, say) would leave the image recognised as nothing.
        const std::string id = HexByte(record.Byte(0)) + HexByte(record.Byte(1));
        if (index == kIdRecordLine && id != "FFFF" && !ChoiceByFirmwareId(id))
            return FileResult::Failure(
                FileResult::Code::NotYrkCustom,
                where + "the ID record names the layout " + id + ", which no Yrk Custom layout has",
                lineNumber);
        read.lines.emplace_back(index, file.Line(index));
    }
    const Plausibility p = CheckUserDataPlausibility(file, {});
    if (plausibility) *plausibility = p;
    if (!p.ok())
        return FileResult::Failure(FileResult::Code::Implausible,
                                   quoted + ": " + DescribeImplausible(p));
    data = std::move(read);
    return FileResult::Success();
}

FileResult ReadUserData(const std::filesystem::path& path, UserData& data,
                        Plausibility* plausibility) {
    std::string text;
    if (FileResult r = ReadSmallFile(path, kLargestImageFile, text); !r.ok()) return r;
    return ReadUserDataText(text, Utf8Of(path), data, plausibility);
}

void CopyUserDataLines(FirmwareImage& image, const UserData& data) {
    for (const auto& [index, line] : data.lines) {
        const HexRecord record = HexRecord::Parse(line);
        if (index == kIdRecordLine && record.Byte(0) == kUnwritten &&
            record.Byte(1) == kUnwritten && record.HasByte(15)) {
            // An ID record never written names no layout: the image keeps its own.
            std::uint8_t bytes[16];
            for (int k = 0; k < 16; ++k) bytes[k] = static_cast<std::uint8_t>(record.Byte(k));
            bytes[0] = static_cast<std::uint8_t>(image.ReadByte(kIdRecordAddress));
            bytes[1] = static_cast<std::uint8_t>(image.ReadByte(kIdRecordAddress + 1));
            image.SetLine(index, MakeRecord(kIdRecordAddress, kDataRecord, bytes));
            continue;
        }
        image.SetLine(index, line);
    }
}

}  // namespace keyloom
