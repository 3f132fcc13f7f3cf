#include "core/macros/data_bytes.h"

#include "core/text_util.h"

namespace keyloom {

bool HasDataBytes(const FirmwareImage& image, int first, int last) {
    if (last < first) return true;
    if (first < 0 || last / 16 >= kImageLineCapacity) return false;
    for (int line = first / 16; line <= last / 16; ++line) {
        const std::string& text = image.Line(line);
        if (text.size() < 9) return false;
        const auto count = ParseHex(std::string_view(text).substr(1, 2));
        if (!count || text.size() < static_cast<size_t>(9 + *count * 2)) return false;
        const int lastOffsetNeeded = (line == last / 16) ? last % 16 : 15;
        if (lastOffsetNeeded >= *count) return false;
    }
    return true;
}

}  // namespace keyloom
