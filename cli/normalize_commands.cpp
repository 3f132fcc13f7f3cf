// Rewrites an Intel HEX file of another tool in the line layout the program reads.
#include <memory>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/files/image_file.h"
#include "core/files/normalize.h"

namespace keyloom::cli {

namespace {

struct NormalizeOptions : OutputOptions {
    std::string file;
};

// Records of other tools may be as long as 255 bytes and carry address records: a file of
// the same data can be a few times larger than the program's own.
constexpr std::uintmax_t kLargestInput = 4 * kLargestImageFile;

void Normalize(const NormalizeOptions& o) {
    CheckOutput(o, {o.file});
    std::string text;
    if (const FileResult r = ReadSmallFile(PathFromUtf8(o.file), kLargestInput, text); !r.ok())
        Refuse(r);
    FirmwareImage image;
    NormalizeReport report;
    if (const FileResult r = NormalizeHexText(text, o.file, image, report); !r.ok()) Refuse(r);
    WriteImage(image, o, {o.file});
    Print({{"wrote", o.output},
           {"lines", image.LineCount()},
           {"last_address", "0x" + HexWord(report.lastAddress)},
           {"records", report.records},
           {"data_bytes", report.dataBytes},
           {"filled_bytes", report.filledBytes},
           {"start_records_left_out", report.startRecordsDropped}});
}

}  // namespace

void BuildNormalize(CLI::App& cmd) {
    auto o = std::make_shared<NormalizeOptions>();
    cmd.add_option("FILE", o->file, "Intel HEX file of any layout (types 00, 01, 02, 04)")
        ->required();
    AddOutputOptions(cmd, *o);
    cmd.callback([o] { Normalize(*o); });
}

}  // namespace keyloom::cli
