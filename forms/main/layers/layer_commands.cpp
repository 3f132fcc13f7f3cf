// "Swap" and "Clear" of the layer strip: they follow Copy Layer's rules (the source and target
// lists name the layers, a layer never acts on itself, only the firmware's own layers), mark
// the key map changed and are one undo step each.

#include <QComboBox>
#include <QPushButton>
#include <algorithm>

#include "core/layouts/layer_sets.h"
#include "forms/main/layers/layer_strip.h"
#include "forms/shared/step_names.h"

namespace keyloom {

void LayerStrip::ConnectSwapAndClear() {
    if (m_parts.cmdLayerSwap)
        connect(m_parts.cmdLayerSwap, &QPushButton::clicked, this, [this] { SwapLayers(); });
    if (m_parts.cmdLayerClear)
        connect(m_parts.cmdLayerClear, &QPushButton::clicked, this, [this] { ClearLayer(); });
    if (m_parts.cmdLayerCopy) m_parts.cmdLayerCopy->installEventFilter(this);
    if (QComboBox* list = m_parts.cboLayer) {
        const auto update = [this] { UpdateSwapAndClear(); };
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, update);
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this, update);
        connect(list->model(), &QAbstractItemModel::modelReset, this, update);
    }
    UpdateSwapAndClear();
}

void LayerStrip::UpdateSwapAndClear() {
    const bool offered = m_parts.cboLayer && m_parts.cboLayer->count() > 0 &&
                         (!m_parts.cmdLayerCopy || m_parts.cmdLayerCopy->isEnabled());
    for (QPushButton* button : {m_parts.cmdLayerSwap, m_parts.cmdLayerClear})
        if (button) button->setEnabled(offered);
}

void LayerStrip::SwapLayers() {
    QComboBox* source = m_parts.cboLayer;
    QComboBox* target = m_parts.cboToLayer;
    if (!source || !target || source->count() == 0) return;
    const int s = std::max(IndexOfText(source), 0);
    const int t = std::max(IndexOfText(target), 0);
    if (s == t) {
        m_dialogs.Inform(tr("원본과 대상이 같습니다."), tr("레이어 바꾸기"),
                         DialogIcon::Exclamation);
        return;
    }
    const auto layers = static_cast<int>(LayerNamesOf(m_state.firmwareType()).size());
    if (s >= layers || t >= layers) return;
    const QString step = StepName(
        steps::kSwap, QStringLiteral("%1 ↔ %2").arg(source->itemText(s), target->itemText(t)));
    m_parts.RecordChange(step, [&] {
        m_state.SwapLayers(s, t);
        if (m_redraw.refreshSourceView) m_redraw.refreshSourceView();
    });
}

void LayerStrip::ClearLayer() {
    QComboBox* source = m_parts.cboLayer;
    if (!source || source->count() == 0) return;
    const int s = std::max(IndexOfText(source), 0);
    if (s >= static_cast<int>(LayerNamesOf(m_state.firmwareType()).size())) return;
    const QString name = source->itemText(s);
    const QString question = tr("%1을(를) 비웁니다.\r\n진행하시겠습니까?").arg(name);
    if (!m_dialogs.AskYesNo(question, tr("레이어 지우기"), DialogIcon::Information)) return;
    m_parts.RecordChange(StepName(steps::kClear, name), [&] {
        // All 256 positions, as Copy Layer copies them; 0x00 is also what a position without a
        // key holds in layer 7 ("Layer Temporarily").
        m_state.ClearLayer(s);
        if (m_redraw.refreshSourceView) m_redraw.refreshSourceView();
    });
}

}  // namespace keyloom
