#include "forms/macroeditor/macro_editor_base.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/capture/key_hook.h"
#include "core/editor_state.h"
#include "forms/common/fonts.h"
#include "forms/common/form_look.h"
#include "forms/common/key_capture.h"
#include "forms/common/twips.h"
#include "forms/macroeditor/indicator_label.h"
#include "forms/macroeditor/macro_editor_messages.h"
#include "forms/macroeditor/macro_editor_notes.h"
#include "forms/shared/document_editor.h"
#include "forms/shared/status_control.h"
#include "forms/shared/step_names.h"
#include "platform/dialog_service.h"

namespace keyloom {

namespace {

constexpr int kTickMs = 100;

// Colours, 0xBBGGRR.
constexpr std::uint32_t kNotesBack = 0xE0E0E0;
constexpr std::uint32_t kPanelBack = 0x404040;
constexpr std::uint32_t kRecStartIdle = 0x80C0FF;
constexpr std::uint32_t kRecEndRecording = 0x8080FF;
constexpr std::uint32_t kOffButton = 0x000000;
constexpr std::uint32_t kCapacityOver = 0x8080FF;
constexpr std::uint32_t kCapacityFits = 0x80FF80;

// Frame geometry in twips, the same in both editors.
constexpr int kMargin = 120;
constexpr int kNotesHeight = 2895;
constexpr int kEditTop = 3135;
constexpr int kEditWidth = 7575;
constexpr int kEditHeight = 2655;
constexpr int kStatusTop = kEditTop + kEditHeight + 105;
constexpr int kRowHeight = 255;
constexpr int kHeightTwips = kStatusTop + kRowHeight + kMargin;
constexpr int kNoteRowHeight = 300;

// The title of the question Load asks after text edits.
QString LoadQuestionTitle() {
    return MacroEditorBase::tr("Macro Load");
}

// The type list's entries, in the order of the macro kinds.
QStringList TypeEntries() {
    return {MacroEditorBase::tr("Text Macro"), MacroEditorBase::tr("Action Macro")};
}
constexpr const char* kIndicatorCaptions[8] = {"Ctrl/L", "Shift/L", "Alt/L", "Gui/L",
                                               "Ctrl/R", "Shift/R", "Alt/R", "Gui/R"};

int BitPosition(int bit) {
    for (int i = 0; i < 8; ++i)
        if (bit == (1 << i)) return i;
    return -1;
}

// The ground of a window, a panel or a button (its background role).
void SetBack(QWidget* w, std::uint32_t bgr) {
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), ColourOfBgr(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A label's text, which is also its accessible name.
void Show(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    label->setAccessibleName(text);
}

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

}  // namespace

MacroEditorBase::MacroEditorBase(DocumentEditor& document, DialogService& dialogs,
                                 StatusControl& status, KeyCaptureContext& capture,
                                 MacroEditorSetup setup, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_dialogs(dialogs),
      m_status(status),
      m_capture(capture),
      m_setup(std::move(setup)),
      m_names(LoadKeyNames(m_setup.names, document.state().flags, document.state().layoutId())),
      m_vk(LoadVkTable(m_setup.vk)) {
    setObjectName(m_setup.objectName);
    setWindowTitle(m_setup.caption);
    setAccessibleName(m_setup.caption.trimmed());
    // Fixed tool-window frame without close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFont(KoreanFont(QStringLiteral("굴림"), 9));
    setFixedSize(TwipsToPixels(m_setup.widthTwips), TwipsToPixels(kHeightTwips));
    SetBack(this, 0x000000);

    BuildFrame();
    BuildActionPanel();
    BuildRightColumn();
    BuildStatusRow();
    m_session = std::make_unique<CaptureSession>(m_capture, CaptureTables{m_names, m_vk}, *this);

    // Window load: the main window's refresh stops while this one's runs.
    m_pause = m_status.PauseStatus();
    m_tmrStatus = new QTimer(this);
    m_tmrStatus->setObjectName(QStringLiteral("tmrStatus"));
    m_tmrStatus->setInterval(kTickMs);
    connect(m_tmrStatus, &QTimer::timeout, this, &MacroEditorBase::RefreshStatus);
    m_tmrStatus->start();

    m_capture.state.captureTarget = std::string(m_setup.captureTarget);
    m_capture.state.keyTesterActive = false;
    clearFnKeys();
    m_cboMacroIndex->addItems(m_setup.indexEntries);
    m_cboMacroIndex->setCurrentIndex(0);
    m_cboMacroType->addItems(TypeEntries());
    m_cboMacroType->setCurrentIndex(0);
    SetRecordingState(false);
    m_textChanged = false;

    // The window stands in the middle of the screen.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
}

void MacroEditorBase::FinishLoad() {
    m_loaded = true;
    RefreshStatus();
}

MacroEditorBase::~MacroEditorBase() = default;

EditorState& MacroEditorBase::state() {
    return m_document.state();
}

const EditorState& MacroEditorBase::state() const {
    return m_document.state();
}

DialogService& MacroEditorBase::dialogs() {
    return m_dialogs;
}

// ---- building ------------------------------------------------------------------------------

QPushButton* MacroEditorBase::AddButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    // Enter never presses a button the user did not choose (it may be a recorded key).
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* MacroEditorBase::AddLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(caption);
    SetTextColour(l, Qt::white);
    return l;
}

void MacroEditorBase::Place(const std::vector<ControlPlace>& places) {
    for (const ControlPlace& p : places) {
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(p.name)))
            w->setGeometry(TwipsRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()));
    }
}

