#include <algorithm>

#include "core/image/image_bytes.h"
#include "core/staticmacros/static_macro_store.h"

namespace keyloom {

namespace {

constexpr int kEmptyByte = 0xFF;

// The bytes 0x5800..0x6BFF, indexed by address.
class RegionBytes {
  public:
    explicit RegionBytes(const FirmwareImage& image)
        : m_bytes(ReadDataBytes(image, kStaticTableAddress, kStaticDataLast)) {}
    int operator[](int address) const {
        return m_bytes[static_cast<size_t>(address - kStaticTableAddress)];
    }
    int Word(int address) const { return (*this)[address] * 256 + (*this)[address + 1]; }
    // The bytes first..last (inside the region) appended to data, the empty cells (0xFF) left
    // out. Without a test per byte (a fuzzing build hooks every comparison, and a read takes
    // thousands of bytes): each byte is stored, and the end moves past it unless it is 0xFF.
    void AppendFilled(int first, int last, std::vector<std::uint8_t>& data) const {
        if (last < first) return;
        const std::uint8_t* from = m_bytes.data() + (first - kStaticTableAddress);
        const std::uint8_t* const to = m_bytes.data() + (last - kStaticTableAddress) + 1;
        const size_t held = data.size();
        data.resize(held + static_cast<size_t>(to - from));
        std::uint8_t* out = data.data() + held;
        for (; from != to; ++from) {
            *out = *from;
            out += ((*from + 1u) >> 8) ^ 1u;  // 0 for 0xFF, 1 for any other byte
        }
        data.resize(static_cast<size_t>(out - data.data()));
    }

  private:
    std::vector<std::uint8_t> m_bytes;
};

// Keeps whole macros in index order while they fit the data area; empties the others.
std::vector<int> FitToDataArea(StaticMacroStore& store) {
    std::vector<int> dropped;
    int used = 0;
    for (int i = 0; i < kStaticMacroCount; ++i) {
        auto& entry = store.entries[static_cast<size_t>(i)];
        if (used + entry.Length() <= kStaticDataCapacity) {
            used += entry.Length();
        } else {
            entry.data.clear();
            dropped.push_back(i);
        }
    }
    return dropped;
}

}  // namespace

std::vector<int> StaticMacroNumbers(const std::vector<int>& indices) {
    std::vector<int> numbers;
    numbers.reserve(indices.size());
    for (const int i : indices) numbers.push_back(i + 1);
    return numbers;
}

int StaticMacroStore::TotalLength() const {
    int total = 0;
    for (const auto& entry : entries) total += entry.Length();
    return total;
}

StaticReadResult ReadStaticMacros(const FirmwareImage& image, StaticMacroStore& store) {
    StaticReadResult result;
    const RegionBytes bytes(image);
    for (int i = 0; i < kStaticMacroCount; ++i) {
        auto& entry = store.entries[static_cast<size_t>(i)];
        entry.loop = bytes[kStaticLoopAddress + i];
        entry.delay = bytes[kStaticDelayAddress + i];
        entry.data.clear();
        const int start = bytes.Word(kStaticTableAddress + 4 * i);
        const int end = bytes.Word(kStaticTableAddress + 4 * i + 2);
        if (start >= end) continue;
        // A table that points outside the data area would hand over the table itself or the
        // key map as macro bytes: only the part inside the area is taken.
        const int first = std::max(start, kStaticDataStart);
        const int last = std::min(end, kStaticDataLast);
        if (first != start || last != end) result.value.clipped.push_back(i);
        entry.data.reserve(static_cast<size_t>(std::max(last - first + 1, 0)));
        bytes.AppendFilled(first, last, entry.data);
    }
    result.value.dropped = FitToDataArea(store);
    return result;
}

StaticReadResult ReadStaticMacrosOlder(const FirmwareImage& image, StaticMacroStore& store) {
    const RegionBytes bytes(image);
    for (int i = 0; i < kStaticMacroCount; ++i) {
        auto& entry = store.entries[static_cast<size_t>(i)];
        const int slot = kStaticTableAddress + kOlderSlotSize * i;
        entry.loop = 0;
        entry.delay = bytes[slot];
        entry.data.clear();
        entry.data.reserve(kOlderSlotSize - 1);
        bytes.AppendFilled(slot + 1, slot + kOlderSlotSize - 1, entry.data);
    }
    StaticReadResult result;
    result.value.dropped = FitToDataArea(store);
    return result;
}

bool ImageHasOlderStaticLayout(const FirmwareImage& image) {
    return image.ReadByte(kStaticMarkerAddress) == kEmptyByte;
}

StaticReadResult ReadStaticMacrosByMarker(const FirmwareImage& image, StaticMacroStore& store) {
    return ImageHasOlderStaticLayout(image) ? ReadStaticMacrosOlder(image, store)
                                            : ReadStaticMacros(image, store);
}

StaticWriteResult WriteStaticMacros(FirmwareImage& image, const StaticMacroStore& store) {
    StaticWriteResult result;
    result.value.totalLength = store.TotalLength();
    for (int i = 0; i < kStaticMacroCount; ++i) {
        const auto& entry = store.entries[static_cast<size_t>(i)];
        const bool badByte =
            std::find(entry.data.begin(), entry.data.end(), kEmptyByte) != entry.data.end();
        if (entry.delay < 0 || entry.delay > 255 || entry.loop < 0 || entry.loop > 255 || badByte)
            result.value.invalid.push_back(i);
    }
    if (!result.value.invalid.empty()) {
        result.status = StaticWriteStatus::InvalidEntry;
        return result;
    }
    if (result.value.totalLength > kStaticDataCapacity) {
        result.status = StaticWriteStatus::TooLarge;
        return result;
    }
    // The whole of 0x57FF..0x6BFF is laid out afresh (the marker, the table, the delays, the
    // loops, the data and 0xFF behind it) and written in one pass over its lines; that pass
    // checks every line first and writes nothing when one lacks a data byte.
    std::vector<std::uint8_t> region(kStaticDataLast - kStaticMarkerAddress + 1, kEmptyByte);
    auto put = [&](int address, int value) {
        region[static_cast<size_t>(address - kStaticMarkerAddress)] =
            static_cast<std::uint8_t>(value);
    };
    put(kStaticMarkerAddress, kStaticMarkerCurrent);
    int next = kStaticDataStart;
    for (int j = 0; j < kStaticMacroCount; ++j) {
        const auto& entry = store.entries[static_cast<size_t>(j)];
        put(kStaticDelayAddress + j, entry.delay);
        put(kStaticLoopAddress + j, entry.loop);
        const int start = next;
        int end = next + entry.Length() - 1;
        if (start < end) {
            std::copy(entry.data.begin(), entry.data.end(),
                      region.begin() + (start - kStaticMarkerAddress));
            next += entry.Length();
        } else {
            // Start equal to end reads as empty, so a one-byte macro cannot be kept.
            if (entry.Length() == 1) result.value.storedEmpty.push_back(j);
            end = start;
        }
        const int table = kStaticTableAddress + 4 * j;
        put(table, start >> 8);
        put(table + 1, start & 0xFF);
        put(table + 2, end >> 8);
        put(table + 3, end & 0xFF);
    }
    if (!WriteDataBytes(image, kStaticMarkerAddress, region)) {
        result.status = StaticWriteStatus::ImageIncomplete;
        result.value.storedEmpty.clear();
    }
    return result;
}

}  // namespace keyloom
