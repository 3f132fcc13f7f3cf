// The generator's legend tables (tools/templates/legends.tsv, fn_layer.tsv) name each KeyCode
// the way the program's key tables do, so that a wrong code in them shows up here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/keys/key_names.h"
#include "core/text_util.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

// Reads a TSV file from the source tree. Each row that is neither empty nor a # comment gives a
// legend, an original-family code, a custom-family code and the names. Each code that is not "-"
// must name that key in its family's table.
void CheckTable(const std::string& file) {
    const std::filesystem::path root = KEYLOOM_SOURCE_ROOT;
    std::ifstream in(root / "tools" / "templates" / file);
    ASSERT_TRUE(in) << file;
    // The original family's table uses the Tessit Nubra variant with no layout. The custom one
    // uses Yrk Custom with RGB off and the Tessit Custom layout.
    const KeyNameTable original = LoadKeyNames(KeyTableVariant::TessitNubra, FeatureFlags{}, layout::kNone);
    FeatureFlags noRgb;
    noRgb.RgbBuild = false;
    const KeyNameTable custom = LoadKeyNames(KeyTableVariant::YrkCustom, noRgb, layout::kTessitCustom);
    std::string line;
    int number = 0, rows = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        ++rows;
        const std::string legend = FieldOf(line, 1, '\t');
        const std::string names = FieldOf(line, 4, '\t');
        // "name" for both families, or "original name / custom name"
        const size_t slash = names.find(" / ");
        // "X / Y" gives originalName "X" and customName "Y"; the +3 skips the " / " separator.
        // Without a separator, both families expect the same name.
        const std::string originalName =
            slash == std::string::npos ? names : names.substr(0, slash);
        const std::string customName = slash == std::string::npos ? names : names.substr(slash + 3);
        const struct {
            const char* family;
            std::string code;
            const KeyNameTable& table;
            const std::string& name;
        } columns[] = {{"original", FieldOf(line, 2, '\t'), original, originalName},
                       {"custom", FieldOf(line, 3, '\t'), custom, customName}};
        for (const auto& c : columns) {
            if (c.code == "-") continue;
            const int code = std::stoi(c.code);
            // Only 1..254 is accepted, so the table index stays in range and 0 cannot slip
            // through.
            ASSERT_TRUE(code > 0 && code < 255) << file << ":" << number;
            EXPECT_EQ(c.table[static_cast<size_t>(code)], c.name)
                << file << ":" << number << " legend '" << legend << "' " << c.family;
        }
    }
    // A file with no data rows fails instead of passing with nothing checked.
    EXPECT_GT(rows, 0) << file;
}

TEST(LegendTables, NamesMatchTheKeyTables) {
    CheckTable("legends.tsv");
    CheckTable("fn_layer.tsv");
}

}  // namespace
}  // namespace keyloom
