#include "forms/main/file_commands.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/files/normalize.h"
#include "core/files/user_data.h"
#include "core/image/version_stamp.h"
#include "forms/fake_dialogs.h"
#include "forms/main/main_window.h"
#include "support/document_flags.h"
#include "support/document_moments.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"
#include "support/null_main_views.h"
#include "support/scripted_chooser.h"
#include "support/temp_folder.h"
#include "support/tiny_disk.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::Fresh;
using testing::ImageText;
using testing::ScriptedChooser;
using testing::TempFolder;

// Counts redraws; otherwise the stand-in views.
class CountingViews final : public NullMainViews {
  public:
    CountingViews(const EditorState& state, int& redraws)
        : NullMainViews(state), m_redraws(redraws) {}
    void RefreshSourceView() override { ++m_redraws; }

  private:
    int& m_redraws;
};

// A file's image: the template with one key changed and a stamp of the given version (none
// for {0, 0, 0}).
FirmwareImage CustomFile(const char* key, ProgramVersion stamp, int firstKey = 0x2C) {
    FirmwareImage image = Fresh(key).image();
    image.WriteImageByte(0x6C00, firstKey);
    if (stamp.major != 0) StampVersion(image, FeatureFlags{}, true, stamp);
    return image;
}

const QString kBase = QStringLiteral("Yrk Keyloom - v1.6.458");
// The older-file question: its first and last line, with a line between that says why.
bool IsOlderQuestion(const QString& text) {
    return text.startsWith(QStringLiteral("이전 버전에서 작성된 펌웨어 파일입니다.\r\n(")) &&
           text.endsWith(QStringLiteral(")\r\n\r\n사용자 데이터만 불러오시겠습니까?"));
}

