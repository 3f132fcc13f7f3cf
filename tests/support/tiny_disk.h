#pragma once

#if !defined(_WIN32)
#include <sys/mount.h>
#endif

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

namespace keyloom::testing {

// A full disk: a tmpfs of one page mounted on an existing folder and filled up, unmounted
// again at the end. Mounting needs root; where it is refused, full() is false and the test
// skips; Windows has no such disk, so there full() is always false.
class TinyDisk {
  public:
    // files (name, text) are written onto the disk before it is filled.
    explicit TinyDisk(const std::filesystem::path& folder,
                      std::initializer_list<std::pair<std::string, std::string>> files = {})
        : m_folder(folder) {
#if defined(_WIN32)
        (void)files;
#else
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4k") != 0) return;
        m_mounted = true;
        for (const auto& [name, text] : files)
            if (std::FILE* f = std::fopen((folder / name).c_str(), "wb")) {
                std::fwrite(text.data(), 1, text.size(), f);
                std::fclose(f);
            }
        std::FILE* f = std::fopen((folder / "filler").c_str(), "wb");
        if (!f) return;
        const std::string block(1024, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        std::fclose(f);
        m_full = true;  // the loop ends only when a write no longer fits
#endif
    }
    ~TinyDisk() {
#if !defined(_WIN32)
        if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
#endif
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool full() const { return m_full; }

  private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    bool m_full = false;
};

}  // namespace keyloom::testing
