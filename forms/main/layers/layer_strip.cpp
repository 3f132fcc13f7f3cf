#include "forms/main/layers/layer_strip.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "core/catalogue/firmware_ids.h"
#include "core/layouts/layer_sets.h"
#include "forms/shared/step_names.h"

namespace keyloom {

namespace {

bool IsUpOrDown(const QKeyEvent* key) {
    return key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
}

// Tab and Shift+Tab move the keyboard on to the next control; they never reach the list's
// text, and swallowing them would trap the keyboard in the list.
bool IsFocusMove(const QKeyEvent* key) {
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

}  // namespace

LayerStrip::LayerStrip(const MainWindowParts& parts, MainState& state, DialogService& dialogs,
                       Redraw redraw, QObject* parent)
    : QObject(parent),
      m_parts(parts),
      m_state(state),
      m_dialogs(dialogs),
      m_redraw(std::move(redraw)) {
    if (QComboBox* list = m_parts.cboLayer) {
        connect(list, &QComboBox::currentIndexChanged, this, [this] { OnLayerSelected(); });
        connect(list, &QComboBox::editTextChanged, this, [this] { OnLayerSelected(); });
        list->installEventFilter(this);
        if (QLineEdit* edit = list->lineEdit()) {
            edit->installEventFilter(this);
            edit->setContextMenuPolicy(Qt::NoContextMenu);  // no pasting either
            edit->setAcceptDrops(false);
        }
    }
    // Enter in a list's text part would add the typed text as a new entry; the lists hold only
    // the family's layers, and a typed target that matches none counts as the first layer.
    for (QComboBox* each : {m_parts.cboLayer, m_parts.cboToLayer})
        if (each) each->setInsertPolicy(QComboBox::NoInsert);
    if (m_parts.cmdLayerCopy)
        connect(m_parts.cmdLayerCopy, &QPushButton::clicked, this, [this] { CopyLayer(); });
    ConnectSwapAndClear();
    if (m_parts.chkApplyAllLayer) m_parts.chkApplyAllLayer->installEventFilter(this);
    // Layer menu: each entry chooses the layer of its name in the layer list, as a choice in
    // the list does (the view shows it).
    for (const LayerMenuEntry& entry : LayerMenuEntries(m_parts))
        if (entry.action)
            connect(entry.action, &QAction::triggered, this, [this, names = entry.layerNames] {
                const int index = LayerMenuIndex(m_parts.cboLayer, names);
                if (index >= 0) m_parts.cboLayer->setCurrentIndex(index);
            });
}

std::vector<LayerStrip::LayerMenuEntry> LayerStrip::LayerMenuEntries(const MainWindowParts& parts) {
    // The layer each entry names, in the originals' and in the Yrk Custom list.
    return {{parts.mnuLayerNormal, {"Layer Normal", "Layer 1"}},
            {parts.mnuLayerFn, {"Layer FN", "Layer FN1"}},
            {parts.mnuLayerFn2, {"Layer FN2"}}};
}

int LayerStrip::LayerMenuIndex(const QComboBox* list, const QStringList& names) {
    if (!list) return -1;
    for (const QString& name : names)
        if (const int i = list->findText(name, Qt::MatchExactly); i >= 0) return i;
    return -1;
}

void LayerStrip::UpdateLayerMenu() {
    for (const LayerMenuEntry& entry : LayerMenuEntries(m_parts))
        if (entry.action)
            entry.action->setEnabled(LayerMenuIndex(m_parts.cboLayer, entry.layerNames) >= 0);
}

int LayerStrip::IndexOfText(const QComboBox* list) {
    const QString text = list->currentText();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) == text) return i;
    return -1;
}