std::string AvrFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(KEYLOOM_SOURCE_ROOT) / "tests/data/avr" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FileCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_state.programFolder = m_folder.path();
        m_window = std::make_unique<MainWindow>(
            m_state, m_dialogs, [this](const MainWindowParts&, MainState& s, DialogService&) {
                return std::make_unique<CountingViews>(s, m_redraws);
            });
        m_window->statusTimer()->stop();
        m_commands =
            &AttachFileCommands(*m_window, std::make_unique<ScriptedChooser>(m_names, m_calls),
                                [] { return SaveMoment{2015, 3, 21, 14, 30, 5}; });
    }

    void Trigger(const char* name) {
        QAction* a = m_window->action(QString::fromUtf8(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    void Choose(std::initializer_list<const char*> names) {
        for (const char* n : names) m_names.push_back(QString::fromUtf8(n));
    }
    void Write(const std::string& name, const FirmwareImage& image) {
        m_folder.Write(name, ImageText(image));
    }
    void New(const char* key) {
        Trigger(ChoiceByKey(key)->newMenuControl.c_str());
        m_dialogs.shown.clear();
        m_redraws = 0;
    }
    QString FileBox() const { return m_window->findChild<QLineEdit*>("txtFileLocation")->text(); }
    QString Caption() const { return m_window->windowTitle(); }
    bool Asked(const QString& text) const {
        for (const auto& s : m_dialogs.shown)
            if (s.text == text) return true;
        return false;
    }
    const FakeDialogs::Shown* OlderQuestion() const {
        for (const auto& s : m_dialogs.shown)
            if (IsOlderQuestion(s.text)) return &s;
        return nullptr;
    }
    bool AskedOlder() const { return OlderQuestion() != nullptr; }

    TempFolder m_folder;
    MainState m_state;
    FakeDialogs m_dialogs;
    std::deque<QString> m_names;
    std::vector<ScriptedChooser::Call> m_calls;
    int m_redraws = 0;
    std::unique_ptr<MainWindow> m_window;
    FileCommands* m_commands = nullptr;
};

TEST_F(FileCommandsTest, OpenAsksOnlyForFilesOfOlderVersions) {
    const struct {
        const char* name;
        ProgramVersion stamp;
        bool asks;
    } cases[] = {
        {"1.6.458 loads whole", {1, 6, 458}, false},
        {"1.5.300 asks", {1, 5, 300}, true},
        {"1.7.100 is newer", {1, 7, 100}, false},
        // Unstamped, as File > New or keyloom-cli new made it: a name without a version says
        // nothing about its age.
        {"unstamped (0.0.0), name without a version", {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        Write("f.hex", CustomFile("hesk-custom", c.stamp));
        m_dialogs.shown.clear();
        if (c.asks) m_dialogs.Answer(DialogAnswer::No);  // No: the whole file after all
        Choose({"f.hex"});
        Trigger("mnuOpen");
        EXPECT_EQ(AskedOlder(), c.asks) << c.name;
        EXPECT_TRUE(m_dialogs.AllAnswered()) << c.name;
        EXPECT_EQ(m_calls.back().mode, ChooserMode::Open);
        EXPECT_EQ(m_state.layoutId(), layout::kHeskCustom) << c.name;
        EXPECT_EQ(m_state.keymap()[0][0], 0x2C) << c.name;
        EXPECT_EQ(m_state.currentFileName(), "f.hex") << c.name;
        EXPECT_EQ(FileBox(), "f.hex") << c.name;
        // An unstamped image is stamped by this version on the way in.
        const std::string version = c.stamp.major ? c.stamp.Text() : "1.6.458";
        EXPECT_EQ(Caption(), kBase + " @" + QString::fromStdString(version)) << c.name;
        EXPECT_EQ(m_redraws, 1) << c.name;
        m_redraws = 0;
    }
}

TEST_F(FileCommandsTest, UserDataOfAnOlderFileGoesIntoAFreshTemplate) {
    New("tessit-custom");
    FirmwareImage file = CustomFile("hesk-custom", {1, 5, 300});
    file.SetLine(5, testing::FilledRecord(5, 0x77));        // code: not user data
    file.SetLine(1790, testing::FilledRecord(1790, 0x77));  // RGB presets: not user data
    Write("old.hex", file);
    m_dialogs.Answer(DialogAnswer::Yes);
    Choose({"old.hex"});
    Trigger("mnuOpen");

    const FirmwareImage fresh = Fresh("hesk-custom").image();
    EXPECT_EQ(m_state.layoutId(), layout::kHeskCustom);
    EXPECT_EQ(m_state.keymap()[0][0], 0x2C);
    EXPECT_EQ(m_state.image().Line(5), fresh.Line(5));
    EXPECT_EQ(m_state.image().Line(1790), fresh.Line(1790));
    EXPECT_EQ(PeekImageVersionText(m_state.image()), "1.6.458");  // stamped anew
    EXPECT_TRUE(m_state.keymapDirty() && m_state.macroDirty() && m_state.rgbDirty());
    EXPECT_EQ(Caption(), kBase + " @1.6.458");
    EXPECT_EQ(m_state.currentFileName(), "");  // not opened whole
    EXPECT_EQ(FileBox(), "");
}

TEST_F(FileCommandsTest, OlderNameWithoutIdRecordAsksWrellDoesNot) {
    // A file of a version before the ID record: its line at 0x57F0 was never written (a file
    // without the line is not laid out as an image and is refused).
    FirmwareImage image = CustomFile("hesk-custom", {1, 5, 300});
    image.SetLine(1407, testing::FilledRecord(1407, 0xFF));
    const std::string text = ImageText(image);
    const char* hesk = "Yrk_Custom_v1.5.300_Hesk_20140101_101010.hex";
    const char* wrell = "Yrk_Custom_v1.5.300_Wrell_20140101_101010.hex";
    m_folder.Write(hesk, text);
    m_folder.Write(wrell, text);

    New("tessit-custom");
    m_dialogs.Answer(DialogAnswer::Yes);  // user data only?
    Choose({hesk});
    Trigger("mnuOpen");
    EXPECT_TRUE(AskedOlder());
    EXPECT_EQ(m_state.layoutId(),
              layout::kHeskCustom);  // a fresh Hesk Custom image with the file's key map
    EXPECT_EQ(m_state.image().ReadImageBytes(0x57F0, 2), "0202");
    EXPECT_EQ(m_state.keymap()[0][0], 0x2C);
    EXPECT_EQ(Caption(), kBase + " @1.6.458");  // the new version is shown here too

    // Without an ID and a layout in its name the file is no firmware the editor can recognise:
    // it used to load whole as Tessit v1.9a; it resembles one only by its line 0.
    m_dialogs.shown.clear();
    m_dialogs.Answer(DialogAnswer::Yes);  // discard changes? (the converted data is unsaved)
    const FirmwareImage before = m_state.image();
    Choose({wrell});
    Trigger("mnuOpen");
    EXPECT_FALSE(AskedOlder());
    EXPECT_TRUE(m_dialogs.AllAnswered());
    EXPECT_TRUE(m_dialogs.Last().text.contains(QStringLiteral("Tessit v1.9a 펌웨어와 비슷하지만")))
        << m_dialogs.Last().text.toStdString();
    EXPECT_EQ(m_state.image(), before);
    EXPECT_EQ(m_state.currentFileName(), "");
}

TEST_F(FileCommandsTest, DecliningNewsOwnQuestionEndsTheUserDataPath) {
    New("tessit-custom");
    SetMacroDirty(m_state, true);
    const FirmwareImage before = m_state.image();
    Write("old.hex", CustomFile("hesk-custom", {1, 5, 300}));
    m_dialogs.Answer(DialogAnswer::Yes);  // discard changes?  (Open)
    m_dialogs.Answer(DialogAnswer::Yes);  // user data only?
    m_dialogs.Answer(DialogAnswer::No);   // discard changes?  (New, macros still pending)
    Choose({"old.hex"});
    Trigger("mnuOpen");
    EXPECT_TRUE(m_dialogs.AllAnswered());
    EXPECT_EQ(m_state.image(), before);
    EXPECT_EQ(m_state.layoutId(), layout::kTessitCustom);
    EXPECT_TRUE(m_state.macroDirty());
    EXPECT_EQ(Caption(), kBase);
}

TEST_F(FileCommandsTest, ProgramCodeAt57F0LoadsWholeAndSavesAllItsLines) {
    const FirmwareImage orvane = Fresh("orvane").image();
    Write("orvane.hex", orvane);
    Choose({"orvane.hex"});
    Trigger("mnuOpen");
    EXPECT_TRUE(m_dialogs.shown.empty());  // no question
    EXPECT_EQ(m_state.firmwareType(), firmware::kOrvane);
    EXPECT_EQ(Caption(), kBase + "@Original Firmware");

    testing::SetKey(m_state, 0, 0, 0x04);
    SetKeymapDirty(m_state, true);
    Choose({"Orvane_v0.9_20150321_143005.hex"});
    Trigger("mnuSave");
    ASSERT_EQ(m_calls.back().mode, ChooserMode::Save);
    EXPECT_EQ(m_calls.back().proposed, "Orvane_v0.9_20150321_143005.hex");
    FirmwareImage expected = orvane;
    expected.WriteImageByte(0x1B9C, 0x04);
    EXPECT_EQ(m_folder.Read("Orvane_v0.9_20150321_143005.hex"), ImageText(expected));
    EXPECT_EQ(expected.LineCount(), 1650);
    EXPECT_FALSE(m_state.keymapDirty());
    EXPECT_EQ(m_state.currentFileName(), "Orvane_v0.9_20150321_143005.hex");
    EXPECT_EQ(m_dialogs.Last().text,
              QStringLiteral("저장되었습니다.\r\n\r\n") +
                  QString::fromStdString((m_folder / "Orvane_v0.9_20150321_143005.hex").string()));
    EXPECT_EQ(m_dialogs.Last().title, "Save");
}

TEST_F(FileCommandsTest, BadFilesOnOpenChangeNothing) {
    New("wrell-custom");
    m_window->SetFileLocation(QStringLiteral("before.hex"));
    std::string tooMany;
    for (int i = 0; i < 2049; ++i) tooMany += std::string(kEndOfFileLine) + "\r\n";
    m_folder.Write("empty.hex", "");
    m_folder.Write("long.hex", tooMany);
    m_folder.Write("text.hex", ":10000000 this is no record\r\n");
    const EditorState before = m_state;
    for (const char* name :
         {"missing.hex", "empty.hex", "long.hex", "text.hex", "../text.hex", "sub/x.hex"}) {
        m_dialogs.shown.clear();
        Choose({name});
        Trigger("mnuOpen");
        ASSERT_EQ(m_dialogs.shown.size(), 1u) << name;
        EXPECT_EQ(m_dialogs.Last().title, "File Open") << name;
        EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Exclamation) << name;
        EXPECT_EQ(m_state.image(), before.image()) << name;
        EXPECT_EQ(m_state.firmwareType(), before.firmwareType()) << name;
        EXPECT_EQ(m_state.keymap(), before.keymap()) << name;
        EXPECT_EQ(m_state.currentFileName(), before.currentFileName()) << name;
        EXPECT_EQ(FileBox(), "before.hex") << name;
        EXPECT_EQ(Caption(), kBase) << name;
    }
    EXPECT_EQ(m_redraws, 0);
}

TEST_F(FileCommandsTest, OpenNamedOpensWithoutTheChooserThroughOpensChecks) {
    // A file named on the command line: no chooser, the same questions and messages.
    Write("f.hex", CustomFile("hesk-custom", {1, 5, 300}));
    m_dialogs.Answer(DialogAnswer::No);  // user data only? No: the whole file
    m_commands->OpenNamed(QStringLiteral("f.hex"));
    EXPECT_TRUE(AskedOlder());
    EXPECT_TRUE(m_dialogs.AllAnswered());
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_state.layoutId(), layout::kHeskCustom);
    EXPECT_EQ(m_state.currentFileName(), "f.hex");
    EXPECT_EQ(FileBox(), "f.hex");
    EXPECT_EQ(Caption(), kBase + " @1.5.300");

    SetKeymapDirty(m_state, true);
    const EditorState before = m_state;
    for (const char* name : {"missing.hex", "../f.hex"}) {
        m_dialogs.shown.clear();
        m_dialogs.Answer(DialogAnswer::Yes);  // discard changes?
        m_commands->OpenNamed(QString::fromUtf8(name));
        ASSERT_EQ(m_dialogs.shown.size(), 2u) << name;
        EXPECT_EQ(m_dialogs.Last().title, "File Open") << name;
        EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Exclamation) << name;
        EXPECT_EQ(m_state.image(), before.image()) << name;
        EXPECT_TRUE(m_state.keymapDirty()) << name;  // the edits still count as unsaved
    }
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(FileCommandsTest, UnsavedEditsStayMarkedWhenOpenOrDataLoadEndsWithoutLoading) {
    // Saying Yes to "변경된 내용이 있습니다!" and then cancelling the chooser, or choosing a
    // file that is refused, must not make the edits count as saved.
    New("tessit-custom");
    m_folder.Write("text.hex", "no record\r\n");
    FirmwareImage old = CustomFile("hesk-custom", {1, 5, 300});
    Write("old.hex", old);
    old.SetLine(1750, old.Line(1750).substr(0, 20));  // a cut-off key map line
    Write("cut.hex", old);
    const struct {
        const char* name;
        const char* command;
        const char* file;
        std::vector<DialogAnswer> answers;
    } cases[] = {
        {"Open, chooser cancelled", "mnuOpen", "", {DialogAnswer::Yes}},
        {"Open, bad file", "mnuOpen", "text.hex", {DialogAnswer::Yes}},
        {"Open, user data, New declined",
         "mnuOpen",
         "old.hex",
         {DialogAnswer::Yes, DialogAnswer::Yes, DialogAnswer::No}},
        {"Data Load, chooser cancelled", "mnuLoadKeymap", "", {DialogAnswer::Yes}},
        {"Data Load, bad file", "mnuLoadKeymap", "cut.hex", {DialogAnswer::Yes}},
    };
    for (const auto& c : cases) {
        SetDirty(m_state, true, true, m_state.rgbDirty());  // New asks again for the macros
        m_dialogs.shown.clear();
        for (DialogAnswer a : c.answers) m_dialogs.Answer(a);
        Choose({c.file});
        Trigger(c.command);
        EXPECT_TRUE(m_dialogs.AllAnswered()) << c.name;
        EXPECT_TRUE(m_state.keymapDirty()) << c.name;
        EXPECT_EQ(m_state.layoutId(), layout::kTessitCustom) << c.name;
    }
}

TEST_F(FileCommandsTest, SaveAsksBeforeReplacingAndReturnsToTheChooser) {
    m_dialogs.shown.clear();
    Trigger("mnuSave");  // nothing loaded yet
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.Last().text, "저장할 내용이 없습니다.");
    EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Information);
    EXPECT_TRUE(m_calls.empty());

    New("tessit-custom");
    SetKeymapDirty(m_state, true);
    m_folder.Write("keep.hex", "old\r\n");
    const QString proposed = "Yrk_Custom_v1.6.458_Tessit_16MHz_20150321_143005.hex";
    // A name outside the folder is refused and the chooser comes back; declining to replace
    // brings it back too; cancelling it then saves nothing.
    Choose({"../keep.hex", "keep.hex", ""});
    m_dialogs.Answer(DialogAnswer::No);
    Trigger("mnuSave");
    ASSERT_EQ(m_calls.size(), 3u);
    for (const auto& call : m_calls) EXPECT_EQ(call.proposed, proposed);
    const auto& overwrite = m_dialogs.Last();
    EXPECT_EQ(overwrite.text, "keep.hex(이)가 이미 있습니다.\r\n바꾸시겠습니까?");
    EXPECT_EQ(overwrite.title, "파일 저장");
    EXPECT_EQ(overwrite.icon, DialogIcon::Exclamation);
    EXPECT_EQ(overwrite.defaultButton, DialogAnswer::No);
    EXPECT_EQ(m_folder.Read("keep.hex"), "old\r\n");
    EXPECT_TRUE(m_state.keymapDirty());

    Choose({"keep.hex"});
    m_dialogs.Answer(DialogAnswer::Yes);
    Trigger("mnuSave");
    EXPECT_EQ(m_folder.Read("keep.hex"), ImageText(m_state.image()));
    EXPECT_EQ(PeekImageVersionText(m_state.image()), "1.6.458");
    EXPECT_FALSE(m_state.keymapDirty());
}