void MacroEditorBase::BuildFrame() {
    const int width = m_setup.widthTwips - 2 * kMargin;
    m_txtHouToUse = new QPlainTextEdit(this);
    m_txtHouToUse->setObjectName(QStringLiteral("txtHouToUse"));
    m_txtHouToUse->setAccessibleName(MacroEditorBase::tr("How to use"));
    m_txtHouToUse->setReadOnly(true);
    m_txtHouToUse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtHouToUse->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtHouToUse->setPlainText(MacroEditorNotes());
    m_txtHouToUse->setGeometry(TwipsRect(kMargin, kMargin, width, kNotesHeight));

    m_txtMacro = new QPlainTextEdit(this);
    m_txtMacro->installEventFilter(this);
    m_txtMacro->setObjectName(QStringLiteral("txtMacro"));
    m_txtMacro->setAccessibleName(MacroEditorBase::tr("Text Macro"));
    m_txtMacro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMacro->setGeometry(TwipsRect(kMargin, kEditTop, kEditWidth, kEditHeight));
    for (QPlainTextEdit* box : {m_txtHouToUse, m_txtMacro}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, ColourOfBgr(kNotesBack));
        p.setColor(QPalette::Text, Qt::black);
        box->setPalette(p);
    }
    connect(m_txtMacro, &QPlainTextEdit::textChanged, this, [this] { m_textChanged = true; });

    m_picActionMacro = new QWidget(this);
    m_picActionMacro->setObjectName(QStringLiteral("picActionMacro"));
    m_picActionMacro->setAccessibleName(MacroEditorBase::tr("Action Macro"));
    m_picActionMacro->setGeometry(TwipsRect(kMargin, kEditTop, kEditWidth, kEditHeight));
    SetBack(m_picActionMacro, kPanelBack);
    m_picActionMacro->hide();
}

