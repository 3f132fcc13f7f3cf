// Names in messages: whatever a file name holds, the quoted form has no control character.
// Names on Windows: a name Windows takes as it is; names as paths and back.
#include "core/files/file_names.h"
#include "fuzz_support.h"

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view name = fuzz::Text(data, size);
    const std::string quoted = QuotedName(name);
    const std::string escaped = EscapedText(name);
    fuzz::Require(!HasControlCharacters(quoted) && !HasControlCharacters(escaped),
                  "quoted names carry no control characters");
    fuzz::Require(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"', "quotes");
    if (CheckFileName(name).ok())
        fuzz::Require(name.find('/') == std::string_view::npos && !HasControlCharacters(name),
                      "accepted names stay in the folder");
    // A name Windows takes as it is keeps none of the characters Windows keeps out of names and
    // does not end in a dot or a blank; names pass to paths and back unchanged.
    if (!name.empty() && WindowsNameProblem(name).empty())
        fuzz::Require(name.find_first_of("<>:\"|?*") == std::string_view::npos &&
                          name.back() != '.' && name.back() != ' ',
                      "Windows keeps the name as it is");
    fuzz::Require(Utf8Of(PathFromUtf8(name)) == name, "a name survives the path");
    return 0;
}