// A name typed without ".hex" is saved with it, so that Open lists the file again; the question
// before replacing a file names the completed name. ".hex" in any case counts, and the dots of
// a version number are no extension.
TEST_F(FileCommandsTest, SaveAddsHexToANameWithoutIt) {
    New("tessit-custom");
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"final", "final.hex"},
        {"draft.HEX", "draft.HEX"},  // another name: Windows takes final.HEX for final.hex
        {"Yrk_Custom_v1.6.458_Tessit", "Yrk_Custom_v1.6.458_Tessit.hex"},
        {"notes.txt", "notes.txt.hex"},
    };
    for (const auto& c : cases) {
        m_dialogs.shown.clear();
        Choose({c.typed});
        Trigger("mnuSave");
        EXPECT_EQ(m_folder.Read(c.saved), ImageText(m_state.image())) << c.typed;
        if (std::string(c.typed) != c.saved) {
            EXPECT_FALSE(std::filesystem::exists(m_folder / c.typed)) << c.typed;
        }
        EXPECT_EQ(m_state.currentFileName(), c.saved) << c.typed;
    }
    m_folder.Write("keep.hex", "old\r\n");
    Choose({"keep", ""});
    m_dialogs.Answer(DialogAnswer::No);
    Trigger("mnuSave");
    EXPECT_EQ(m_dialogs.Last().text, "keep.hex(이)가 이미 있습니다.\r\n바꾸시겠습니까?");
    EXPECT_EQ(m_folder.Read("keep.hex"), "old\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "keep"));
}