void LayerStrip::FillLayerList(FirmwareType firmwareType) {
    QComboBox* list = m_parts.cboLayer;
    QComboBox* target = m_parts.cboToLayer;
    if (!list) return;
    const auto names = LayerNamesOf(firmwareType);
    if (firmwareType == firmware::kNone) {
        {
            const QSignalBlocker block(list);
            list->clear();
        }
        UpdateLayerMenu();
        return;
    }
    if (names.empty()) return;
    {
        const QSignalBlocker block(list);
        list->clear();
        for (const auto name : names)
            list->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        list->setCurrentIndex(0);
    }
    // Selecting the first entry raises the list's selection handling at once.
    OnLayerSelected();
    if (target) {
        const QSignalBlocker block(target);
        target->clear();
        for (int i = 0; i < list->count(); ++i) target->addItem(list->itemText(i));
        target->setCurrentIndex(0);
    }
    UpdateLayerMenu();
}

void LayerStrip::OnLayerSelected() {
    // Emptying the list is no choice of a layer.
    if (!m_parts.cboLayer || m_parts.cboLayer->count() == 0) return;
    SyncCurrentLayer();
    if (m_redraw.highlightPosition) m_redraw.highlightPosition(m_state.selectedPosition);
}

void LayerStrip::SyncCurrentLayer() {
    QComboBox* list = m_parts.cboLayer;
    if (!list) return;
    const int match = IndexOfText(list);
    if (match >= 0 && match != list->currentIndex()) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(match);
    }
    const int selected = list->currentIndex();
    if (selected == m_state.currentLayer) return;
    m_state.currentLayer = selected;
    if (m_redraw.refreshSourceView) m_redraw.refreshSourceView();
}

void LayerStrip::CopyLayer() {
    QComboBox* source = m_parts.cboLayer;
    QComboBox* target = m_parts.cboToLayer;
    if (!source || !target) return;
    const int s = std::max(IndexOfText(source), 0);
    const int t = std::max(IndexOfText(target), 0);
    if (s == t) {
        m_dialogs.Inform(tr("원본과 대상이 같습니다."), tr("레이어 복사"), DialogIcon::Exclamation);
        return;
    }
    const QString question = tr("%1을(를) %2(으)로 복사합니다.\r\n진행하시겠습니까?")
                                 .arg(source->currentText(), target->currentText());
    if (!m_dialogs.AskYesNo(question, tr("레이어 복사"), DialogIcon::Information)) return;
    if (s >= kKeymapLayers || t >= kKeymapLayers) return;
    const QString step = StepName(
        steps::kCopyLayer, QStringLiteral("%1 → %2").arg(source->itemText(s), target->itemText(t)));
    m_parts.RecordChange(step, [&] {
        m_state.CopyLayer(s, t);
        if (m_redraw.refreshSourceView) m_redraw.refreshSourceView();
    });
}

bool LayerStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parts.cmdLayerCopy && event->type() == QEvent::EnabledChange)
        UpdateSwapAndClear();
    QComboBox* list = m_parts.cboLayer;
    const bool onList = list && (watched == list || watched == list->lineEdit());
    if (onList) {
        switch (event->type()) {
            case QEvent::KeyPress:
                // Only Up and Down reach the list; its text is always one of its entries.
                if (!IsUpOrDown(static_cast<QKeyEvent*>(event)) &&
                    !IsFocusMove(static_cast<QKeyEvent*>(event))) {
                    event->accept();
                    return true;
                }
                break;
            case QEvent::InputMethod:
                event->accept();
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
                // The middle button would paste the X selection into the text part.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
                    event->accept();
                    return true;
                }
                break;
            case QEvent::KeyRelease:
                SyncCurrentLayer();
                break;
            case QEvent::FocusOut:
                if (watched == list) SyncCurrentLayer();
                break;
            default:
                break;
        }
        return false;
    }
    if (watched == m_parts.chkApplyAllLayer && event->type() == QEvent::MouseButtonRelease &&
        !m_forwardingRelease && list) {
        // Released under the mouse: once the check box has taken the click, the keyboard goes
        // to the layer list. (Moving the focus first would cancel the click.)
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_parts.chkApplyAllLayer->rect().contains(mouse->position().toPoint())) return false;
        m_forwardingRelease = true;
        QCoreApplication::sendEvent(watched, event);
        m_forwardingRelease = false;
        list->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

}  // namespace keyloom
