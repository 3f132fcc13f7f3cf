#include "forms/staticmacro/static_macro_editor_window.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "core/capture/capture_state.h"
#include "core/capture/key_hook.h"
#include "core/editor_state.h"
#include "core/image/image_bytes.h"
#include "core/image/version_stamp.h"
#include "core/macros/macro_records.h"
#include "core/staticmacros/static_macro_store.h"
#include "forms/common/form_look.h"
#include "forms/macroeditor/macro_editor_messages.h"
#include "forms/shared/document_editor.h"
#include "forms/shared/step_names.h"
#include "platform/dialog_service.h"

namespace keyloom {

namespace {

constexpr int kWidthTwips = 10905;
constexpr int kApplyLimit = kStaticDataCapacity - 1;  // Apply refuses a store above 4999 bytes
constexpr int kMaxInterval = 250;
constexpr int kFirstDelayCode = 144;
constexpr int kDelayCount = 6;
constexpr std::uint32_t kDelayBack = 0xFF8080;

QStringList IndexEntries() {
    QStringList entries;
    for (int i = 1; i <= kStaticMacroCount; ++i) entries << QStringLiteral("SM %1").arg(i);
    return entries;
}

MacroEditorSetup Setup() {
    MacroEditorSetup s;
    s.objectName = QStringLiteral("frmYrkCustomMacro");
    s.caption = StaticMacroEditorWindow::tr(" Yrk Static Macro Editor");
    s.widthTwips = kWidthTwips;
    s.indexEntries = IndexEntries();
    s.capacity = kStaticDataCapacity;
    s.captureTarget = kCaptureTargetStatic;
    s.names = KeyTableVariant::YrkCustom;
    s.vk = VkTableVariant::YrkCustom;
    return s;
}

// Places in twips: the action panel's controls, then the right column.
const std::vector<ControlPlace> kPanelPlaces = {
    {"cmdDelay_0", {120, 120, 1170, 375}},      {"cmdDelay_1", {1350, 120, 1170, 375}},
    {"cmdDelay_2", {2580, 120, 1170, 375}},     {"cmdDelay_3", {3810, 120, 1170, 375}},
    {"cmdDelay_4", {5040, 120, 1170, 375}},     {"cmdDelay_5", {6270, 120, 1170, 375}},
    {"lstMacro", {120, 615, 2550, 1920}},       {"cmdItemUp", {2790, 615, 900, 435}},
    {"cmdItemDown", {2790, 1110, 900, 435}},    {"cmdItemDelete", {2790, 1605, 900, 435}},
    {"cmdClearMacro", {3810, 615, 2040, 375}},  {"lblKeyDown_1", {3810, 1095, 990, 300}},
    {"lblKeyDown_2", {3810, 1440, 990, 300}},   {"lblKeyDown_4", {3810, 1785, 990, 300}},
    {"lblKeyDown_8", {3810, 2130, 990, 300}},   {"lblKeyDown_16", {4860, 1095, 990, 300}},
    {"lblKeyDown_32", {4860, 1440, 990, 300}},  {"lblKeyDown_64", {4860, 1785, 990, 300}},
    {"lblKeyDown_128", {4860, 2130, 990, 300}}, {"cmdRecStart", {5970, 615, 1485, 900}},
    {"cmdRecEnd", {5970, 1635, 1485, 900}},
};
const std::vector<ControlPlace> kColumnPlaces = {
    // The type list is wider than the index list ("SM 20"), so that "Action Macro" shows whole.
    {"lblNameMacroIndex", {7815, 3135, 1215, 255}},
    {"cboMacroIndex", {7815, 3405, 1215, 315}},
    {"lblNameMacroType", {9090, 3135, 1695, 255}},
    {"cboMacroType", {9090, 3405, 1695, 315}},
    {"chkLoopMacro", {7815, 3855, 2970, 285}},
    {"lblMacroInterval", {7815, 4200, 2970, 255}},
    {"txtInterval", {7815, 4485, 735, 300}},
    {"lblIntervalInfo", {8610, 4515, 2175, 255}},
    {"cmdLoad", {7815, 5070, 930, 720}},
    {"cmdApply", {8835, 5070, 930, 720}},
    {"cmdEndMacro", {9855, 5070, 930, 720}},
};

// A whole number 0..250 written in plain digits.
std::optional<int> IntervalOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok || value > kMaxInterval) return std::nullopt;
    return value;
}