void MacroEditorBase::BuildActionPanel() {
    QWidget* panel = m_picActionMacro;
    m_cmdItemUp = AddButton(panel, "cmdItemUp", MacroEditorBase::tr("Up"));
    m_cmdItemDown = AddButton(panel, "cmdItemDown", MacroEditorBase::tr("Down"));
    m_cmdItemDelete = AddButton(panel, "cmdItemDelete", MacroEditorBase::tr("Delete"));
    m_lstMacro = new QListWidget(panel);
    m_lstMacro->setObjectName(QStringLiteral("lstMacro"));
    m_lstMacro->setAccessibleName(MacroEditorBase::tr("Action items"));
    m_lstMacro->installEventFilter(this);
    m_cmdClearMacro = AddButton(panel, "cmdClearMacro", MacroEditorBase::tr("Clear Macro"));
    for (int i = 0; i < 8; ++i) {
        const QString caption = QString::fromLatin1(kIndicatorCaptions[i]);
        auto* label = new IndicatorLabel(caption, panel);
        label->setObjectName(QStringLiteral("lblKeyDown_%1").arg(1 << i));
        connect(label, &IndicatorLabel::clicked, this, [this, i] { OnIndicatorClicked(1 << i); });
        m_lblKeyDown[static_cast<size_t>(i)] = label;
    }
    m_cmdRecStart = AddButton(panel, "cmdRecStart", MacroEditorBase::tr("Start Recording"));
    m_cmdRecEnd = AddButton(panel, "cmdRecEnd", MacroEditorBase::tr("End Recording"));

    connect(m_cmdItemUp, &QPushButton::clicked, this, &MacroEditorBase::OnItemUp);
    connect(m_cmdItemDown, &QPushButton::clicked, this, &MacroEditorBase::OnItemDown);
    connect(m_cmdItemDelete, &QPushButton::clicked, this, [this] { OnItemDelete(); });
    connect(m_cmdClearMacro, &QPushButton::clicked, this, &MacroEditorBase::OnClearMacro);
    connect(m_cmdRecStart, &QPushButton::clicked, this, &MacroEditorBase::OnRecStart);
    connect(m_cmdRecEnd, &QPushButton::clicked, this, &MacroEditorBase::OnRecEnd);
}

void MacroEditorBase::BuildRightColumn() {
    m_lblNameMacroType = AddLabel(this, "lblNameMacroType", MacroEditorBase::tr("Macro Type :"));
    m_cboMacroType = new QComboBox(this);
    m_cboMacroType->setObjectName(QStringLiteral("cboMacroType"));
    m_cboMacroType->setAccessibleName(MacroEditorBase::tr("Macro Type"));
    m_cboMacroType->installEventFilter(this);
    m_lblNameMacroIndex = AddLabel(this, "lblNameMacroIndex", MacroEditorBase::tr("Macro Index :"));
    m_cboMacroIndex = new QComboBox(this);
    m_cboMacroIndex->setObjectName(QStringLiteral("cboMacroIndex"));
    m_cboMacroIndex->setAccessibleName(MacroEditorBase::tr("Macro Index"));
    m_cmdLoad = AddButton(this, "cmdLoad", MacroEditorBase::tr("&Load"));
    m_cmdApply = AddButton(this, "cmdApply", MacroEditorBase::tr("&Apply"));
    m_cmdEndMacro = AddButton(this, "cmdEndMacro", MacroEditorBase::tr("E&xit"));

    connect(m_cboMacroType, &QComboBox::currentIndexChanged, this,
            [this] { SetKindFromTypeList(); });
    connect(m_cboMacroType, &QComboBox::activated, this, [this] { SetKindFromTypeList(); });
    connect(m_cmdLoad, &QPushButton::clicked, this, &MacroEditorBase::OnLoad);
    connect(m_cmdApply, &QPushButton::clicked, this, &MacroEditorBase::OnApply);
    connect(m_cmdEndMacro, &QPushButton::clicked, this, &MacroEditorBase::OnExit);
}

