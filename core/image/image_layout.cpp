#include "core/image/image_layout.h"

namespace keyloom {

namespace {

std::string Address(int address) {
    return "0x" + HexWord(address);
}

std::string TypeName(int type) {
    switch (type) {
        case kExtendedSegmentRecord:
            return "02 (extended segment address)";
        case kStartSegmentRecord:
            return "03 (start segment address)";
        case kExtendedLinearRecord:
            return "04 (extended linear address)";
        case kStartLinearRecord:
            return "05 (start linear address)";
        default:
            return HexByte(type) + " (unknown)";
    }
}

}  // namespace

bool ImageLayoutCheck::Fail(std::string problem, bool badRecord) {
    m_problemLine = m_index;
    m_problem = std::move(problem);
    m_badRecord = badRecord;
    return false;
}

bool ImageLayoutCheck::Next(const HexRecord& record) {
    if (!record.ok()) return Fail(HexRecord::Describe(record.problem()), true);
    if (m_ended) return Fail("a record after the end record");
    const int count = record.count();
    const int address = record.address();
    if (record.type() == kEndRecord) {
        if (count != 0) return Fail("an end record with " + std::to_string(count) + " data bytes");
        if (address != 0) return Fail("an end record at address " + Address(address));
        m_ended = true;
        ++m_index;
        return true;
    }
    if (record.type() != kDataRecord)
        return Fail("a record of type " + TypeName(record.type()) +
                    "; only data records (00) stand before the end record");
    if (count == 0) return Fail("a data record without data");
    if (count > 16)
        return Fail("a data record of " + std::to_string(count) +
                    " bytes; every line holds at most 16");
    if (m_closingEnd >= 0 && address >= m_closingEnd)
        return Fail("a record at " + Address(address) +
                    " after the short record that closes the image; only the end record may "
                    "follow it");
    if (address != m_next)
        return Fail("a record at " + Address(address) + " where " + Address(m_next) + " follows" +
                    (address > m_next ? " (a gap)" : " (an overlap)"));
    if (m_closingEnd >= 0 && address + count > m_closingEnd)
        return Fail("a record at " + Address(address) + " of " + std::to_string(count) +
                    " bytes runs past the line that closes the image");
    if (m_closingEnd < 0 && count < 16) m_closingEnd = address - address % 16 + 16;
    m_next = address + count;
    ++m_index;
    return true;
}

bool ImageLayoutCheck::Finish() {
    if (m_problemLine >= 0) return false;
    if (!m_ended) {
        m_problemLine = m_index > 0 ? m_index - 1 : 0;
        m_problem = "the file ends without the end record :00000001FF";
        return false;
    }
    return true;
}

ImageLayoutResult CheckImageLayout(const FirmwareImage& image) {
    ImageLayoutCheck check;
    bool ok = true;
    for (int i = 0; ok && i < image.LineCount(); ++i)
        ok = check.Next(HexRecord::Parse(image.Line(i)));
    if (ok) ok = check.Finish();
    if (ok) return ImageLayoutResult::Success();
    return ImageLayoutResult::Failure(
        check.badRecord() ? FileStatus::BadRecord : FileStatus::BadLayout, check.problem(),
        check.line() + 1);
}

}  // namespace keyloom
