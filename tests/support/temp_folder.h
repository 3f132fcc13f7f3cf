#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/path_text.h"
#include "core/image/firmware_image.h"

namespace keyloom::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        static int serial = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("keyloom-files-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Names are UTF-8 text, as the program keeps them.
    std::filesystem::path operator/(const std::string& name) const {
        return m_path / PathFromUtf8(name);
    }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(*this / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(*this / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            names.push_back(Utf8Of(e.path().filename()));
        return names;
    }

  private:
    std::filesystem::path m_path;
};

// The lines of an image 0..count-1 joined with the given line end.
inline std::string ImageText(const FirmwareImage& image, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (int i = 0; i < image.LineCount(); ++i) text += image.Line(i) + lineEnd;
    return text;
}

}  // namespace keyloom::testing