QStringList MacroNames(const std::vector<int>& indices) {
    QStringList names;
    for (int i : indices) names << QStringLiteral("SM %1").arg(i + 1);
    return names;
}

}  // namespace

StaticMacroEditorWindow::StaticMacroEditorWindow(DocumentEditor& document,
                                                 DialogService& dialogService,
                                                 StatusControl& status, KeyCaptureContext& capture,
                                                 QWidget* parent)
    : MacroEditorBase(document, dialogService, status, capture, Setup(), parent) {
    // The store is read now and written back at closing: the whole session is one undo step.
    KeepOneUndoStep(StepName(steps::kStaticMacroEditor));
    for (int i = 0; i < kDelayCount; ++i) {
        const QByteArray name = QStringLiteral("cmdDelay_%1").arg(i).toLatin1();
        QPushButton* b = AddButton(m_picActionMacro, name.constData(), getDelayKeyString(i));
        QPalette p = b->palette();
        p.setColor(QPalette::Button, ColourOfBgr(kDelayBack));
        b->setPalette(p);
        connect(b, &QPushButton::clicked, this, [this, i] { OnDelay(i); });
    }
    m_chkLoopMacro = new QCheckBox(StaticMacroEditorWindow::tr("Loop Macro"), this);
    m_chkLoopMacro->setObjectName(QStringLiteral("chkLoopMacro"));
    m_chkLoopMacro->setAccessibleName(StaticMacroEditorWindow::tr("Loop Macro"));
    QPalette white = m_chkLoopMacro->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_chkLoopMacro->setPalette(white);
    AddLabel(this, "lblMacroInterval",
             StaticMacroEditorWindow::tr("Macro Interval (2500ms max) :"));
    m_txtInterval = new QLineEdit(QStringLiteral("1"), this);
    m_txtInterval->setObjectName(QStringLiteral("txtInterval"));
    m_txtInterval->setAccessibleName(StaticMacroEditorWindow::tr("Macro Interval"));
    m_txtInterval->installEventFilter(this);
    AddLabel(this, "lblIntervalInfo", StaticMacroEditorWindow::tr("x 10ms, 0 = minimum"));
    Place(kPanelPlaces);
    Place(kColumnPlaces);

    // A recording, a delay, a modifier or a deleted or moved item changes the macro as typed
    // text does: Load and Exit ask before it is dropped, and Apply or Load settle it.
    QAbstractItemModel* items = m_lstMacro->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(items, signal, this, [this] { SetTextChanged(true); });
    connect(items, &QAbstractItemModel::rowsMoved, this, [this] { SetTextChanged(true); });

    // Window load: the twenty macros from the image. An image still in the older layout
    // (marker 0xFF) is read in that layout, so its macros survive the write at closing.
    const StaticReadResult read = state().ReadStaticMacrosFromImage();
    if (!read.value.dropped.empty())
        dialogs().Inform(
            StaticMacroEditorWindow::tr(
                "매크로 영역(5000바이트)에 들어가지 않아 비워진 매크로가 있습니다.\r\n\r\n") +
                MacroNames(read.value.dropped).join(QStringLiteral(", ")),
            StaticMacroEditorWindow::tr("Static Macro Editor"), DialogIcon::Exclamation);
    if (!read.value.clipped.empty())
        dialogs().Inform(
            StaticMacroEditorWindow::tr("매크로 영역 밖을 가리키는 매크로가 있어 영역 안의 내용만 "
                                        "읽었습니다.\r\n\r\n") +
                MacroNames(read.value.clipped).join(QStringLiteral(", ")),
            StaticMacroEditorWindow::tr("Static Macro Editor"), DialogIcon::Exclamation);
    FinishLoad();
}

QString StaticMacroEditorWindow::getFnKeyString(int modifier) const {
    QString text;
    for (int bit = 7; bit >= 0; --bit)
        if (modifier & (1 << bit))
            text += QString::fromUtf8(kModifierNames[bit].data(), kModifierNames[bit].size());
    return text;
}

QString StaticMacroEditorWindow::getDelayKeyString(int i) const {
    if (i < 0 || i >= kDelayCount) return {};
    return QString::fromStdString(names()[static_cast<size_t>(kFirstDelayCode + i)]);
}

int StaticMacroEditorWindow::getBitValue(int n) {
    return n >= 2 ? 1 << (n - 1) : 1;
}

