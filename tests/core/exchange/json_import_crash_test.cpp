// Inputs that the fuzz target of the JSON import found crashing, kept as regular tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/exchange/user_data_json.h"

namespace keyloom {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(KEYLOOM_SOURCE_ROOT) / "tests/data" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// "stamp":1e999 made the JSON parser throw out_of_range, which ended the program.
TEST(JsonImportCrash, ANumberTooLargeForADoubleIsRefusedAsNotJson) {
    EditorState state;
    ASSERT_EQ(NewFirmware(state, *ChoiceByKey("wrell-custom")), KeymapReadStatus::Recognised);
    const EditorState before = state;
    const std::string text = Fixture("json-import-number-overflow.json");
    ASSERT_NE(text.find("1e999"), std::string::npos);
    const ImportResult result = ImportUserDataText(state, text, state.flags);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("not JSON"), std::string::npos) << result.error;
    EXPECT_EQ(state.image, before.image);
    EXPECT_EQ(state.keymap, before.keymap);
}

}  // namespace
}  // namespace keyloom
