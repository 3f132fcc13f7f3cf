#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/image/firmware_image.h"
#include "support/image_builder.h"
#include "support/temp_folder.h"

namespace keyloom::testing {

// The simulated atmega32u4 bootloader of tests/support/dfusim, as a test sets it up: a state
// file in a folder of its own, the flash image beside it, and the environment that makes the
// flashing tool load the stand-in libusb-1.0 (set for the test's children only, undone at the
// end).
class SimulatedChip {
  public:
    static constexpr uint32_t kFlashSize = 0x8000;
    static constexpr uint32_t kApplicationEnd = 0x7000;

    // Attaches a chip whose application area holds an older firmware (a pattern that is
    // neither blank nor any file a test flashes) under a bootloader of its own; config adds
    // lines to the state file ("write_error_at=0x0400", "attached=", ...).
    explicit SimulatedChip(const std::string& config = {}) {
        for (uint32_t a = 0; a < kFlashSize; ++a)
            m_initial.push_back(static_cast<char>(a < kApplicationEnd ? a * 3 + 1 : 0xB0 ^ a));
        m_folder.Write("flash.bin", m_initial);
        m_folder.Write("state", "trace=trace.log\n" + config + "\n");
        Set("DFUSIM_STATE", (m_folder / "state").string());
#ifdef KEYLOOM_DFUSIM_DIR
        Set("LD_LIBRARY_PATH", KEYLOOM_DFUSIM_DIR);
#endif
    }
    ~SimulatedChip() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    SimulatedChip(const SimulatedChip&) = delete;
    SimulatedChip& operator=(const SimulatedChip&) = delete;

    static bool Built() {
#ifdef KEYLOOM_DFUSIM_DIR
        return true;
#else
        return false;
#endif
    }

    const TempFolder& folder() const {
        return m_folder;
    }
    std::string Flash() const {
        return m_folder.Read("flash.bin");
    }
    std::string InitialFlash() const {
        return m_initial;
    }
    std::string State() const {
        return m_folder.Read("state");
    }
    // Every request the chip saw, one line each ("chip 1:   chip erase").
    std::string Trace() const {
        return m_folder.Read("trace.log");
    }
    // Puts the chip back on the bus in its bootloader, as a user does after it started.
    void Attach() const {
        m_folder.Write("state", "trace=trace.log\nattached=1\n");
    }

  private:
    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    TempFolder m_folder;
    std::string m_initial;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The data bytes of an Intel HEX text by address (data, end, extended segment and linear
// address records); read here on its own, apart from the program's readers it checks.
inline std::map<uint32_t, uint8_t> HexBytes(const std::string& text) {
    std::map<uint32_t, uint8_t> bytes;
    std::istringstream in(text);
    uint32_t base = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 11 || line[0] != ':') continue;
        std::vector<uint8_t> r;
        for (size_t i = 1; i + 1 < line.size(); i += 2)
            r.push_back(static_cast<uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
        const uint32_t address = static_cast<uint32_t>(r[1] << 8 | r[2]);
        if (r[3] == 0x00) {
            for (size_t k = 0; k < r[0]; ++k) bytes[base + address + k] = r[4 + k];
        } else if (r[3] == 0x02) {
            base = static_cast<uint32_t>(r[4] << 8 | r[5]) << 4;
        } else if (r[3] == 0x04) {
            base = static_cast<uint32_t>(r[4] << 8 | r[5]) << 16;
        }
    }
    return bytes;
}

// The Tessit Custom template with its stand-in program code replaced by other bytes: a file
// like one built from a real firmware. Only the stand-in's repeated sentence is replaced, byte
// by byte as far as it runs, so the key map, the macros and the ID record stay as the template
// has them.
inline FirmwareImage FlashableImage() {
    FirmwareImage image = TemplateOf("tessit-custom");
    const std::string marker = "Keyloom stand-in";
    std::string bytes;
    for (int a = 0; a < static_cast<int>(SimulatedChip::kApplicationEnd); ++a)
        bytes.push_back(static_cast<char>(image.ReadByte(a)));
    const size_t first = bytes.find(marker);
    const size_t second = bytes.find(marker, first + 1);
    if (second == std::string::npos) return image;
    const std::string sentence = bytes.substr(first, second - first);
    for (size_t at = first; at != std::string::npos; at = bytes.find(marker, at + 1)) {
        for (size_t k = 0; k < sentence.size() && at + k < bytes.size(); ++k) {
            if (bytes[at + k] != sentence[k]) break;
            image.WriteImageByte(static_cast<int>(at + k), static_cast<int>(0x0C + k * 29 % 233));
        }
    }
    return image;
}

}  // namespace keyloom::testing