int StaticMacroEditorWindow::UsedSize() const {
    const StaticMacroStore& store = state().staticMacros();
    int sum = 0;
    for (int i = 0; i < kStaticMacroCount; ++i)
        if (i != currentMacro()) sum += store.entries[static_cast<size_t>(i)].Length();
    if (macroKind() == MacroKind::Text)
        sum += StaticTextSize(names(), MacroText().toStdString());
    else
        sum += MacroItemCount();
    return sum;
}

bool StaticMacroEditorWindow::LoadSlot(int slot) {
    const StaticMacro& entry = state().staticMacros().entries[static_cast<size_t>(slot)];
    m_chkLoopMacro->setChecked(entry.loop > 0);
    m_txtInterval->setText(QString::number(entry.delay));
    ShowMacro(DecodeStaticMacro(names(), entry.data));
    dialogs().Inform(macromsg::Loaded(slot), macromsg::LoadTitle(), DialogIcon::Information);
    return true;
}

// The store goes into the image as the window closes (Unload).
bool StaticMacroEditorWindow::ApplyCurrent(FirmwareImage& /*image*/, StaticMacroStore& store) {
    if (state().firmwareType() != firmware::kYrkCustom) {
        dialogs().Inform(macromsg::Unsupported(), macromsg::ApplyDoneTitle(),
                         DialogIcon::Exclamation);
        return false;
    }
    if (UsedSize() > kApplyLimit) {
        dialogs().Inform(macromsg::TooLarge(), macromsg::ApplyTitle(), DialogIcon::Exclamation);
        return false;
    }
    bool number = false;
    if (m_txtInterval->text().trimmed().toDouble(&number) > kMaxInterval && number)
        m_txtInterval->setText(QString::number(kMaxInterval));
    const std::optional<int> interval = IntervalOf(m_txtInterval->text());
    if (!interval) {
        macromsg::Refuse(
            dialogs(), StaticMacroEditorWindow::tr("매크로 간격이 올바르지 않습니다."),
            StaticMacroEditorWindow::tr("Macro Interval 에는 0부터 250까지의 정수를 넣어 "
                                        "주십시오. (\"%1\")")
                .arg(m_txtInterval->text()));
        return false;
    }
    for (int n = 1; n <= 8; ++n) {
        if (IndicatorOn(getBitValue(n))) {
            dialogs().Inform(StaticMacroEditorWindow::tr("입력이 완료되지 않은 키가 있습니다."),
                             macromsg::ApplyTitle(), DialogIcon::Exclamation);
            return false;
        }
    }

    std::vector<std::uint8_t> bytes;
    if (macroKind() == MacroKind::Text) {
        StaticTextEncoding encoded = EncodeStaticText(names(), MacroText().toStdString());
        if (!encoded.unmapped.empty()) {
            macromsg::Refuse(dialogs(), macromsg::UnmappedHeadline(),
                             macromsg::QuotedCharacters(encoded.unmapped));
            return false;
        }
        bytes = std::move(encoded.bytes);
    } else {
        std::vector<std::string> itemTexts;
        const QStringList shown = items();
        for (const QString& item : shown) itemTexts.push_back(item.toStdString());
        StaticItemsEncoding encoded = EncodeStaticItems(names(), itemTexts);
        if (!encoded.unknown.empty()) {
            macromsg::Refuse(dialogs(), macromsg::UnknownNamesHeadline(),
                             macromsg::NumberedItems(encoded.unknown, shown));
            return false;
        }
        bytes = std::move(encoded.bytes);
    }
    if (bytes.size() == 1) {
        // The region's table cannot tell a one-byte macro from an empty one.
        macromsg::Refuse(
            dialogs(), StaticMacroEditorWindow::tr("한 바이트짜리 매크로는 저장할 수 없습니다."),
            StaticMacroEditorWindow::tr("키를 하나 더 넣거나 매크로를 비워 주십시오."));
        return false;
    }

    StaticMacro& entry = store.entries[static_cast<size_t>(currentMacro())];
    entry.delay = *interval;
    entry.loop = m_chkLoopMacro->isChecked() ? 1 : 0;
    entry.data = std::move(bytes);
    return true;
}

void StaticMacroEditorWindow::OnDelay(int i) {
    QString text = getDelayKeyString(i);
    if (text.trimmed().isEmpty()) text = QStringLiteral(" ");
    const int selected = SelectedMacroItem();
    if (selected < 0) {
        // No insertion place: the delay goes to the end.
        InsertAndSelect(MacroItemCount(), text);
    } else {
        m_lstMacro->insertItem(selected, text);
        SelectMacroItem(selected + 1);
    }
    m_lstMacro->setFocus();
    RefreshStatus();
}

