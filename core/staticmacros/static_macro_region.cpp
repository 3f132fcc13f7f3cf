#include <algorithm>

#include "core/macros/data_bytes.h"
#include "core/staticmacros/static_macro_store.h"

namespace keyloom {

namespace {

constexpr int kEmptyByte = 0xFF;

int ReadWord(const FirmwareImage& image, int address) {
    return image.ReadByte(address) * 256 + image.ReadByte(address + 1);
}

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

int StaticMacroStore::TotalLength() const {
    int total = 0;
    for (const auto& entry : entries) total += entry.Length();
    return total;
}

StaticReadResult ReadStaticMacros(const FirmwareImage& image, StaticMacroStore& store) {
    StaticReadResult result;
    for (int i = 0; i < kStaticMacroCount; ++i) {
        auto& entry = store.entries[static_cast<size_t>(i)];
        entry.loop = image.ReadByte(kStaticLoopAddress + i);
        entry.delay = image.ReadByte(kStaticDelayAddress + i);
        entry.data.clear();
        const int start = ReadWord(image, kStaticTableAddress + 4 * i);
        const int end = ReadWord(image, kStaticTableAddress + 4 * i + 2);
        if (start >= end) continue;
        // A table that points outside the data area would hand over the table itself or the
        // key map as macro bytes: only the part inside the area is taken.
        const int first = std::max(start, kStaticDataStart);
        const int last = std::min(end, kStaticDataLast);
        if (first != start || last != end) result.clipped.push_back(i);
        for (int a = first; a <= last; ++a) {
            const int byte = image.ReadByte(a);
            if (byte != kEmptyByte) entry.data.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    result.dropped = FitToDataArea(store);
    return result;
}

StaticReadResult ReadStaticMacrosOlder(const FirmwareImage& image, StaticMacroStore& store) {
    for (int i = 0; i < kStaticMacroCount; ++i) {
        auto& entry = store.entries[static_cast<size_t>(i)];
        const int slot = kStaticTableAddress + kOlderSlotSize * i;
        entry.loop = 0;
        entry.delay = image.ReadByte(slot);
        entry.data.clear();
        for (int a = slot + 1; a < slot + kOlderSlotSize; ++a) {
            const int byte = image.ReadByte(a);
            if (byte != kEmptyByte) entry.data.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    StaticReadResult result;
    result.dropped = FitToDataArea(store);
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
    result.totalLength = store.TotalLength();
    for (int i = 0; i < kStaticMacroCount; ++i) {
        const auto& entry = store.entries[static_cast<size_t>(i)];
        const bool badByte = std::find(entry.data.begin(), entry.data.end(), kEmptyByte) != entry.data.end();
        if (entry.delay < 0 || entry.delay > 255 || entry.loop < 0 || entry.loop > 255 || badByte)
            result.invalid.push_back(i);
    }
    if (!result.invalid.empty()) {
        result.status = StaticWriteStatus::InvalidEntry;
        return result;
    }
    if (result.totalLength > kStaticDataCapacity) {
        result.status = StaticWriteStatus::TooLarge;
        return result;
    }
    if (!HasDataBytes(image, kStaticMarkerAddress, kStaticDataLast)) {
        result.status = StaticWriteStatus::ImageIncomplete;
        return result;
    }

    int next = kStaticDataStart;
    for (int j = 0; j < kStaticMacroCount; ++j) {
        const auto& entry = store.entries[static_cast<size_t>(j)];
        image.WriteImageByte(kStaticDelayAddress + j, entry.delay);
        image.WriteImageByte(kStaticLoopAddress + j, entry.loop);
        const int start = next;
        int end = next + entry.Length() - 1;
        if (start < end) {
            for (int k = 0; k < entry.Length(); ++k)
                image.WriteImageByte(start + k, entry.data[static_cast<size_t>(k)]);
            next += entry.Length();
        } else {
            // Start equal to end reads as empty, so a one-byte macro cannot be kept.
            if (entry.Length() == 1) result.storedEmpty.push_back(j);
            end = start;
        }
        const int table = kStaticTableAddress + 4 * j;
        image.WriteImageByte(table, start >> 8);
        image.WriteImageByte(table + 1, start & 0xFF);
        image.WriteImageByte(table + 2, end >> 8);
        image.WriteImageByte(table + 3, end & 0xFF);
    }
    // Everything behind the last macro is empty space.
    for (int a = next; a <= kStaticDataLast; ++a) image.WriteImageByte(a, kEmptyByte);
    image.WriteImageByte(kStaticMarkerAddress, kStaticMarkerCurrent);
    return result;
}

}  // namespace keyloom
