// A user's firmware file in the templates folder, checked against the built-in template.
#include "core/catalogue/template_set.h"
#include "fuzz_support.h"

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::vector<std::string> names = TemplateNames();
    const std::string& name = names[data[0] % names.size()];
    const std::vector<std::string> lines = SplitTemplateText(fuzz::Text(data + 1, size - 1));
    const std::vector<std::string>* builtin = TemplateSet::Builtin().Lines(name);
    const std::string problem = CheckTemplateShape(name, lines, *builtin);
    if (!problem.empty()) return 0;
    // A template that fits replaces the built-in one; whole images must then still load.
    if (!IsWholeImageTemplate(name)) return 0;
    FirmwareImage image;
    for (size_t i = 0; i < lines.size(); ++i) image.SetLine(static_cast<int>(i), lines[i]);
    image.SetLineCount(static_cast<int>(lines.size()));
    fuzz::RequireLayout(image, "a template that fits follows the line layout");
    return 0;
}
