// Names in messages: whatever a file name holds, the quoted form has no control character.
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
    return 0;
}
