#include "core/files/normalize.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/files/file_names.h"
#include "core/files/image_file.h"
#include "core/image/hex_record.h"

namespace keyloom {

namespace {

// Data lines an image holds besides its end record.
constexpr long kImageDataEnd = (kImageLineCapacity - 1) * 16;  // 0x7FF0

std::string Address(long address) {
    return "0x" + (address > 0xFFFF ? HexWord(static_cast<int>(address >> 16)) : std::string()) +
           HexWord(static_cast<int>(address & 0xFFFF));
}

}  // namespace

FileResult NormalizeHexText(std::string_view text, std::string_view name, FirmwareImage& image,
                            NormalizeReport& report) {
    const std::string quoted = QuotedName(name);
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty()) return FileResult::Failure(FileResult::Code::Empty, quoted + " is empty");
    NormalizeReport r;
    std::vector<std::int16_t> bytes(static_cast<size_t>(kImageDataEnd), -1);
    long base = 0;
    bool ended = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const std::string where = quoted + " line " + std::to_string(lineNumber) + ": ";
        const auto refuse = [&](const std::string& why) {
            return FileResult::Failure(FileResult::Code::BadLayout, where + why, lineNumber);
        };
        const HexRecord record = HexRecord::Parse(lines[i]);
        if (!record.ok())
            return FileResult::Failure(FileResult::Code::BadRecord,
                                       where + HexRecord::Describe(record.problem()), lineNumber);
        if (ended) return refuse("a record after the end record");
        ++r.records;
        const int count = record.count();
        switch (record.type()) {
            case kDataRecord:
                for (int k = 0; k < count; ++k) {
                    const long address = base + record.address() + k;
                    if (address >= kImageDataEnd)
                        return refuse("data at " + Address(address) +
                                      "; an image holds data up to 0x7FEF (2047 lines of 16 "
                                      "bytes and the end record)");
                    auto& slot = bytes[static_cast<size_t>(address)];
                    if (slot >= 0 && slot != record.Byte(k))
                        return refuse("a second, different value for " + Address(address));
                    if (slot < 0) ++r.dataBytes;
                    slot = static_cast<std::int16_t>(record.Byte(k));
                    if (address > r.lastAddress) r.lastAddress = static_cast<int>(address);
                }
                break;
            case kEndRecord:
                if (count != 0) return refuse("an end record with data");
                ended = true;
                break;
            case kExtendedSegmentRecord:
            case kExtendedLinearRecord:
                if (count != 2)
                    return refuse("an extended address record of " + std::to_string(count) +
                                  " bytes where it has 2");
                base = static_cast<long>(record.Byte(0) * 256 + record.Byte(1))
                       << (record.type() == kExtendedSegmentRecord ? 4 : 16);
                break;
            case kStartSegmentRecord:
            case kStartLinearRecord:
                if (count != 4)
                    return refuse("a start address record of " + std::to_string(count) +
                                  " bytes where it has 4");
                ++r.startRecordsDropped;
                break;
            default:
                return refuse("record type " + HexByte(record.type()) +
                              ", which Intel HEX does not have");
        }
    }
    if (!ended)
        return FileResult::Failure(FileResult::Code::BadLayout,
                                   quoted + " line " + std::to_string(lines.size()) +
                                       ": the file ends without the end record :00000001FF",
                                   static_cast<int>(lines.size()));
    if (r.lastAddress < 0)
        return FileResult::Failure(FileResult::Code::BadLayout, quoted + " holds no data");

    FirmwareImage out;
    const int dataLines = r.lastAddress / 16 + 1;
    std::uint8_t data[16];
    for (int line = 0; line < dataLines; ++line) {
        const int count = line + 1 < dataLines ? 16 : r.lastAddress % 16 + 1;
        for (int k = 0; k < count; ++k) {
            const std::int16_t value = bytes[static_cast<size_t>(line * 16 + k)];
            if (value < 0) ++r.filledBytes;
            data[k] = value < 0 ? 0xFF : static_cast<std::uint8_t>(value);
        }
        out.SetLine(line,
                    MakeRecord(line * 16, kDataRecord,
                               std::span<const std::uint8_t>(data, static_cast<size_t>(count))));
    }
    out.SetLine(dataLines, kEndOfFileLine);
    out.SetLineCount(dataLines + 1);
    image = std::move(out);
    report = r;
    return FileResult::Success();
}

}  // namespace keyloom
