/*
 * Checks that the plausibility test accepts every template edition, refuses avr-gcc programs, and
 * that each of its rules can refuse an image on its own. Check runs RecogniseImage and then
 * CheckPlausibility with the same flags, so the recognised firmware type decides which rules and
 * which key codes apply. TakenForFirmware adds two more gates before the check: the recognition
 * status and the presence of the key map bytes. Fixtures are read as raw text from the source tree
 * and pass through LoadImageText or NormalizeHexText before they are checked. Template cases start
 * from TemplateOf and change a few bytes with WriteImageByte.
 */
#include "core/keymap/plausibility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/catalogue/catalogue.h"
#include "core/files/image_file.h"
#include "core/files/normalize.h"
#include "support/image_builder.h"

namespace keyloom {
namespace {

using testing::TemplateOf;

// The same flags go to both steps, so the firmware type that is recognised and the rules that
// judge it share one set of feature settings.
Plausibility Check(const FirmwareImage& image, const FeatureFlags& flags = {}) {
    return CheckPlausibility(image, RecogniseImage(image, flags), flags);
}

// Reads the whole file in binary mode. A missing or unreadable file gives an empty string, which
// callers catch with ASSERT_FALSE(text.empty()).
std::string AvrFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(KEYLOOM_SOURCE_ROOT) / "tests/data/avr" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Taken for a firmware means: laid out as an image, recognised, its key map region there, and
// plausible.
bool TakenForFirmware(const FirmwareImage& image) {
    // All three conditions must hold. An image refused at any stage, including one that is not
    // recognised at all, counts as not taken.
    const Recognition r = RecogniseImage(image, {});
    return r.status == KeymapReadStatus::Recognised && !MissingKeymapByte(image, r.firmwareType) &&
           CheckPlausibility(image, r, {}).ok();
}

TEST(Plausibility, EveryTemplateEditionIsPlausible) {
    testing::ForEachTemplateEdition([](EditorState& state, const std::string& label) {
        // The flag is set on every edition before checking, so editions that depend on it are
        // judged with it on.
        state.flags.EnableWrellCustom = true;
        const Plausibility p = Check(state.image(), state.flags);
        EXPECT_TRUE(p.ok()) << label << ": " << DescribeImplausible(p);
        // Passing is not enough for a shipped template: none of its key map bytes may be foreign.
        EXPECT_EQ(p.foreignKeyBytes, 0) << label;
    });
}

// Programs built with avr-gcc for the atmega32u4 (tests/data/avr, rebuilt by build.sh there):
// none may be taken for a firmware, as they are or after normalize.
TEST(Plausibility, AvrProgramsAreNeverTakenForAFirmware) {
    for (const char* name : {"blink.hex", "tables.hex", "padded.hex", "padded-zero.hex", "boot.hex",
                             "blink-with-boot.hex"}) {
        const std::string text = AvrFixture(name);
        ASSERT_FALSE(text.empty()) << name;
        FirmwareImage direct;
        // Some programs may fail to load as an image, and only those that load are checked as they
        // are. Normalizing, by contrast, must succeed for every program.
        if (LoadImageText(text, direct, name).ok()) {
            EXPECT_FALSE(TakenForFirmware(direct)) << name << " as it is";
        }
        FirmwareImage normalized;
        NormalizeReport report;
        ASSERT_TRUE(NormalizeHexText(text, name, normalized, report).ok()) << name;
        EXPECT_FALSE(TakenForFirmware(normalized)) << name << " normalized";
    }
}

// The padded programs reach every place the firmwares keep data: they show which part of the
// signature refuses them.
TEST(Plausibility, WhatRefusesTheProgramsThatSpanTheKeyMap) {
    const struct {
        const char* name;
        FirmwareType resembles;
        int foreignKeyBytes;
    } cases[] = {
        // HID usages of the letters A..P throughout: every key map byte is a key code.
        {"padded.hex", firmware::kTessit, 0},
        // Zeros throughout: "no key" everywhere, and 0x00 at the Nubra probe.
        {"padded-zero.hex", firmware::kNubra, 0},
        // Erased flash (0xFF) between the program and the bootloader.
        {"blink-with-boot.hex", firmware::kTessit, 228},
    };
    for (const auto& c : cases) {
        FirmwareImage image;
        NormalizeReport report;
        ASSERT_TRUE(NormalizeHexText(AvrFixture(c.name), c.name, image, report).ok());
        const Plausibility p = Check(image);
        // The marker fault is the one reported even when, as in the last case, every key map byte
        // is foreign and the key code rule would refuse as well.
        EXPECT_EQ(p.fault, Plausibility::Fault::NoMacroMarker) << c.name;
        EXPECT_EQ(p.firmwareType, c.resembles) << c.name;
        // The foreign count is filled in even when another fault is reported. Here 228 is every
        // byte of the Tessit key map region.
        EXPECT_EQ(p.foreignKeyBytes, c.foreignKeyBytes) << c.name;
    }
}

// Each rule on its own, on a template that passes all the others.
TEST(Plausibility, EachRuleRefusesOnItsOwn) {
    const int tessitKeys = 0x18B0;  // 2 layers of 114 positions, 256 apart
    // 2 × 114 = 228 bytes, and 228 / 8 = 28 is the most foreign bytes the region may hold, as the
    // first two cases show.
    const int tessitBytes = 228;
    const struct {
        const char* name;
        const char* key;
        void (*change)(FirmwareImage&);
        Plausibility::Fault fault;
    } cases[] = {
        {"one key in eight foreign is still a key map", "tessit",
         [](FirmwareImage& image) {
             // i runs from 0 to 27, writing 0xFF to 28 bytes: exactly one in eight, which is still
             // accepted.
             for (int i = 0; i < tessitBytes / 8; ++i) image.WriteImageByte(tessitKeys + i, 0xFF);
         },
         Plausibility::Fault::None},
        {"one more is not", "tessit",
         [](FirmwareImage& image) {
             // i runs from 0 to 28, writing 29 bytes: one past the limit, which gives
             // ForeignKeyCodes.
             for (int i = 0; i <= tessitBytes / 8; ++i) image.WriteImageByte(tessitKeys + i, 0xFF);
         },
         Plausibility::Fault::ForeignKeyCodes},
        {"slot 0 without F0 0F", "tessit",
         [](FirmwareImage& image) { image.WriteImageByte(0x00B1, 0x0E); },
         Plausibility::Fault::NoMacroMarker},
        {"an odd length byte in slot 11", "gorsk",
         [](FirmwareImage& image) { image.WriteImageByte(0x00B2 + 11 * 512, 0x13); },
         Plausibility::Fault::MacroLength},
        {"a length byte below 16 in Orvane's slot 3", "orvane",
         [](FirmwareImage& image) { image.WriteImageByte(0x039E + 3 * 512, 0x0E); },
         Plausibility::Fault::MacroLength},
        {"an empty record (length 0) as Nubra has them", "nubra",
         [](FirmwareImage& image) { image.WriteImageByte(0x00B2 + 5 * 512, 0x00); },
         Plausibility::Fault::None},
        {"a macro-region marker of neither layout", "wrell-custom",
         [](FirmwareImage& image) { image.WriteImageByte(0x57FF, 0x02); },
         Plausibility::Fault::MacroMarker},
        {"the older layout's marker", "wrell-custom",
         [](FirmwareImage& image) { image.WriteImageByte(0x57FF, 0xFF); },
         Plausibility::Fault::None},
        {"a static macro ending in the key map", "hesk-custom",
         [](FirmwareImage& image) {
             image.WriteImageByte(0x5802, 0x6C);
             image.WriteImageByte(0x5803, 0x10);
         },
         Plausibility::Fault::MacroTable},
        {"a static macro starting in the table", "hesk-custom",
         [](FirmwareImage& image) { image.WriteImageByte(0x5800, 0x57); },
         Plausibility::Fault::MacroTable},
        {"a Yrk Custom key map of program code", "tessit-custom",
         [](FirmwareImage& image) {
             // Writes 0x6A at every even address from 0x6C00 to 0x6F5E, 432 bytes in all, which is
             // enough to fail the key code rule.
             for (int a = 0x6C00; a < 0x6F60; a += 2) image.WriteImageByte(a, 0x6A);
         },
         Plausibility::Fault::ForeignKeyCodes},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh template, so no change carries over into the next case.
        FirmwareImage image = TemplateOf(c.key);
        c.change(image);
        const Plausibility p = Check(image);
        EXPECT_EQ(p.fault, c.fault) << c.name << ": " << DescribeImplausible(p);
    }
}

TEST(Plausibility, TheMessageNamesTheFirmwareAndTheCount) {
    FirmwareImage image = TemplateOf("tessit");
    // 57 bytes of 0x70 is well past the 28 allowed. The message names the count, the region size,
    // and the first foreign byte with its address.
    for (int i = 0; i < 57; ++i) image.WriteImageByte(0x18B0 + i, 0x70);
    const Plausibility p = Check(image);
    EXPECT_EQ(p.foreignKeyBytes, 57);
    EXPECT_EQ(DescribeImplausible(p),
              "it resembles Tessit v1.9a, but 57 of the 228 bytes of its key map region are no "
              "key code of Tessit v1.9a (the first 0x70 at 0x18B0)");
}

TEST(Plausibility, UserDataIsCheckedAsYrkCustomWhateverItsId) {
    FirmwareImage image = TemplateOf("gorsk-custom");
    EXPECT_TRUE(CheckUserDataPlausibility(image, {}).ok());
    // Changing these two bytes leaves the result ok, while changing the byte at 0x57FF below does
    // not.
    image.WriteImageByte(0x57F0, 0xFF);
    image.WriteImageByte(0x57F1, 0xFF);
    EXPECT_TRUE(CheckUserDataPlausibility(image, {}).ok());
    image.WriteImageByte(0x57FF, 0x42);
    EXPECT_EQ(CheckUserDataPlausibility(image, {}).fault, Plausibility::Fault::MacroMarker);
}

}  // namespace
}  // namespace keyloom