// The "File : " box names the file the image came from or was last saved to: New empties it.
TEST_F(FileCommandsTest, FileBoxFollowsOpenSaveAndNew) {
    Write("f.hex", CustomFile("hesk-custom", {1, 6, 458}));
    Choose({"f.hex"});
    Trigger("mnuOpen");
    EXPECT_EQ(FileBox(), "f.hex");
    New("wrell-custom");
    EXPECT_EQ(FileBox(), "");
    Choose({"saved"});
    Trigger("mnuSave");
    EXPECT_EQ(FileBox(), "saved.hex");
    Choose({""});  // a cancelled save changes nothing
    Trigger("mnuSave");
    EXPECT_EQ(FileBox(), "saved.hex");
    New("orvane");
    EXPECT_EQ(FileBox(), "");
}

TEST_F(FileCommandsTest, FailedSaveKeepsFlagsImageAndOldFile) {
    New("hesk-custom");
    testing::SetKey(m_state, 3, 0, 0x05);
    SetDirty(m_state, true, m_state.macroDirty(), true);
    const FirmwareImage before = m_state.image();
    std::filesystem::create_directory(m_folder / "taken.hex");  // cannot be replaced by a file
    Choose({"taken.hex"});
    m_dialogs.Answer(DialogAnswer::Yes);
    Trigger("mnuSave");
    EXPECT_EQ(m_dialogs.Last().title, "Save");
    EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Exclamation);
    EXPECT_TRUE(m_dialogs.Last().text.contains("taken.hex"));
    EXPECT_EQ(m_state.image(), before);
    EXPECT_TRUE(m_state.keymapDirty() && m_state.rgbDirty());
    EXPECT_EQ(m_state.currentFileName(), "");
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "taken.hex"));
}

