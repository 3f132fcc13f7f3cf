// File > Open, Data Load and Save on a real folder: the input is a file in the program's folder,
// read through the file path (size checks, recognition, plausibility, the open decision, the
// user data), and what opens is saved under the name Save proposes and opened again. A refused
// file changes nothing.
//
// The input's size picks the file's name (a plain one, an older Yrk Custom one, a Korean one with
// an upper-case extension, a current one of a layout older names never had, one with a terminal
// escape sequence) and, now and then, what else stands at that name: a folder, a FIFO, a link to
// the file, a link to nothing or a link to a device.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/files/file_names.h"
#include "core/files/firmware_files.h"
#include "core/files/image_file.h"
#include "core/files/open_decision.h"
#include "core/image/version_stamp.h"
#include "fuzz_support.h"

using namespace keyloom;
namespace fs = std::filesystem;

namespace {

enum class Kind { File, Folder, Fifo, LinkToFile, LinkToNothing, LinkToDevice };

void RemoveFolder();

// A scratch folder of this process, on tmpfs where there is one: /dev/shm/keyloom-fuzz-open-PID.
// A run that ends normally (its runs or its time used up, a replay done) removes it on exit; one
// that crashed or was killed ends without exit handlers, so each process first removes the
// folders of processes that no longer run.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        const std::string prefix = "keyloom-fuzz-open-";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const long pid = std::atol(name.c_str() + prefix.size());
            if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                fs::remove_all(entry.path(), ec);
        }
        const fs::path own = base / (prefix + std::to_string(getpid()));
        fs::remove_all(own, ec);
        fuzz::Require(fs::create_directory(own, ec), "a scratch folder");
        return own;
    }();
    // Registered after the path is built, so the handler runs before the path is destroyed.
    static const bool removedOnExit = std::atexit(RemoveFolder) == 0;
    (void)removedOnExit;
    return folder;
}

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

void Empty(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path(), ec);
}

// Every part of the document a refused command could have touched.
KEYLOOM_FUZZ_HARNESS bool Unchanged(const EditorState& a, const EditorState& b) {
    return fuzz::SameImage(a.image(), b.image()) && a.keymap() == b.keymap() &&
           a.keymapLoaded() == b.keymapLoaded() && a.firmwareType() == b.firmwareType() &&
           a.layoutId() == b.layoutId() && a.currentFileName() == b.currentFileName() &&
           a.firmwareVersionText() == b.firmwareVersionText() &&
           a.staticMacros() == b.staticMacros() && a.dirtyFlags() == b.dirtyFlags();
}

// A state the runs work on: the fresh state of a File > New choice with the scratch folder as
// its program folder. It lives from run to run and is assigned the fresh state again (2048
// lines copied, into the buffers it has) only when the last run may have changed it: a run
// that saw a command refused and the document Unchanged says so with Kept.
class RunState {
  public:
    EditorState& From(const char* choice) {
        if (m_mayHaveChanged || m_choice != choice) {
            m_state = fuzz::Fresh(choice);
            m_state.programFolder = Folder();
            m_choice = choice;
        }
        m_mayHaveChanged = true;
        return m_state;
    }
    void Kept() { m_mayHaveChanged = false; }

