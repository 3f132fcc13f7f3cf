#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QSignalSpy>
#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "forms/fake_dialogs.h"
#include "forms/fileselect/file_chooser.h"
#include "forms/main/command_host.h"
#include "forms/main/main_window.h"
#include "forms/upload/upload_window.h"
#include "support/image_builder.h"
#include "support/maker_code.h"
#include "support/temp_folder.h"

namespace keyloom::testing {

// Answers the file chooser with the names queued, "" when none is left.
class QueuedChooser final : public FileChooser {
  public:
    QString Choose(ChooserMode, const QString&) override {
        ++calls;
        if (names.empty()) return {};
        const QString name = names.front();
        names.pop_front();
        return name;
    }
    std::deque<QString> names;
    int calls = 0;
};

// A stand-in dfu-programmer for what the simulated chip (support/simulated_chip.h) cannot show:
// the argument vectors a file name becomes, answers the real tool never gives, a tool that
// never ends. It records each call (the command, its working folder, the name of
// the process that started it and every argument on a line of its own) in fake-dfu.calls and
// plays the outcome named in fake-dfu.outcome, both beside it.
inline const char* const kFakeDfuProgrammer = R"SH(#!/bin/sh
here=$(dirname "$0")
{
    echo "call $2"
    echo "cwd=$(pwd)"
    echo "parent=$(cat /proc/$PPID/comm)"
    for a in "$@"; do printf 'arg=%s\n' "$a"; done
} >> "$here/fake-dfu.calls"
outcome=$(cat "$here/fake-dfu.outcome" 2>/dev/null)
case "$2" in
get)
    case "$outcome" in
    nodevice) echo "dfu-programmer: no device present." >&2; exit 1 ;;
    empty) exit 0 ;;
    hang) exec sleep 60 ;;
    blanks) echo "   Bootloader Version: 0x00 (0)   "; exit 0 ;;
    permission) echo "dfu-programmer: LIBUSB_ERROR_ACCESS: Permission denied" >&2; exit 1 ;;
    *) echo "Bootloader Version: 0x00 (0)"; exit 0 ;;
    esac ;;
erase)
    echo "Erasing flash...  " >&2
    if [ "$outcome" = fail-erase ]; then echo "erase chip failed." >&2; exit 1; fi
    echo "Success" >&2; exit 0 ;;
flash)
    echo "Checking memory from 0x0 to 0x6FFF...  Empty."
    if [ "$outcome" = fail-flash ]; then echo "Error while flashing." >&2; exit 1; fi
    # A pause of its own, so that the two streams arrive one after the other.
    sleep 0.1
    echo "Programming 0x7000 bytes...  Success" >&2
    exit 0 ;;
reset|start) exit 0 ;;
esac
exit 9
)SH";

// Members are public so that tables of cases can reach them.
class UploadTest : public ::testing::Test {
  public:
    void SetUp() override {
        m_state.programFolder = m_folder.path();
        m_main = std::make_unique<MainWindow>(m_state, m_dialogs);
        m_main->statusTimer()->stop();
        m_host = MakeMainWindowHost(*m_main);
    }
    void TearDown() override { m_upload.reset(); }

    void PlaceFakeTool(const std::string& name = "dfu-programmer") {
        m_folder.Write(name, kFakeDfuProgrammer);
        ::chmod((m_folder / name).c_str(), 0755);
    }
    void Outcome(const std::string& outcome) { m_folder.Write("fake-dfu.outcome", outcome); }
    // A flashable firmware file: the Tessit Custom template with a maker's code.
    void WriteFirmware(const std::string& name) {
        m_folder.Write(name, ImageText(WithMakerCode(TemplateOf("tessit-custom"))));
    }

    // The window over the temporary folder; the tool is looked up there only, and the device
    // probe finds nothing unless told otherwise.
    UploadWindow& Open(UploadOptions options = {}) {
        if (!options.searchPath) options.searchPath = [] { return std::string(); };
        if (!options.probeDevice) options.probeDevice = [] { return DfuDeviceAccess::NotFound; };
        m_upload = std::make_unique<UploadWindow>(*m_host, *m_host, m_host->dialogs(), m_chooser,
                                                  std::move(options));
        return *m_upload;
    }
    // Calls a command of the window and waits until the tool command it started has ended.
    void RunAndWait(const std::function<void()>& command) {
        QSignalSpy finished(m_upload.get(), &UploadWindow::commandFinished);
        command();
        if (m_upload->IsBusy()) {
            ASSERT_TRUE(finished.wait(15000)) << "the command never ended";
        }
    }
    void Choose(const QString& name) {
        m_chooser.names.push_back(name);
        m_upload->OnFileOpen();
    }

    // The fake tool's calls, each as its lines ("call flash", "cwd=...", "arg=...").
    std::vector<std::vector<std::string>> Calls() const {
        std::vector<std::vector<std::string>> calls;
        std::istringstream in(m_folder.Read("fake-dfu.calls"));
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("call ", 0) == 0) calls.emplace_back();
            if (!calls.empty()) calls.back().push_back(line);
        }
        return calls;
    }
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const auto& call : Calls()) commands.push_back(call.front().substr(5));
        return commands;
    }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& s : m_dialogs.shown) texts << s.text;
        return texts;
    }
    QString Log() const { return QString::fromUtf8(m_folder.Read("_upload.log")); }

    template <typename T>
    T* Child(const char* name) const {
        T* child = m_upload->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    TempFolder m_folder;
    MainState m_state;
    FakeDialogs m_dialogs;
    QueuedChooser m_chooser;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<CommandHost> m_host;
    std::unique_ptr<UploadWindow> m_upload;
};

}  // namespace keyloom::testing
