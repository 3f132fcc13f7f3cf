#include "forms/macro/macro_editor_window.h"

#include <QListWidget>
#include <QPushButton>

#include "core/capture/capture_state.h"
#include "core/catalogue/catalogue.h"
#include "core/editor_state.h"
#include "core/image/image_bytes.h"
#include "core/macros/macro_records.h"
#include "forms/common/form_look.h"
#include "forms/macroeditor/macro_editor_messages.h"
#include "forms/shared/document_editor.h"
#include "platform/dialog_service.h"

namespace keyloom {

namespace {

constexpr int kWidthTwips = 10800;
constexpr std::uint32_t kInsertBack = 0x80FF80;

QStringList IndexEntries() {
    QStringList entries;
    for (int i = 1; i <= kMacroSlotCount; ++i) entries << QStringLiteral("Macro %1").arg(i);
    return entries;
}

MacroEditorSetup Setup() {
    MacroEditorSetup s;
    s.objectName = QStringLiteral("frmMacro");
    s.caption = MacroEditorWindow::tr(" Macro Editor");
    s.widthTwips = kWidthTwips;
    s.indexEntries = IndexEntries();
    s.capacity = kMacroPairCount;
    s.captureTarget = kCaptureTargetMacro;
    s.names = KeyTableVariant::Capture;
    s.vk = VkTableVariant::Capture;
    return s;
}

// Places in twips: the action panel's controls, then the right column.
const std::vector<ControlPlace> kPanelPlaces = {
    {"cmdItemUp", {120, 120, 900, 435}},        {"cmdItemDown", {120, 615, 900, 435}},
    {"cmdItemDelete", {120, 1110, 900, 435}},   {"lstMacro", {1140, 120, 2550, 2415}},
    {"cmdClearMacro", {3810, 120, 2040, 375}},  {"lblKeyDown_1", {3810, 600, 990, 300}},
    {"lblKeyDown_2", {3810, 945, 990, 300}},    {"lblKeyDown_4", {3810, 1290, 990, 300}},
    {"lblKeyDown_8", {3810, 1635, 990, 300}},   {"lblKeyDown_16", {4860, 600, 990, 300}},
    {"lblKeyDown_32", {4860, 945, 990, 300}},   {"lblKeyDown_64", {4860, 1290, 990, 300}},
    {"lblKeyDown_128", {4860, 1635, 990, 300}}, {"cmdInsertMacro", {3810, 2040, 2040, 495}},
    {"cmdRecStart", {5970, 120, 1485, 1155}},   {"cmdRecEnd", {5970, 1380, 1485, 1155}},
};
const std::vector<ControlPlace> kColumnPlaces = {
    // The lists start a little further left than the original's, so that "Action Macro" shows
    // whole.
    {"lblNameMacroType", {7815, 3165, 1140, 255}},  {"cboMacroType", {8955, 3120, 1725, 315}},
    {"lblNameMacroIndex", {7815, 3570, 1140, 255}}, {"cboMacroIndex", {8955, 3525, 1725, 315}},
    {"cmdLoad", {7815, 4065, 2865, 495}},           {"cmdApply", {7815, 4680, 2865, 495}},
    {"cmdEndMacro", {7815, 5295, 2865, 495}},
};

}  // namespace

MacroEditorWindow::MacroEditorWindow(DocumentEditor& document, DialogService& dialogs,
                                     StatusControl& status, KeyCaptureContext& capture,
                                     QWidget* parent)
    : MacroEditorBase(document, dialogs, status, capture, Setup(), parent),
      m_ownNames(FirmwareKeyNames(document.state().firmwareType(), document.state().layoutId(),
                                  document.state().flags)) {
    QPushButton* insert =
        AddButton(m_picActionMacro, "cmdInsertMacro", MacroEditorWindow::tr("Insert"));
    QPalette p = insert->palette();
    p.setColor(QPalette::Button, ColourOfBgr(kInsertBack));
    insert->setPalette(p);
    connect(insert, &QPushButton::clicked, this, &MacroEditorWindow::OnInsertMacro);
    Place(kPanelPlaces);
    Place(kColumnPlaces);
    FinishLoad();
}

QString MacroEditorWindow::getFnKeyString(int modifier) const {
    return QString::fromStdString(ModifierText(modifier));
}

int MacroEditorWindow::UsedSize() const {
    return macroKind() == MacroKind::Text ? TextLength() : MacroItemCount();
}

bool MacroEditorWindow::LoadSlot(int slot) {
    const MacroReadResult read = ReadMacro(state().image(), state().firmwareType(), slot, names());
    if (read.status != MacroStatus::Done) {
        dialogs().Inform(macromsg::Unsupported(), macromsg::ApplyDoneTitle(),
                         DialogIcon::Exclamation);
        return false;
    }
    QString message = macromsg::Loaded(slot);
    if (!read.value.unnamedPairs.empty()) {
        QStringList strokes;
        for (int k : read.value.unnamedPairs) strokes << QString::number(k + 1);
        message += tr("\r\n\r\n이름이 없는 키가 있어 목록에 빠진 입력이 있습니다: %1번째")
                       .arg(strokes.join(QStringLiteral(", ")));
    }
    dialogs().Inform(message, macromsg::LoadTitle(), DialogIcon::Information);
    ShowMacro(read.value.macro);
    return true;
}

// A macro of the image's macro records; the static macro store is not this window's.
bool MacroEditorWindow::ApplyCurrent(FirmwareImage& image, StaticMacroStore& /*store*/) {
    const int size = UsedSize();
    if (size >= kMacroPairCount + 1) {
        dialogs().Inform(macromsg::TooLarge(), macromsg::ApplyTitle(), DialogIcon::Exclamation);
        return false;
    }
    std::vector<std::string> itemTexts;
    const QStringList shown = items();
    for (const QString& item : shown) itemTexts.push_back(item.toStdString());
    const MacroWriteResult result =
        macroKind() == MacroKind::Text
            ? WriteTextMacro(image, state().firmwareType(), currentMacro(),
                             MacroText().toStdString(), m_ownNames)
            : WriteActionMacro(image, state().firmwareType(), currentMacro(), itemTexts, names(),
                               &m_ownNames);
    switch (result.status) {
        case MacroStatus::Done:
            return true;
        case MacroStatus::UnsupportedFirmware:
        case MacroStatus::BadSlot:
            dialogs().Inform(macromsg::Unsupported(), macromsg::ApplyDoneTitle(),
                             DialogIcon::Exclamation);
            return false;
        case MacroStatus::TooLong:
            dialogs().Inform(macromsg::TooLarge(), macromsg::ApplyTitle(), DialogIcon::Exclamation);
            return false;
        case MacroStatus::UnmappedCharacters:
            macromsg::Refuse(dialogs(), macromsg::UnmappedHeadline(),
                             macromsg::QuotedCharacters(result.value.unmapped));
            return false;
        case MacroStatus::UnknownNames:
            macromsg::Refuse(dialogs(), macromsg::UnknownNamesHeadline(),
                             macromsg::NumberedItems(result.value.unknownItems, shown));
            return false;
        case MacroStatus::ImageIncomplete:
            macromsg::Refuse(dialogs(),
                             MacroEditorWindow::tr("매크로를 쓸 자리가 없는 이미지입니다."),
                             MacroEditorWindow::tr("이미지에 Macro %1 의 줄이 없습니다.")
                                 .arg(currentMacro() + 1));
            return false;
    }
    return false;
}

void MacroEditorWindow::OnIndicatorClicked(int bit) {
    SetIndicator(bit, !IndicatorOn(bit));
}

void MacroEditorWindow::OnInsertMacro() {
    QString text = getFnKeyString(getFnKeyCode());
    if (text.trimmed().isEmpty()) text = QStringLiteral(" ");
    InsertAndSelect(SelectedMacroItem() + 1, text);
    RefreshStatus();
}

void MacroEditorWindow::OnItemDelete() {
    const int i = SelectedMacroItem();
    if (MacroItemCount() == 0 || i < 0) return;
    RemoveItem(i);
    if (MacroItemCount() > 0)
        SelectMacroItem(MacroItemCount() - 1);
    else
        m_lstMacro->setCurrentRow(-1);
    RefreshStatus();
}

bool HasMacroRecords(const EditorState& state) {
    const auto base = MacroRecordBase(state.firmwareType());
    if (!base) return false;
    for (int s = 0; s < kMacroSlotCount; ++s) {
        const int record = *base + kMacroSlotStride * s;
        if (!HasDataBytes(state.image(), record + kMacroLengthOffset,
                          record + kMacroDataOffset + 2 * kMacroPairCount - 1))
            return false;
    }
    return true;
}

MacroEditorWindow* OpenMacroEditor(DocumentEditor& document, DialogService& dialogs,
                                   StatusControl& status, KeyCaptureContext& capture,
                                   QWidget* parent) {
    if (!HasMacroRecords(document.state())) {
        dialogs.Inform(
            macromsg::Unsupported() +
                MacroEditorWindow::tr("\r\n\r\n이 이미지에는 매크로 12개를 담을 자리가 없습니다."),
            MacroEditorWindow::tr("Macro Editor"), DialogIcon::Exclamation);
        return nullptr;
    }
    auto* window = new MacroEditorWindow(document, dialogs, status, capture, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

}  // namespace keyloom
