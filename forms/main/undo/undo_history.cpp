#include "forms/main/undo/undo_history.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QUndoCommand>
#include <algorithm>

#include "core/layouts/layer_sets.h"
#include "forms/main/main_views.h"

namespace keyloom {

// One recorded change. It was made before it is pushed, so its first redo does nothing.
class DocumentStep final : public QUndoCommand {
  public:
    using ViewTexts = UndoHistory::ViewTexts;

    DocumentStep(UndoHistory& history, const QString& text, DocumentDelta delta, ViewTexts before,
                 ViewTexts after)
        : QUndoCommand(text),
          m_history(history),
          m_delta(std::move(delta)),
          m_before(std::move(before)),
          m_after(std::move(after)) {}

    void undo() override {
        m_history.Restore(m_delta, DocumentDelta::Side::Before, m_after, m_before);
    }
    void redo() override {
        if (m_made) m_history.Restore(m_delta, DocumentDelta::Side::After, m_before, m_after);
        m_made = true;
    }

    const DocumentDelta& delta() const { return m_delta; }
    std::size_t Bytes() const {
        return m_delta.Bytes() +
               static_cast<std::size_t>(text().size() + m_before.caption.size() +
                                        m_before.fileLocation.size() + m_after.caption.size() +
                                        m_after.fileLocation.size()) *
                   sizeof(QChar);
    }

