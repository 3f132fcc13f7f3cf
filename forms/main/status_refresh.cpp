// The status refresh of the main window: menus, check marks, layer list, palette, view and
// position order follow the FirmwareType and LayoutId the document tells of; sizes and the
// status line every run. It runs when the window is shown and after each command (see
// main_window.h); the 100 ms tick tmrStatus runs it only while a modal window is open over the
// main window, and once after it closed.

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "core/catalogue/catalogue.h"
#include "core/image/stand_in.h"
#include "core/layouts/layout_table.h"
#include "forms/common/twips.h"
#include "forms/main/main_frames.h"
#include "forms/main/main_menus.h"
#include "forms/main/main_window.h"
#include "forms/main/status_names.h"

namespace keyloom {

namespace {

QString Entry(const char* name) {
    return QString::fromUtf8(name);
}

}  // namespace

void MainWindow::SetEnabled(const char* name, bool enabled) {
    m_menus->action(Entry(name))->setEnabled(enabled);
}
void MainWindow::SetVisible(const char* name, bool visible) {
    m_menus->action(Entry(name))->setVisible(visible);
}
void MainWindow::SetChecked(const char* name, bool checked) {
    m_menus->action(Entry(name))->setChecked(checked);
}

void MainWindow::RefreshStatus() {
    for (const char* name : {"mnuLoadKeymap", "mnuRestoreKeymap", "mnuExport", "mnuImport",
                             "mnuPrint", "mnuExportPicture", "mnuCompare"}) {
        QAction* entry = m_menus->action(QString::fromUtf8(name));
        entry->setEnabled(m_state.keymapLoaded() && entry->isVisible());
    }
    if (m_firmwareToDraw) RebuildForFirmwareType();
    ApplyRgbMenuRule();
    if (m_layoutToDraw) RebuildForLayout();
    // The layer strip's commands need a key map of a recognised firmware: without one there is
    // no layer to show or copy.
    const bool layers = m_state.keymapLoaded() && m_state.firmwareType() != firmware::kNone;
    for (QWidget* control :
         {static_cast<QWidget*>(m_parts.cboLayer), static_cast<QWidget*>(m_parts.cboToLayer),
          static_cast<QWidget*>(m_parts.cmdLayerCopy)})
        if (control && control->isEnabled() != layers) control->setEnabled(layers);
    // So does the Layer menu, whose entries choose layers of the list.
    SetEnabled("mnuLayer", layers);
    // The hint of the empty window stays until a firmware is there to edit.
    const bool empty = !m_state.keymapLoaded() || m_state.firmwareType() == firmware::kNone;
    if (QWidget* hint = m_lblEmptyHint->parentWidget(); hint->isHidden() == empty)
        hint->setVisible(empty);
    ResizeFrames();
    const QString status = StatusLine(m_state.layoutId(), m_state.firmwareType());
    // A document made from a bundled template says so while its code is the stand-in.
    const bool standIn = m_state.image().LineCount() > 0 && HasStandInCode(m_state.image());
    if (m_lblStandIn->isVisibleTo(m_lblStandIn->parentWidget()) != standIn)
        m_lblStandIn->setVisible(standIn);
    if (m_lblStatus->text() != status) m_lblStatus->setText(status);
    emit statusRefreshed();
}

void MainWindow::RebuildForFirmwareType() {
    m_firmwareToDraw = false;
    SetEnabled("mnuMacroEditor", false);
    SetVisible("mnuMacroEditor", false);
    SetEnabled("mnuStaticMacroEditor", false);
    SetVisible("mnuStaticMacroEditor", false);
    SetEnabled("mnuRGBColorPreset", false);

    for (const FirmwareFacts& f : FirmwareFactsTable()) {
        SetChecked(f.typeMenuEntry, false);
        SetEnabled(f.typeMenuEntry, false);
    }
    for (const FirmwareChoice& l : FirmwareChoices())
        if (!l.layoutMenuControl.empty()) SetEnabled(l.layoutMenuControl.c_str(), false);

    const FirmwareType type = m_state.firmwareType();
    if (type == firmware::kYrkCustom) {
        m_views->FillLayerList(type);
        SetEnabled("mnuFirmwareType", true);
        SetEnabled("mnuLayout", true);
        const char* typeEntry = FactsOfFirmware(type)->typeMenuEntry;
        SetEnabled(typeEntry, true);
        SetChecked(typeEntry, true);
        for (const FirmwareChoice& l : FirmwareChoices())
            if (IsCustomLayout(l.layoutId) && !l.layoutMenuControl.empty())
                SetEnabled(l.layoutMenuControl.c_str(), true);
        if (m_state.flags.EnableStaticMacroEditor) {
            SetEnabled("mnuStaticMacroEditor", true);
            SetVisible("mnuStaticMacroEditor", true);
        }
        SetEnabled("mnuTools", true);
        SetEnabled("mnuMacroEditor", false);
    } else if (IsOriginalFirmware(type)) {
        m_views->FillLayerList(type);
        SetEnabled("mnuFirmwareType", true);
        SetEnabled("mnuLayout", true);
        for (const FirmwareFacts& f : FirmwareFactsTable())
            if (IsOriginalFirmware(f.type)) SetEnabled(f.typeMenuEntry, true);
        const FirmwareFacts* facts = FactsOfFirmware(type);
        SetChecked(facts->typeMenuEntry, true);
        if (const FirmwareChoice* l = LayoutRowOf(facts->layout); l && !l->layoutMenuControl.empty())
            SetEnabled(l->layoutMenuControl.c_str(), true);
        SetEnabled("mnuTools", true);
        SetEnabled("mnuRGBColorPreset", false);
        if (m_state.flags.EnableMacroEditor) {
            SetEnabled("mnuMacroEditor", true);
            SetVisible("mnuMacroEditor", true);
        }
        // An original firmware has its own layout: the document tells of it, and the layout's
        // view follows below in this refresh.
        m_state.ChangeLayout(facts->layout);
    } else if (type == firmware::kNone) {
        SetEnabled("mnuTools", true);
        SetEnabled("mnuRGBColorPreset", false);
        // Only the layer list empties; the copy target list keeps its entries.
        if (m_parts.cboLayer) m_parts.cboLayer->clear();
    }
    m_views->PreparePalette();
}

void MainWindow::ApplyRgbMenuRule() {
    const bool offered = m_state.layoutId() != layout::kNone &&
                         (m_state.flags.RgbBuild || AlwaysRgb(m_state.layoutId()));
    SetEnabled("mnuRGBColorPreset", offered);
    if (offered)
        SetVisible("mnuRGBColorPreset", true);
    else if (!m_state.flags.RgbBuild)
        SetVisible("mnuRGBColorPreset", false);
}

void MainWindow::RebuildForLayout() {
    m_layoutToDraw = false;
    for (const FirmwareChoice& l : FirmwareChoices())
        if (!l.layoutMenuControl.empty()) SetChecked(l.layoutMenuControl.c_str(), false);
    m_views->HideAllViews();
    if (const FirmwareChoice* l = LayoutRowOf(m_state.layoutId());
        l && !l->layoutMenuControl.empty()) {
        SetEnabled(l->layoutMenuControl.c_str(), true);
        SetChecked(l->layoutMenuControl.c_str(), true);
    }
    m_views->ShowView(m_state.layoutId());
    m_views->LoadPositionOrder(m_state.layoutId());
    // The Yrk Custom palette writes to SelectedPosition: a position the new view has no key for
    // could take a click without being shown, so the selection is cleared until a key is clicked.
    if (m_state.firmwareType() == firmware::kYrkCustom) {
        const LayoutView* view = LayoutViewOf(m_state.layoutId());
        if (!view || !view->KeyAt(m_state.selectedPosition)) m_state.selectedPosition = -1;
    }
}

void MainWindow::ResizeFrames() {
    using namespace frames;
    FrameSizes s;
    int a = m_views->VisibleViewBottom();
    if (a < 0) a = kNoViewBottom;
    s.sourceHeight = a + kMargin;
    const int paletteBottom = m_views->VisiblePaletteBottom();
    if (paletteBottom >= 0) a = paletteBottom;
    s.chooseKeysTop = kSourceTop + s.sourceHeight + kGap;
    s.chooseKeysHeight = a + kGap;
    s.windowHeight = s.chooseKeysTop + s.chooseKeysHeight + kBelow;
    if (s.windowHeight == m_sizes.windowHeight && s.sourceHeight == m_sizes.sourceHeight &&
        s.chooseKeysTop == m_sizes.chooseKeysTop && s.chooseKeysHeight == m_sizes.chooseKeysHeight)
        return;
    m_sizes = s;

    m_fraSource->setGeometry(TwipsRect(kLeft, kSourceTop, kWidth, s.sourceHeight));
    m_fraChooseKeys->setGeometry(TwipsRect(kLeft, s.chooseKeysTop, kWidth, s.chooseKeysHeight));
    const int below = s.chooseKeysTop + s.chooseKeysHeight;
    m_lblFileLocation->setGeometry(TwipsRect(kLeft, below + 75, 600, 285));
    m_txtFileLocation->setGeometry(TwipsRect(720, below + 60, 10455, 315));
    // The window's height counts its client area with the menu bar; the title bar is the
    // window manager's.
    FitToScreen();
}

}  // namespace keyloom