void MacroEditorBase::BuildStatusRow() {
    AddLabel(this, "Label5", MacroEditorBase::tr("Type: "));
    m_lblType = AddLabel(this, "lblType", QString());
    AddLabel(this, "Label7", MacroEditorBase::tr("Index: "));
    m_lblIndex = AddLabel(this, "lblIndex", QString());
    AddLabel(this, "Label9", MacroEditorBase::tr("Capacity: "));
    m_lblCapacity = AddLabel(this, "lblCapacity", QString());
    m_lblCaptureNote = AddLabel(this, "lblCaptureNote", QString());
    SetTextColour(m_lblCaptureNote, QColor(0xFF, 0x80, 0x80));
    m_lblCaptureNote->hide();
    const int y = kStatusTop;
    const int h = kRowHeight;
    Place({{"Label5", {kMargin, y, 555, h}},
           {"lblType", {675, y, 1500, h}},
           {"Label7", {2295, y, 660, h}},
           {"lblIndex", {2955, y, 1200, h}},
           {"Label9", {4275, y, 960, h}},
           {"lblCapacity", {5235, y, 2460, h}},
           {"lblCaptureNote",
            {kMargin, y + h + 45, m_setup.widthTwips - 2 * kMargin, kNoteRowHeight}}});
}

// ---- the type list -------------------------------------------------------------------------