void StaticMacroEditorWindow::OnIndicatorClicked(int bit) {
    SetIndicator(bit, !IndicatorOn(bit));
    InsertAndSelect(SelectedMacroItem() + 1, getFnKeyString(bit));
    m_lstMacro->setFocus();
    RefreshStatus();
}

void StaticMacroEditorWindow::OnItemDelete() {
    const int i = SelectedMacroItem();
    if (MacroItemCount() == 0 || i < 0) return;
    const int code = KeyCodeOfName(names(), ItemText(i).toStdString());
    if (code >= kYrkFirstModifierCode && code <= kYrkLastModifierCode) {
        const int bit = getBitValue(code - (kYrkFirstModifierCode - 1));
        SetIndicator(bit, !IndicatorOn(bit));
    }
    RemoveItem(i);
    const int count = MacroItemCount();
    if (count > 0)
        SelectMacroItem(i < count ? i : count - 1);
    else
        m_lstMacro->setCurrentRow(-1);
    m_lstMacro->setFocus();
    RefreshStatus();
}

void StaticMacroEditorWindow::AfterListMove() {
    m_lstMacro->setFocus();
}

void StaticMacroEditorWindow::OnIntervalKeyRelease() {
    const QString text = m_txtInterval->text();
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (!number || text.trimmed().isEmpty())
        m_txtInterval->setText(QStringLiteral("1"));
    else if (value > kMaxInterval)
        m_txtInterval->setText(QString::number(kMaxInterval));
}

bool StaticMacroEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtInterval) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_txtInterval, &QLineEdit::selectAll);
        else if (event->type() == QEvent::KeyRelease)
            OnIntervalKeyRelease();
    }
    return MacroEditorBase::eventFilter(watched, event);
}

void StaticMacroEditorWindow::Unload() {
    // The whole store goes back into the image in the current layout; the writer refuses rather
    // than write past the data area.
    const StaticWriteResult written = state().WriteStaticMacrosToImage();
    QString detail;
    switch (written.status) {
        case StaticWriteStatus::Written:
            if (!written.value.storedEmpty.empty())
                dialogs().Inform(
                    StaticMacroEditorWindow::tr(
                        "한 바이트짜리 매크로는 저장할 수 없어 비워졌습니다.\r\n\r\n") +
                        MacroNames(written.value.storedEmpty).join(QStringLiteral(", ")),
                    macromsg::ExitTitle(), DialogIcon::Exclamation);
            return;
        case StaticWriteStatus::TooLarge:
            detail = StaticMacroEditorWindow::tr(
                         "매크로의 합이 %1바이트로, 매크로 영역(5000바이트)을 "
                         "넘습니다.")
                         .arg(written.value.totalLength);
            break;
        case StaticWriteStatus::InvalidEntry:
            detail = StaticMacroEditorWindow::tr("간격이나 내용이 올바르지 않은 매크로: ") +
                     MacroNames(written.value.invalid).join(QStringLiteral(", "));
            break;
        case StaticWriteStatus::ImageIncomplete:
            detail = StaticMacroEditorWindow::tr(
                "이미지에 매크로 영역(0x57FF..0x6BFF)의 줄이 없습니다.");
            break;
    }
    dialogs().Inform(
        StaticMacroEditorWindow::tr("매크로를 펌웨어에 쓰지 못했습니다. 펌웨어는 바뀌지 "
                                    "않았습니다.\r\n\r\n") +
            detail,
        macromsg::ExitTitle(), DialogIcon::Exclamation);
}

bool HasStaticMacroRegion(const EditorState& state) {
    return state.firmwareType() == firmware::kYrkCustom && HasCustomIdRecord(state.image()) &&
           HasDataBytes(state.image(), kStaticMarkerAddress, kStaticDataLast);
}

StaticMacroEditorWindow* OpenStaticMacroEditor(DocumentEditor& document, DialogService& dialogs,
                                               StatusControl& status, KeyCaptureContext& capture,
                                               QWidget* parent) {
    if (!HasStaticMacroRegion(document.state())) {
        dialogs.Inform(macromsg::Unsupported() +
                           StaticMacroEditorWindow::tr(
                               "\r\n\r\nYrk Custom 펌웨어의 고정 매크로 영역이 없는 이미지입니다."),
                       StaticMacroEditorWindow::tr("Static Macro Editor"), DialogIcon::Exclamation);
        return nullptr;
    }
    auto* window = new StaticMacroEditorWindow(document, dialogs, status, capture, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

}  // namespace keyloom
