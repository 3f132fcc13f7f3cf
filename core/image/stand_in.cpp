#include "core/image/stand_in.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/image/hex_record.h"

namespace keyloom {

namespace {

// The flash of the atmega32u4 below the bootloader; an image never holds data above it.
constexpr uint32_t kFlashBytes = 0x8000;
// A file far larger than any image is not searched (the flash-file check refuses it).
constexpr uintmax_t kMaxFileSize = 4u << 20;

// Collects the data of record lines by address and searches it for the marker.
class MarkerSearch {
  public:
    void Add(std::string_view line) {
        const HexRecord record = HexRecord::Parse(line);
        if (!record.ok()) return;
        switch (record.type()) {
            case kDataRecord:
                for (int k = 0; k < record.count(); ++k) {
                    const uint32_t address = m_base + static_cast<uint32_t>(record.address() + k);
                    if (address < kFlashBytes) m_bytes[address] = static_cast<char>(record.Byte(k));
                }
                break;
            case kExtendedSegmentRecord:
                if (record.count() == 2)
                    m_base = static_cast<uint32_t>(record.Byte(0) << 8 | record.Byte(1)) << 4;
                break;
            case kExtendedLinearRecord:
                if (record.count() == 2)
                    m_base = static_cast<uint32_t>(record.Byte(0) << 8 | record.Byte(1)) << 16;
                break;
            default:
                break;
        }
    }
    bool Found() const {
        const std::boyer_moore_horspool_searcher searcher(kStandInMarker.begin(),
                                                          kStandInMarker.end());
        return std::search(m_bytes.begin(), m_bytes.end(), searcher) != m_bytes.end();
    }

  private:
    std::vector<char> m_bytes = std::vector<char>(kFlashBytes, '\0');
    uint32_t m_base = 0;
};

}  // namespace

bool HasStandInCode(const FirmwareImage& image) {
    MarkerSearch search;
    for (int i = 0; i < image.LineCount() && i < kImageLineCapacity; ++i) search.Add(image.Line(i));
    return search.Found();
}

bool FileHasStandInCode(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileSize) return false;
    std::ifstream in(path, std::ios::binary);
    MarkerSearch search;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        search.Add(line);
    }
    return search.Found();
}

std::string DescribeStandInProblem() {
    return "The file was made from a bundled stand-in template: its program code is not a "
           "working firmware, and a keyboard flashed with it stops typing. Put the maker's "
           "firmware files in the \"templates\" folder and make the file again, or open the "
           "maker's own file and edit that.";
}

}  // namespace keyloom