bool MacroEditorBase::eventFilter(QObject* watched, QEvent* event) {
    // While recording, the keys pressed are recorded, not acted on: an arrow key or a typed
    // letter moving the list's selection would move the place where the next key goes.
    if (watched == m_lstMacro && m_recording &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true;
    // Tab is a character of a text macro; Ctrl+Tab and Ctrl+Shift+Tab leave the text box.
    if (watched == m_txtMacro && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            focusNextPrevChild(key->key() == Qt::Key_Tab &&
                               !key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    if (watched == m_cboMacroType) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                // From the keyboard the list takes only Up and Down; Tab still moves on.
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Tab &&
                    key != Qt::Key_Backtab)
                    return true;
                break;
            }
            case QEvent::KeyRelease:
            case QEvent::FocusOut:
                SetKindFromTypeList();
                break;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MacroEditorBase::SetKindFromTypeList() {
    const int index = m_cboMacroType->currentIndex();
    if (index < 0) return;
    m_macroKind = index == 0 ? MacroKind::Text : MacroKind::Action;
    RefreshStatus();
}

// ---- status --------------------------------------------------------------------------------

QString MacroEditorBase::CapacityLine(int used, int capacity) {
    return MacroEditorBase::tr("[%1 Use/%2 Remaining]").arg(used).arg(capacity - used);
}

void MacroEditorBase::RefreshStatus() {
    if (!m_loaded) return;
    const bool action = m_macroKind != MacroKind::Text;
    m_picActionMacro->setVisible(action);
    m_txtMacro->setVisible(!action);

    const int used = UsedSize();
    const int kindIndex = static_cast<int>(m_macroKind);
    Show(m_lblType,
         kindIndex < m_cboMacroType->count() ? m_cboMacroType->itemText(kindIndex) : QString());
    // The macro as the index list names it ("Macro 6", "SM 6").
    Show(m_lblIndex, m_currentMacro < 0 ? MacroEditorBase::tr("Nothing")
                                        : m_setup.indexEntries.value(m_currentMacro));
    Show(m_lblCapacity, CapacityLine(used, m_setup.capacity));
    SetTextColour(m_lblCapacity,
                  ColourOfBgr(m_setup.capacity - used < 0 ? kCapacityOver : kCapacityFits));
}

// ---- public members ------------------------------------------------------------------------

int MacroEditorBase::getFnKeyCode() const {
    return ModifierByteOf(*this);
}

void MacroEditorBase::clearFnKeys() {
    for (IndicatorLabel* l : m_lblKeyDown) l->setOn(false);
}

int MacroEditorBase::isReloadCheck(const QString& title) {
    if (m_textChanged) {
        const DialogAnswer answer =
            dialogs().Show(MacroEditorBase::tr("변경된 내용이 있습니다!\r\n진행하시겠습니까?"),
                           title, DialogIcon::Exclamation, DialogButtons::YesNo, DialogAnswer::No);
        if (answer != DialogAnswer::Yes) return -1;
    }
    m_textChanged = false;
    return 0;
}

// ---- the capture's side --------------------------------------------------------------------

int MacroEditorBase::MacroItemCount() const {
    return m_lstMacro->count();
}

int MacroEditorBase::SelectedMacroItem() const {
    return m_lstMacro->currentRow();
}

void MacroEditorBase::InsertMacroItem(int index, const std::string& text) {
    m_lstMacro->insertItem(index, QString::fromStdString(text));
}

void MacroEditorBase::SelectMacroItem(int index) {
    if (index >= 0 && index < m_lstMacro->count()) m_lstMacro->setCurrentRow(index);
}

bool MacroEditorBase::IndicatorOn(int bit) const {
    const int i = BitPosition(bit);
    return i >= 0 && m_lblKeyDown[static_cast<size_t>(i)]->on();
}

void MacroEditorBase::SetIndicator(int bit, bool on) {
    const int i = BitPosition(bit);
    if (i >= 0) m_lblKeyDown[static_cast<size_t>(i)]->setOn(on);
}

// ---- list helpers --------------------------------------------------------------------------

QStringList MacroEditorBase::items() const {
    QStringList out;
    for (int i = 0; i < m_lstMacro->count(); ++i) out << m_lstMacro->item(i)->text();
    return out;
}

QString MacroEditorBase::ItemText(int index) const {
    const QListWidgetItem* item = m_lstMacro->item(index);
    return item ? item->text() : QString();
}

void MacroEditorBase::InsertAndSelect(int index, const QString& text) {
    m_lstMacro->insertItem(index, text);
    m_lstMacro->setCurrentRow(index);
}

void MacroEditorBase::RemoveItem(int index) {
    delete m_lstMacro->takeItem(index);
}

QString MacroEditorBase::MacroText() const {
    return m_txtMacro->toPlainText();
}

int MacroEditorBase::TextLength() const {
    // Characters, not UTF-16 units; the box keeps a line break as one "\n".
    const QString text = MacroText();
    return static_cast<int>(text.toUcs4().size());
}

void MacroEditorBase::ShowMacro(const DecodedMacro& macro) {
    QString text = QString::fromStdString(macro.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txtMacro->setPlainText(text);
    m_lstMacro->clear();
    for (const std::string& item : macro.items) m_lstMacro->addItem(QString::fromStdString(item));
    m_macroKind = macro.kind;
    const int kindIndex = static_cast<int>(macro.kind);
    if (m_cboMacroType->currentIndex() != kindIndex) {
        const QSignalBlocker block(m_cboMacroType);
        m_cboMacroType->setCurrentIndex(kindIndex);
    }
}

// ---- commands ------------------------------------------------------------------------------

void MacroEditorBase::OnLoad() {
    if (isReloadCheck(LoadQuestionTitle()) != 0) return;
    const int slot = m_cboMacroIndex->currentIndex();
    if (slot < 0) return;
    if (LoadSlot(slot)) {
        m_currentMacro = slot;
        m_textChanged = false;
    }
    RefreshStatus();
}

void MacroEditorBase::OnApply() {
    if (m_currentMacro < 0) {
        dialogs().Inform(MacroEditorBase::tr("설정된 매크로가 없습니다.\r\n\r\n"
                                             "작성/변경할 매크로를 로드 후 저장할 수 있습니다."),
                         macromsg::ApplyTitle(), DialogIcon::Information);
        return;
    }
    // One undo step ("Apply: Macro 3"); in the static editor it joins the window's own step.
    bool applied = false;
    m_document.RecordDocumentChange(
        StepName(steps::kApply, m_setup.indexEntries.value(m_currentMacro)), [&] {
            applied = state().WriteMacros([this](FirmwareImage& image, StaticMacroStore& store) {
                return ApplyCurrent(image, store);
            });
        });
    if (!applied) return;
    m_textChanged = false;
    dialogs().Inform(
        MacroEditorBase::tr("적용되었습니다.\r\n\r\nFile > Save 메뉴를 통해 저장하시기 바랍니다."),
        macromsg::ApplyDoneTitle(), DialogIcon::Information);
    RefreshStatus();
}

void MacroEditorBase::OnExit() {
    if (m_recording) return;
    if (isReloadCheck(macromsg::ExitTitle()) == 0) done(QDialog::Accepted);
}

void MacroEditorBase::OnRecStart() {
    if (m_recording) return;
    SetRecordingState(true);
    const KeySourceStatus status = m_session->Start();
    ShowCaptureLine(CaptureReachLine(status));
    ReportCaptureProblemOnce(m_capture, status, dialogs(), MacroEditorBase::tr("Start Recording"));
    if (status.reach == KeyReach::Unavailable) {
        // Nothing can be recorded: back to the idle state.
        m_session->Stop();
        SetRecordingState(false);
        return;
    }
    m_lstMacro->setFocus();
}

void MacroEditorBase::OnRecEnd() {
    SetRecordingState(false);
    m_session->Stop();
}

void MacroEditorBase::SetRecordingState(bool recording) {
    m_recording = recording;
    m_cmdRecStart->setEnabled(!recording);
    SetBack(m_cmdRecStart, recording ? kOffButton : kRecStartIdle);
    m_cmdRecEnd->setEnabled(recording);
    SetBack(m_cmdRecEnd, recording ? kRecEndRecording : kOffButton);
    for (QWidget* w : std::initializer_list<QWidget*>{m_cboMacroIndex, m_cboMacroType, m_cmdLoad,
                                                      m_cmdApply, m_cmdEndMacro})
        w->setEnabled(!recording);
}

void MacroEditorBase::ShowCaptureLine(const QString& text) {
    const bool show = !text.isEmpty();
    Show(m_lblCaptureNote, text);
    m_lblCaptureNote->setVisible(show);
    setFixedSize(TwipsToPixels(m_setup.widthTwips),
                 TwipsToPixels(kHeightTwips + (show ? kNoteRowHeight + 45 : 0)));
}

void MacroEditorBase::OnItemUp() {
    const int i = m_lstMacro->currentRow();
    if (m_lstMacro->count() > 0 && i > 0) {
        QListWidgetItem* item = m_lstMacro->takeItem(i);
        m_lstMacro->insertItem(i - 1, item);
        m_lstMacro->setCurrentRow(i - 1);
    }
    AfterListMove();
}

void MacroEditorBase::OnItemDown() {
    const int i = m_lstMacro->currentRow();
    if (m_lstMacro->count() > 0 && i >= 0 && i < m_lstMacro->count() - 1) {
        QListWidgetItem* item = m_lstMacro->takeItem(i);
        m_lstMacro->insertItem(i + 1, item);
        m_lstMacro->setCurrentRow(i + 1);
    }
    AfterListMove();
}

void MacroEditorBase::OnClearMacro() {
    if (m_lstMacro->count() == 0) return;
    const DialogAnswer answer =
        dialogs().Show(MacroEditorBase::tr("작성된 내용을 초기화하시겠습니까?"),
                       MacroEditorBase::tr("Macro Clear"), DialogIcon::Question,
                       DialogButtons::YesNo, DialogAnswer::No);
    if (answer == DialogAnswer::No) return;
    m_lstMacro->clear();
    clearFnKeys();
    RefreshStatus();
}

// ---- closing -------------------------------------------------------------------------------

void MacroEditorBase::KeepOneUndoStep(const QString& text) {
    m_documentEdit = m_document.BeginDocumentEdit(text);
}

void MacroEditorBase::done(int result) {
    if (!m_unloaded) {
        m_unloaded = true;
        Unload();
        m_documentEdit.reset();  // the window's undo step, if it keeps one, ends here
        m_tmrStatus->stop();
        m_session->Stop();
        m_recording = false;
        m_pause.reset();
    }
    QDialog::done(result);
}

void MacroEditorBase::reject() {
    // Escape does not close the window: it may be a key being recorded, and the window closes
    // only through Exit.
}

void MacroEditorBase::closeEvent(QCloseEvent* event) {
    // A close asked by the window manager goes the way of Exit.
    if (!m_unloaded) OnExit();
    if (m_unloaded)
        event->accept();
    else
        event->ignore();
}

}  // namespace keyloom