TEST_F(FileCommandsTest, DataLoadKeepsTheRgbPresetsAndStamps) {
    New("wrell-custom");  // Wrell always carries RGB presets
    const FirmwareImage before = m_state.image();
    SetMacroDirty(m_state, true);
    Write("other.hex", CustomFile("hesk-custom", {1, 5, 300}, 0x1E));
    m_dialogs.Answer(DialogAnswer::Yes);  // discard changes?
    Choose({"other.hex"});
    Trigger("mnuLoadKeymap");
    EXPECT_EQ(m_state.layoutId(), layout::kHeskCustom);
    EXPECT_EQ(m_state.keymap()[0][0], 0x1E);
    for (int line = 1783; line <= 1792; ++line)
        EXPECT_EQ(m_state.image().Line(line), before.Line(line)) << line;
    for (int line = 0; line < 1407; ++line)
        ASSERT_EQ(m_state.image().Line(line), before.Line(line)) << line;
    EXPECT_EQ(PeekImageVersionText(m_state.image()), "1.6.458");
    EXPECT_EQ(Caption(), kBase + " @1.6.458");
    EXPECT_EQ(FileBox(), "other.hex");
    EXPECT_TRUE(m_state.macroDirty());  // Data Load leaves the flags as the question left them
    EXPECT_FALSE(m_state.keymapDirty());
    EXPECT_EQ(m_redraws, 1);
}

