// Data Load: the user data of a file copied into a Yrk Custom image.
#include "core/files/user_data.h"
#include "fuzz_support.h"

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    UserData userData;
    if (!ReadUserDataText(fuzz::Text(data, size), "fuzz.hex", userData).ok()) return 0;
    fuzz::Require(userData.lines.size() == kUserDataLastLine - kUserDataFirstLine + 1,
                  "accepted user data holds every line of the region");
    const EditorState& fresh = fuzz::Fresh("hesk-custom");
    static EditorState state;  // assigned each run, reusing the lines' buffers
    state = fresh;
    state.LoadUserData(userData, state.flags, state.version, UserDataEntry::DataLoad);
    fuzz::RequireLayout(state.image(), "user data keeps the image's layout");
    // The load stamps the ID record, which is a user-data line.
    for (int line = 0; line < kImageLineCapacity; ++line)
        if (line < kUserDataFirstLine || line > kUserDataLastLine)
            fuzz::Require(state.image().Line(line) == fresh.image().Line(line),
                          "only the user-data lines change");
    return 0;
}