  private:
    EditorState m_state;
    std::string m_choice;
    bool m_mayHaveChanged = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const char* const kNames[] = {
        "in.hex",          "Yrk_Custom_v1.5.300_Tessit_16MHz_20150321_143005.hex",
        "키맵 백업.HEX",   "Yrk_Custom_v1.6.458_Wrell_8MHz_20250101_000000.hex",
        "\x1b[31mred.hex",
    };
    const fs::path& folder = Folder();
    Empty(folder);
    const std::string name = kNames[size % 5];
    const fs::path path = PathInFolder(folder, name);
    const Kind kind = size / 5 % 8 != 7 ? Kind::File : static_cast<Kind>(1 + size / 40 % 5);
    {
        const fs::path file = kind == Kind::LinkToFile ? folder / "target.hex" : path;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (kind != Kind::File) fs::remove(path);
    if (kind == Kind::Folder) fs::create_directory(path);
    if (kind == Kind::Fifo) fuzz::Require(mkfifo(path.c_str(), 0600) == 0, "a FIFO");
    if (kind == Kind::LinkToFile) fs::create_symlink("target.hex", path);
    if (kind == Kind::LinkToNothing) fs::create_symlink("nothing.hex", path);
    if (kind == Kind::LinkToDevice) fs::create_symlink("/dev/null", path);
    const bool readable = kind == Kind::File || kind == Kind::LinkToFile;

    std::vector<std::string> listed;
    fuzz::Require(ListHexFiles(folder, listed).ok(), "the folder lists");
    fuzz::Require(
        (std::find(listed.begin(), listed.end(), name) != listed.end()) == (kind != Kind::Folder),
        "every .hex file but a folder is listed");
    fuzz::Require(CheckFirmwareFileSize(path).ok() == readable, "only a file can be one");

    // A reader with a smaller limit (restore texts, exports) takes the file whole or not at all.
    const std::uintmax_t limit = size % 3 == 0 ? size / 2 : kLargestImageFile;
    std::string text;
    const FileResult r = ReadTextFile(path, limit, text);
    fuzz::Require(r.ok() == (readable && size <= limit), "only a file within the limit is read");
    if (r.ok()) fuzz::Require(text == fuzz::Text(data, size), "read as it is");

    // Whatever stands at the name, a save that must not replace it leaves it.
    fuzz::Require(!SaveImageFile(path, fuzz::Fresh("tessit").image(), false).ok() &&
                      (!readable || (ReadTextFile(path, kLargestImageFile, text).ok() &&
                                     text == fuzz::Text(data, size))),
                  "a save without overwriting refuses an existing name");

    // Open: the checked whole-file load.
    static RunState opening;
    EditorState& state = opening.From("tessit-custom");
    // What a refused command must leave is the fresh state itself (Unchanged does not look at
    // the program folder): no snapshot is taken, which would copy 2048 lines.
    const EditorState& before = fuzz::Fresh("tessit-custom");
    const OpenResult opened = OpenWholeFile(state, name);
    if (!opened.ok()) {
        fuzz::Require(Unchanged(state, before), "a refused Open changes nothing");
        opening.Kept();
        fuzz::Require(!opened.message.empty(), "a refusal says why");
    } else {
        fuzz::Require(readable, "only a file opens");
        FirmwareImage direct;
        fuzz::Require(LoadImageText(fuzz::Text(data, size), direct, name).ok(), "it loads");
        // A Yrk Custom image without a stamp gains one.
        if (state.firmwareType() != firmware::kYrkCustom)
            fuzz::Require(fuzz::SameImage(direct, state.image()), "Open takes the file as it is");
        fuzz::Require(state.currentFileName() == name, "the file becomes the current one");
        if (opened.value.keymap == KeymapReadStatus::Recognised)
            fuzz::Require(opened.value.plausibility.ok(), "only a plausible image is recognised");
    }

    // The question Open asks of an older Yrk Custom file, and its user-data path.
    if (readable) {
        const OpenDecision decision =
            DecideOpen(ReadFileId(path), ReadFileVersion(path), name, before.flags, before.version);
        UserData userData;
        if (decision.kind == OpenDecision::Kind::AskUserData && ReadUserData(path, userData).ok()) {
            const FirmwareChoice* choice = ChoiceByFirmwareId(decision.firmwareId);
            fuzz::Require(choice != nullptr, "the question names a layout");
            static RunState converting;
            EditorState& converted = converting.From(choice->key.c_str());
            const UserDataResult r = OpenUserDataInto(converted, userData);
            fuzz::RequireLayout(converted.image(), "converted user data keeps the layout");
            fuzz::Require(r.value.load.keymap == KeymapReadStatus::Recognised &&
                              converted.firmwareType() == firmware::kYrkCustom,
                          "converted user data reads as Yrk Custom");
        }
    }

    // Data Load into a Yrk Custom image, refused for an original firmware.
    static RunState loading[2];
    for (int n = 0; n < 2; ++n) {
        const char* into = n == 0 ? "hesk-custom" : "tessit";
        EditorState& target = loading[n].From(into);
        const EditorState& untouched = fuzz::Fresh(into);
        const UserDataResult r = DataLoad(target, name);
        if (!r.ok()) {
            fuzz::Require(Unchanged(target, untouched), "a refused Data Load changes nothing");
            loading[n].Kept();
        } else {
            fuzz::Require(readable, "only a file loads");
            fuzz::RequireLayout(target.image(), "user data keeps the layout");
        }
    }

    // Save under the name Save proposes, over a temporary file a killed writer left, and open
    // what was saved: the same image and key map.
    if (opened.ok() && state.firmwareType() != firmware::kNone) {
        const std::string saveName = ProposedFileName(state.firmwareType(), state.layoutId(),
                                                      state.flags, state.version, SaveMoment{});
        fuzz::Require(CheckFileName(saveName).ok(), "the proposed name is a plain name");
        const fs::path stale = folder / ("." + saveName + ".tmp-1-1");
        std::ofstream(stale) << "left by a writer that was killed";
        fuzz::Require(SaveFirmware(state, saveName).ok(), "an opened firmware saves");
        fuzz::Require(!fs::exists(stale), "the stale temporary file is cleared");
        static RunState reopening;
        EditorState& reopened = reopening.From("tessit-custom");
        fuzz::Require(OpenWholeFile(reopened, saveName).ok(), "a saved file opens");
        fuzz::Require(fuzz::SameImage(reopened.image(), state.image()) &&
                          reopened.keymap() == state.keymap() &&
                          reopened.firmwareType() == state.firmwareType(),
                      "a saved file opens as it was saved");
        // A file stamped by this version (Save keeps an older stamp) asks nothing of this
        // version, and a later version asks to take the user data of a Yrk Custom file.
        const fs::path saved = folder / saveName;
        const std::string id = ReadFileId(saved);
        const std::string version = ReadFileVersion(saved);
        if (PeekImageVersionText(state.image()) ==
            state.version.Text() + (state.flags.RgbBuild ? ".RGB" : ""))
            fuzz::Require(DecideOpen(id, version, saveName, state.flags, state.version).kind ==
                              OpenDecision::Kind::WholeFile,
                          "a file of this version opens whole");
        const ProgramVersion later{state.version.major, state.version.minor + 1, 0};
        const bool custom = state.firmwareType() == firmware::kYrkCustom;
        fuzz::Require((DecideOpen(id, version, saveName, state.flags, later).kind ==
                       OpenDecision::Kind::AskUserData) == (custom && state.flags.EnableYrkCustom),
                      "a later version asks for the user data of a Yrk Custom file");
    } else if (kind == Kind::Folder) {
        // Saving over a folder is refused, and the folder stays.
        static RunState refusing;
        EditorState& saving = refusing.From("tessit-custom");
        fuzz::Require(!SaveFirmware(saving, name).ok() && fs::is_directory(path),
                      "a folder is not saved over");
    }
    return 0;
}