TEST_F(FileCommandsTest, DataLoadRefusesBadUserDataLinesBeforeAnyChange) {
    New("tessit-custom");
    FirmwareImage file = CustomFile("hesk-custom", {1, 6, 458});
    file.SetLine(1750, file.Line(1750).substr(0, 20));  // a cut-off key map line
    Write("cut.hex", file);
    const FirmwareImage before = m_state.image();
    Choose({"cut.hex"});
    Trigger("mnuLoadKeymap");
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.contains("line 1751"));
    EXPECT_EQ(m_state.image(), before);
    EXPECT_EQ(m_state.layoutId(), layout::kTessitCustom);
    EXPECT_EQ(FileBox(), "");
    EXPECT_EQ(Caption(), kBase);
}

TEST_F(FileCommandsTest, DataLoadIntoAnOriginalFirmwareIsRefusedBeforeAnyQuestion) {
    New("orvane");
    SetKeymapDirty(m_state, true);
    const FirmwareImage before = m_state.image();
    Write("other.hex", CustomFile("hesk-custom", {1, 6, 458}));
    Trigger("mnuLoadKeymap");  // no chooser and no question are scripted: none may come
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.Last().title, "Data Load");
    EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Exclamation);
    EXPECT_EQ(m_state.image(), before);
    EXPECT_EQ(m_state.firmwareType(), firmware::kOrvane);
    EXPECT_TRUE(m_state.keymapDirty());
}

// A refused key map byte used to show the bare "error apply data".
TEST_F(FileCommandsTest, SaveOfAnImageWithoutItsKeyMapLinesSaysWhyInKorean) {
    New("tessit-custom");
    SetKeymapDirty(m_state, true);
    // The last line of the key map region.
    testing::EditImage(m_state, [](FirmwareImage& image) { image.SetLine(1781, ""); });
    const FirmwareImage before = m_state.image();
    Choose({"out.hex"});
    Trigger("mnuSave");
    const auto& shown = m_dialogs.Last();
    EXPECT_TRUE(
        shown.text.startsWith(QStringLiteral("키맵을 펌웨어 이미지에 쓰지 못해 저장하지 "
                                             "않았습니다.")))
        << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains("0x6F50")) << shown.text.toStdString();
    EXPECT_EQ(shown.title, "Save");
    EXPECT_EQ(shown.icon, DialogIcon::Exclamation);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "out.hex"));
    EXPECT_EQ(m_state.image(), before);
    EXPECT_TRUE(m_state.keymapDirty());
}