  private:
    UndoHistory& m_history;
    DocumentDelta m_delta;
    ViewTexts m_before;
    ViewTexts m_after;
    bool m_made = false;
};

namespace {

const DocumentStep* StepAt(const QUndoStack& stack, int index) {
    return static_cast<const DocumentStep*>(stack.command(index));
}

// The Edit menu's caption for a step named "배정: Layer FN1, Caps → F3": the pattern (%1 the
// step's verb in the language in force, %2 the rest of its name) gives "배정 취소: Layer FN1,
// Caps → F3 (&U)". With no step it is the entry's own caption.
QString Caption(const QString& entry, const QString& pattern, const QString& text) {
    if (text.isEmpty()) return entry;
    const qsizetype colon = text.indexOf(QStringLiteral(": "));
    const QString verb = colon < 0 ? text : text.left(colon);
    const QString rest = colon < 0 ? QString() : text.mid(colon);
    const QByteArray source = verb.toUtf8();
    return pattern.arg(QCoreApplication::translate("keyloom::UndoSteps", source.constData()), rest);
}

QString UndoCaption(const QString& text) {
    return Caption(UndoHistory::tr("&Undo"), UndoHistory::tr("%1 취소%2 (&U)"), text);
}

QString RedoCaption(const QString& text) {
    return Caption(UndoHistory::tr("&Redo"), UndoHistory::tr("%1 다시 실행%2 (&R)"), text);
}

}  // namespace

UndoHistory::UndoHistory(std::unique_ptr<UndoWindow> window, QObject* parent)
    : QObject(parent), m_window(std::move(window)) {
    setObjectName(QStringLiteral("undoHistory"));
    m_stack.setUndoLimit(kLimit);
}

void UndoHistory::Attach(QAction* undo, QAction* redo) {
    m_undo = undo;
    m_redo = redo;
    if (undo) {
        undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        undo->setEnabled(false);
        connect(undo, &QAction::triggered, this, &UndoHistory::Undo);
        connect(&m_stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
        connect(&m_stack, &QUndoStack::undoTextChanged, undo,
                [undo](const QString& text) { undo->setText(UndoCaption(text)); });
    }
    if (redo) {
        redo->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        redo->setEnabled(false);
        connect(redo, &QAction::triggered, this, &UndoHistory::Redo);
        connect(&m_stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
        connect(&m_stack, &QUndoStack::redoTextChanged, redo,
                [redo](const QString& text) { redo->setText(RedoCaption(text)); });
    }
}

void UndoHistory::Retranslate() {
    if (m_undo) m_undo->setText(UndoCaption(m_stack.undoText()));
    if (m_redo) m_redo->setText(RedoCaption(m_stack.redoText()));
}

void UndoHistory::RouteShortcutsFrom(QWidget* textBox) {
    if (textBox) textBox->installEventFilter(this);
}

bool UndoHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            // Left unaccepted, the key goes on to the window's shortcuts.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

UndoHistory::ViewTexts UndoHistory::CurrentTexts() const {
    return {m_window->Caption(), m_window->FileLocation()};
}

UndoHistory::Edit::Edit(UndoHistory& history, const QString& text)
    : m_history(&history), m_outer(history.m_recording++ == 0), m_text(text) {
    if (!m_outer) return;
    m_before = history.m_window->state();
    m_textsBefore = history.CurrentTexts();
    history.m_clearedWhileRecording = false;
}

UndoHistory::Edit::~Edit() {
    if (!m_history) return;
    --m_history->m_recording;
    if (m_outer) m_history->End(*this);
}

std::unique_ptr<UndoHistory::Edit> UndoHistory::Begin(const QString& text) {
    return std::unique_ptr<Edit>(new Edit(*this, text));
}

void UndoHistory::Record(const QString& text, const std::function<void()>& change) {
    const std::unique_ptr<Edit> edit = Begin(text);
    change();
}

void UndoHistory::End(Edit& edit) {
    // A change that started a new document (File > New inside it) leaves nothing to undo.
    if (m_clearedWhileRecording) return;
    DocumentDelta delta = DocumentDelta::Between(edit.m_before, m_window->state());
    const ViewTexts textsAfter = CurrentTexts();
    if (delta.Empty() && edit.m_textsBefore == textsAfter) return;
    m_stack.push(
        new DocumentStep(*this, edit.m_text, std::move(delta), edit.m_textsBefore, textsAfter));
}

void UndoHistory::Clear() {
    m_stack.clear();
    m_savedSinceClear = false;
    if (m_recording > 0) m_clearedWhileRecording = true;
}

void UndoHistory::MarkSaved() {
    m_stack.setClean();
    m_savedSinceClear = true;
}

void UndoHistory::Undo() {
    if (!m_stack.canUndo()) return;
    const EditorState& s = m_window->state();
    const FirmwareType type = s.firmwareType();
    const LayoutId layoutId = s.layoutId();
    m_stack.undo();
    SettleFlags();
    Redraw(type, layoutId);
}

void UndoHistory::Redo() {
    if (!m_stack.canRedo()) return;
    const EditorState& s = m_window->state();
    const FirmwareType type = s.firmwareType();
    const LayoutId layoutId = s.layoutId();
    m_stack.redo();
    SettleFlags();
    Redraw(type, layoutId);
}

void UndoHistory::Restore(const DocumentDelta& delta, DocumentDelta::Side side,
                          const ViewTexts& leaving, const ViewTexts& entering) {
    delta.Apply(m_window->state(), side);
    // Caption and "File : " box go back where the step changed them and nothing has changed
    // them since (Save names the saved file there).
    const ViewTexts now = CurrentTexts();
    if (leaving.caption != entering.caption && now.caption == leaving.caption)
        m_window->SetCaption(entering.caption);
    if (leaving.fileLocation != entering.fileLocation && now.fileLocation == leaving.fileLocation)
        m_window->SetFileLocation(entering.fileLocation);
}

void UndoHistory::SettleFlags() {
    // Until the first Save, each step's flags are exact: they were taken as it was made.
    if (!m_savedSinceClear) return;
    Document& document = m_window->state();
    const int index = m_stack.index();
    const int clean = m_stack.cleanIndex();
    if (index == clean) {
        document.PutBack(DocumentMoment{});
        return;
    }
    // Away from the saved point, whatever a step between here and there marked is unsaved. When
    // the saved point has left the history, every step counts.
    int first = 0;
    int last = m_stack.count();
    if (clean >= 0) {
        first = std::min(index, clean);
        last = std::max(index, clean);
    }
    DirtyFlags flags = document.dirtyFlags();
    for (int i = first; i < last; ++i)
        flags |= StepAt(m_stack, i)->delta().Flags(DocumentDelta::Side::After);
    DocumentMoment settled;
    settled.flags = flags;
    document.PutBack(settled);
}

void UndoHistory::Redraw(FirmwareType firmwareTypeBefore, LayoutId layoutIdBefore) {
    const EditorState& s = m_window->state();
    MainViews& views = m_window->views();
    const bool typeChanged = s.firmwareType() != firmwareTypeBefore;
    const bool layoutChanged = s.layoutId() != layoutIdBefore;
    // Another family has other layers; the same family keeps the layer shown.
    if (LayerNamesOf(s.firmwareType()).size() != LayerNamesOf(firmwareTypeBefore).size())
        views.FillLayerList(s.firmwareType());
    if (typeChanged || layoutChanged) views.PreparePalette();
    // Menus, view and position order follow firmware and layout.
    m_window->RefreshStatus();
    views.RefreshSourceView();
}

std::size_t UndoHistory::Bytes() const {
    std::size_t bytes = 0;
    for (int i = 0; i < m_stack.count(); ++i) bytes += StepAt(m_stack, i)->Bytes();
    return bytes;
}

}  // namespace keyloom
