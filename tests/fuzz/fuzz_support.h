#pragma once

// Shared pieces of the fuzz targets. A target feeds outside data to one reader; a broken
// invariant ends the run through Require, which libFuzzer reports as a crash with its input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/editor_state.h"
#include "core/image/hex_record.h"
#include "core/image/image_layout.h"
#include "core/image/version_stamp.h"
#include "core/staticmacros/static_macro_store.h"

namespace keyloom::fuzz {

// The harness's own work, a check that compares what a run produced with what it must be or
// the laying out of a run's image: built without the coverage counters and comparison hooks,
// which guide nothing there and would cost a run more than the code under test (a check looks
// at every line of the image). Not inlined, so that the caller's instrumentation does not take
// its body back in.
#define KEYLOOM_FUZZ_HARNESS __attribute__((no_sanitize("coverage"), noinline))

inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

// Two images alike, line for line (a check, see KEYLOOM_FUZZ_HARNESS).
KEYLOOM_FUZZ_HARNESS inline bool SameImage(const FirmwareImage& a, const FirmwareImage& b) {
    return a == b;
}

inline std::string_view Text(const std::uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh image of a File > New choice ("wrell-custom", "orvane", ...), assembled once.
inline const EditorState& Fresh(const char* key) {
    static std::map<std::string, EditorState> states;
    auto it = states.find(key);
    if (it == states.end()) {
        EditorState state;
        NewFirmware(state, *ChoiceByKey(key));
        it = states.emplace(key, std::move(state)).first;
    }
    return it->second;
}

// A working image that returns to a fresh image at the start of each run by copying back just
// the lines the runs since touched: a whole copy is 2048 line copies, more than most runs cost
// otherwise. The target marks every line it changes or lets a writer change; its checks hold the
// writers to those lines (a write found elsewhere ends the run as a crash).
class WorkingImage {
  public:
    explicit WorkingImage(const FirmwareImage& fresh) : m_fresh(fresh), m_image(fresh) {}
    FirmwareImage& Reset() {
        for (const int line : m_touched) m_image.SetLine(line, m_fresh.Line(line));
        m_touched.clear();
        return m_image;
    }
    void Touch(int first, int last) {
        for (int line = first; line <= last; ++line) m_touched.push_back(line);
    }

  private:
    const FirmwareImage& m_fresh;
    FirmwareImage m_image;
    std::vector<int> m_touched;
};

// The working images of a fresh image, one per name ("image", "before"), made on first use.
inline WorkingImage& Working(const FirmwareImage& fresh, const char* name) {
    static std::map<std::pair<const FirmwareImage*, std::string>, WorkingImage> images;
    return images.try_emplace({&fresh, name}, fresh).first->second;
}

inline void RequireLayout(const FirmwareImage& image, const char* what) {
    Require(CheckImageLayout(image).ok(), what);
}

// Whether the lines of the static macro region were, before a write, 16-byte data records of
// their place. When they were (the caller built them so), a line the write left as it was is
// one still, and only the lines it changed are parsed.
enum class RegionBefore { Unknown, Records };

// After WriteStaticMacros(image, store) wrote: nothing outside 0x57FF..0x6BFF changed since
// before, the lines inside stay 16-byte data records of their place, and the store reads back
// (a one-byte macro as empty: the table cannot tell it from an empty one).
KEYLOOM_FUZZ_HARNESS inline void RequireStaticWrite(const FirmwareImage& before,
                                                    const FirmwareImage& image,
                                                    const StaticMacroStore& store,
                                                    RegionBefore region = RegionBefore::Unknown) {
    constexpr int kFirst = kStaticMarkerAddress / 16;
    constexpr int kLast = kStaticDataLast / 16;
    for (int line = 0; line < kFirst; ++line)
        Require(image.Line(line) == before.Line(line), "nothing written outside");
    for (int line = kLast + 1; line < kImageLineCapacity; ++line)
        Require(image.Line(line) == before.Line(line), "nothing written outside");
    for (int line = kFirst; line <= kLast; ++line) {
        if (region == RegionBefore::Records && image.Line(line) == before.Line(line)) continue;
        const HexRecord r = HexRecord::Parse(image.Line(line));
        Require(r.ok() && r.count() == 16 && r.address() == line * 16 && r.type() == 0,
                "the writer keeps each line a record of its place");
    }
    StaticMacroStore again;
    ReadStaticMacros(image, again);
    for (int i = 0; i < kStaticMacroCount; ++i) {
        const auto& a = store.entries[static_cast<size_t>(i)];
        const auto& b = again.entries[static_cast<size_t>(i)];
        Require(a.delay == b.delay && a.loop == b.loop, "delays and loops read back");
        Require(a.Length() == 1 ? b.data.empty() : a.data == b.data, "macros read back");
    }
}

}  // namespace keyloom::fuzz