// A two-line HEX file opened silently as Nubra v1.12 with an empty key map.
TEST_F(FileCommandsTest, FilesNotLaidOutAsAFirmwareAreRefusedByOpenAndDataLoad) {
    New("hesk-custom");
    m_window->SetFileLocation(QStringLiteral("before.hex"));
    m_folder.Write("short.hex", ":0400000001020304F2\r\n:00000001FF\r\n");
    FirmwareImage stamped = m_state.image();  // this version's stamp: Open asks no question
    StampVersion(stamped, FeatureFlags{}, true);
    m_folder.Write("linear.hex", ":020000040000FA\r\n" + ImageText(stamped));
    const EditorState before = m_state;
    for (const char* command : {"mnuOpen", "mnuLoadKeymap"}) {
        for (const char* name : {"short.hex", "linear.hex"}) {
            m_dialogs.shown.clear();
            Choose({name});
            Trigger(command);
            const auto& shown = m_dialogs.Last();
            EXPECT_TRUE(shown.text.startsWith(QStringLiteral("형식이 맞지 않습니다.")))
                << command << " " << name << ": " << shown.text.toStdString();
            EXPECT_TRUE(shown.text.contains("line ")) << shown.text.toStdString();
            EXPECT_EQ(m_state.image(), before.image()) << command << " " << name;
            EXPECT_EQ(m_state.firmwareType(), before.firmwareType());
            EXPECT_EQ(m_state.layoutId(), before.layoutId());
            EXPECT_EQ(m_state.keymap(), before.keymap());
            EXPECT_EQ(FileBox(), "before.hex");
        }
    }
}

// Before Save replaces a file, the old one is kept in backups/ under the save's moment; a new
// file has nothing to keep.
TEST_F(FileCommandsTest, SaveKeepsTheFileItReplacesInBackups) {
    New("tessit-custom");
    m_folder.Write("keep.hex", "old\r\n");
    Choose({"keep.hex", "fresh.hex"});
    m_dialogs.Answer(DialogAnswer::Yes);
    Trigger("mnuSave");
    Trigger("mnuSave");
    EXPECT_EQ(m_folder.Read("keep.hex"), ImageText(m_state.image()));
    EXPECT_EQ(m_folder.Read("backups/keep.20150321-143005.hex"), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder / "backups"), {}), 1);
}

// A disk too full for the copy of the old file stops the save: the old file, the image and the
// unsaved marks stay, and the message says why.
TEST_F(FileCommandsTest, ADiskTooFullForTheBackupStopsTheSave) {
    std::filesystem::create_directory(m_folder / "backups");
    const testing::TinyDisk disk(m_folder / "backups");
    if (!disk.full()) GTEST_SKIP() << "a full disk needs a small tmpfs (root)";
    New("tessit-custom");
    testing::SetKey(m_state, 3, 0, 0x05);
    SetKeymapDirty(m_state, true);
    const FirmwareImage before = m_state.image();
    m_folder.Write("keep.hex", "old\r\n");
    Choose({"keep.hex"});
    m_dialogs.Answer(DialogAnswer::Yes);
    Trigger("mnuSave");
    const auto& shown = m_dialogs.Last();
    EXPECT_EQ(shown.title, "Save");
    EXPECT_EQ(shown.icon, DialogIcon::Exclamation);
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("바꾸기 전의 파일을 backups 폴더에")))
        << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains("No space left on device")) << shown.text.toStdString();
    EXPECT_EQ(m_folder.Read("keep.hex"), "old\r\n");
    EXPECT_EQ(m_state.image(), before);
    EXPECT_TRUE(m_state.keymapDirty());
    EXPECT_EQ(m_state.currentFileName(), "");
}

// An AVR program that the probes take for a firmware is refused by Open and Data Load with what
// it resembled and why it is not that firmware; nothing changes.
TEST_F(FileCommandsTest, AnAvrProgramIsRefusedSayingWhatItResembled) {
    New("hesk-custom");
    m_window->SetFileLocation(QStringLiteral("before.hex"));
    FirmwareImage program;
    NormalizeReport report;
    ASSERT_TRUE(NormalizeHexText(AvrFixture("padded.hex"), "padded.hex", program, report).ok());
    Write("program.hex", program);
    // A Yrk Custom file whose key map region holds program code.
    FirmwareImage code = CustomFile("gorsk-custom", {1, 6, 458});
    for (int a = 0x6C00; a < 0x6F60; ++a) code.WriteImageByte(a, 0x68 + a % 16);
    Write("code.hex", code);
    const EditorState before = m_state;
    const struct {
        const char* command;
        const char* file;
        const char* title;
        const char* says;
    } cases[] = {
        {"mnuOpen", "program.hex", "File Open",
         "Tessit v1.9a 펌웨어와 비슷하지만 그 펌웨어가 아닙니다."},
        {"mnuOpen", "program.hex", "File Open", "F00F"},
        {"mnuOpen", "code.hex", "File Open",
         "키맵 영역 864바이트 중 864바이트가 Yrk Custom의 키 코드가 아닙니다."},
        {"mnuLoadKeymap", "code.hex", "Data Load", "Yrk Custom 펌웨어와 비슷하지만"},
    };
    for (const auto& c : cases) {
        m_dialogs.shown.clear();
        Choose({c.file});
        Trigger(c.command);
        ASSERT_EQ(m_dialogs.shown.size(), 1u) << c.command << " " << c.file;
        const auto& shown = m_dialogs.Last();
        EXPECT_TRUE(
            shown.text.startsWith(QStringLiteral("이 프로그램이 편집하는 펌웨어 파일이 아닙니다.")))
            << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.says))) << shown.text.toStdString();
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.icon, DialogIcon::Exclamation);
        EXPECT_EQ(m_state.image(), before.image()) << c.command << " " << c.file;
        EXPECT_EQ(m_state.firmwareType(), before.firmwareType());
        EXPECT_EQ(m_state.keymap(), before.keymap());
        EXPECT_EQ(FileBox(), "before.hex");
    }
}

