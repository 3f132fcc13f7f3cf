/*
 * Renders key maps to SVG through the render command and checks the drawing against the key map it
 * came from. Filled builds each firmware choice with a distinct named code on every shown key and
 * every layer. ViewOf picks the layout view to check against. The tests then search the SVG text
 * for layer groups, key titles and frame widths. Refusals are checked by their exit code and
 * message, and no SVG may be left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/keymap/keymap_codec.h"
#include "core/layouts/layer_sets.h"
#include "core/layouts/layout_table.h"
#include "support/cli_runner.h"
#include "support/document_moments.h"

namespace keyloom {
namespace {

using testing::ReadFileText;
using testing::RunCli;

// Escapes the four markup characters, so an expected key name matches its escaped form in the SVG.
// Text without any of them is returned unchanged.
std::string Xml(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Custom firmware is looked up by its own layout id, and each original by the layout tied to its
// firmware type.
const LayoutView* ViewOf(const FirmwareChoice& choice) {
    return choice.firmwareType == firmware::kYrkCustom
               ? LayoutViewOf(choice.layoutId)
               : LayoutViewOf(LayoutOfOriginal(choice.firmwareType));
}

// A file of the choice whose shown keys all carry named codes, different on each layer (the
// rest stay as the template has them: some are the bytes the firmware is recognised by).
EditorState Filled(const FirmwareChoice& choice) {
    EditorState state;
    EXPECT_EQ(NewFirmware(state, choice), KeymapReadStatus::Recognised) << choice.key;
    // Codes run from 4 to 100. For position 10 on layer 2 the code is 4 + (10 + 14) % 97 = 28.
    // With at most eight layers, 7 * l stays below 97, so the layers of one key never share a
    // code.
    for (const LayoutKey& key : ViewOf(choice)->keys)
        for (int l = 0; l < LayerCountOf(choice.firmwareType); ++l)
            testing::SetKey(state, key.position, l, 4 + (key.position + 7 * l) % 97);
    // Any result except a refusal is accepted, so that the image carries the codes set above.
    EXPECT_NE(state.WriteKeymapToImage(), KeymapWriteStatus::Refused);
    return state;
}

// Every layout renders every layer as well-formed SVG holding the name of every key the view
// shows, each in the group of its layer.
TEST(CliRender, EveryLayoutRendersEveryKeyNameOfEachLayer) {
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        const EditorState state = Filled(choice);
        const auto in = testing::WriteImageFile("render-" + choice.key + ".hex", state.image());
        const auto out = testing::ProcessTempDir() / ("render-" + choice.key + ".svg");
        std::filesystem::remove(out);
        // A fixed date lets the test check that the date appears in the sheet.
        const auto r = RunCli({"render", in.string(), "-o", out.string(), "--date", "2026-12-13"});
        ASSERT_EQ(r.exitCode, 0) << choice.key << ": " << r.err;
#if !defined(_WIN32)  // the Windows build has no xmllint to ask
        const std::string cmd = "xmllint --noout " + testing::ShellQuote(out.string());
        EXPECT_EQ(std::system(cmd.c_str()), 0) << choice.key;
#endif
        const std::string svg = ReadFileText(out);
        EXPECT_NE(svg.find("render-" + choice.key + ".hex"), std::string::npos);
        EXPECT_NE(svg.find("2026-12-13"), std::string::npos);

        const LayoutView* view = ViewOf(choice);
        ASSERT_NE(view, nullptr);
        EXPECT_NE(r.out.find(FirmwareName(choice.firmwareType)), std::string::npos) << r.out;
        const KeyNameTable names =
            FirmwareKeyNames(state.firmwareType(), state.layoutId(), state.flags);
        const auto layerNames = LayerNamesOf(choice.firmwareType);
        for (size_t l = 0; l < layerNames.size(); ++l) {
            const size_t begin = svg.find("<g id=\"layer-" + std::to_string(l) + "\"");
            ASSERT_NE(begin, std::string::npos) << choice.key << " layer " << l;
            // A layer's group runs from its opening tag to the first closing tag at the start of a
            // line, so keys are looked up only within that layer.
            const std::string group = svg.substr(begin, svg.find("\n</g>", begin) - begin);
            EXPECT_NE(group.find("<title>" + std::string(layerNames[l]) + "</title>"),
                      std::string::npos);
            for (const LayoutKey& key : view->keys) {
                // Keys past resetLast are not checked.
                if (key.position > view->resetLast) continue;
                const std::string& name = names[state.keymap()[key.position][l]];
                EXPECT_NE(group.find("data-position=\"" + std::to_string(key.position) +
                                     "\"><title>" + Xml(name) + "</title>"),
                          std::string::npos)
                    << choice.key << " layer " << l << " position " << key.position;
            }
        }
    }
}

// A key that differs from the first layer gets the thick frame on every layer's sheet; one that
// does not keeps the thin one.
TEST(CliRender, MarksKeysThatDifferFromTheFirstLayer) {
    EditorState state = Filled(*ChoiceByKey("tessit"));
    testing::EditKeymap(state, [](Keymap& keymap) {
        // Layer 1 copies layer 0 except at position 7, so that key is the only one that differs.
        for (int p = 0; p < kKeymapPositions; ++p) keymap[p][1] = keymap[p][0];
        keymap[7][1] = 41;
    });
    ASSERT_NE(state.WriteKeymapToImage(), KeymapWriteStatus::Refused);
    const auto in = testing::WriteImageFile("render-marks.hex", state.image());
    const auto r = RunCli({"render", in.string(), "--layer", "0", "-o", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto frame = [&](int position) {
        const size_t at = r.out.find("data-position=\"" + std::to_string(position) + "\"");
        const size_t width = r.out.find("stroke-width=\"", at);
        // 14 is the length of the text stroke-width=" so the value read is everything up to the
        // next quote.
        return r.out.substr(width + 14, r.out.find('"', width + 14) - width - 14);
    };
    EXPECT_EQ(frame(7), "50");
    EXPECT_EQ(frame(8), "15");
    // --layer 0 draws a single sheet, so no layer-1 group is written.
    EXPECT_EQ(r.out.find("layer-1"), std::string::npos);
}

TEST(CliRender, RefusesWhatItCannotDraw) {
    const EditorState state = Filled(*ChoiceByKey("hesk-custom"));
    const auto in = testing::WriteImageFile("render-refused.hex", state.image());
    const auto out = (testing::ProcessTempDir() / "render-refused.svg").string();
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"-o", (testing::ProcessTempDir() / "sheet.pdf").string()}, 2, "SVG only"},
        {{"-o", (testing::ProcessTempDir() / "sheet.png").string()}, 2, "must end in .svg"},
        {{"--layer", "first", "-o", out}, 2, "neither a layer number nor all"},
        {{"--layer", "8", "-o", out}, 1, "outside 0..7"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"render", in.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Only the .svg path is checked here, because the PDF and PNG cases name other files.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    const auto text = testing::ProcessTempDir() / "render-not-hex.hex";
    std::ofstream(text) << "hello\n";
    // Text that is not HEX gives exit 1, the same as a layer out of range.
    EXPECT_EQ(RunCli({"render", text.string(), "-o", out}).exitCode, 1);
}

}  // namespace
}  // namespace keyloom
