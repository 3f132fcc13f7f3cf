#include "cli/image_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace keyloom::cli {

bool LoadImageFile(const std::filesystem::path& path, FirmwareImage& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    FirmwareImage loaded;
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (count >= kImageLineCapacity) {
            error = path.string() + ": more than 2048 lines";
            return false;
        }
        loaded.SetLine(count++, line);
    }
    if (count == 0) {
        error = path.string() + ": empty file";
        return false;
    }
    loaded.SetLineCount(count);
    image = loaded;
    return true;
}

bool SaveImageFile(const std::filesystem::path& path, const FirmwareImage& image, bool overwrite,
                   std::string& error) {
    std::error_code ec;
    if (!overwrite && std::filesystem::exists(path, ec)) {
        error = path.string() + " exists (use --force to replace it)";
        return false;
    }
    std::ostringstream text;
    for (int i = 0; i < image.LineCount(); ++i) text << image.Line(i) << "\r\n";
    const auto tmp = std::filesystem::path(path.string() + ".tmp-keyloom");
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace keyloom::cli