// The question says what the program went by: the file's stamp, or the name of a file that
// carries no stamp.
TEST_F(FileCommandsTest, TheOlderFileQuestionSaysWhy) {
    const char* oldName = "Yrk_Custom_v1.5.300_Hesk_20140101_101010.hex";
    Write("stamped.hex", CustomFile("hesk-custom", {1, 5, 300}));
    Write(oldName, CustomFile("hesk-custom", {0, 0, 0}));
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"stamped.hex", "파일에 기록된 버전: 1.5.300, 이 프로그램: 1.6.458"},
        {oldName, "파일에 버전 기록이 없고, 파일 이름의 버전: v1.5.300, 이 프로그램: 1.6.458"},
    };
    for (const auto& c : cases) {
        m_dialogs.shown.clear();
        m_dialogs.Answer(DialogAnswer::No);
        Choose({c.file});
        Trigger("mnuOpen");
        const auto* question = OlderQuestion();
        ASSERT_NE(question, nullptr) << c.file;
        EXPECT_TRUE(question->text.contains(QString::fromUtf8(c.says)))
            << question->text.toStdString();
        EXPECT_EQ(m_state.currentFileName(), c.file);
        SetDirty(m_state, false, false, false);
    }
}

// The file is checked before the question about its user data: a file whose user data cannot
// be taken is refused without asking.
TEST_F(FileCommandsTest, OpenChecksTheFileBeforeAskingAboutItsUserData) {
    New("tessit-custom");
    FirmwareImage file = CustomFile("hesk-custom", {1, 5, 300});
    file.SetLine(1750, file.Line(1750).substr(0, 20));  // a cut-off key map line
    Write("cut.hex", file);
    const FirmwareImage before = m_state.image();
    Choose({"cut.hex"});
    Trigger("mnuOpen");  // no answer is scripted: a question would fail the test
    EXPECT_FALSE(AskedOlder());
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.contains("line 1751")) << m_dialogs.Last().text.toStdString();
    EXPECT_EQ(m_state.image(), before);
}

// A dangling symbolic link is a name that exists: Save asks before replacing it, as it does
// for a file (and as keyloom-cli refuses it without --force).
TEST_F(FileCommandsTest, SaveAsksBeforeReplacingADanglingLink) {
    New("tessit-custom");
    std::filesystem::create_symlink(m_folder / "nowhere.hex", m_folder / "link.hex");
    Choose({"link.hex", ""});
    m_dialogs.Answer(DialogAnswer::No);
    Trigger("mnuSave");
    EXPECT_TRUE(Asked("link.hex(이)가 이미 있습니다.\r\n바꾸시겠습니까?"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder / "link.hex"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "nowhere.hex"));
}

// Data Load of a file whose ID names no layout (0203) used to copy it in and leave firmware
// type 0; it is refused before any change.
TEST_F(FileCommandsTest, DataLoadOfAnUnknownLayoutIdIsRefusedBeforeAnyChange) {
    New("tessit-custom");
    FirmwareImage file = CustomFile("hesk-custom", {1, 6, 458});
    file.WriteImageByte(0x57F1, 0x03);
    Write("0203.hex", file);
    const FirmwareImage before = m_state.image();
    Choose({"0203.hex"});
    Trigger("mnuLoadKeymap");
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.contains("0203")) << m_dialogs.Last().text.toStdString();
    EXPECT_EQ(m_state.image(), before);
    EXPECT_EQ(m_state.firmwareType(), firmware::kYrkCustom);
    EXPECT_EQ(m_state.layoutId(), layout::kTessitCustom);
}

}  // namespace
}  // namespace keyloom
