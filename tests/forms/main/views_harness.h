#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "core/catalogue/catalogue.h"
#include "core/editor_state.h"
#include "core/layouts/layout_table.h"
#include "forms/common/twips.h"
#include "forms/fake_dialogs.h"
#include "forms/main/main_frames.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/palettes/palette_widget.h"
#include "forms/main/views/layout_view_widget.h"
#include "support/document_flags.h"
#include "support/document_moments.h"

namespace keyloom::testing {

// The frames and layer-strip controls that the main window hands to the views, built bare,
// with the views on them. Tests reach every control by object name.
struct ViewsHarness {
    QWidget window;
    MainState state;
    FakeDialogs dialogs;
    MainWindowParts parts;
    std::unique_ptr<MainViewsImpl> views;

    ViewsHarness() {
        window.resize(TwipsToPixels(11385), TwipsToPixels(10740));
        // The main window's own frames, made tall enough for every view and palette.
        parts = BuildMainFrames(&window).parts;
        parts.sourceFrame->setGeometry(
            TwipsRect(frames::kLeft, frames::kSourceTop, frames::kWidth, 3615));
        parts.chooseKeysFrame->setGeometry(TwipsRect(frames::kLeft, 3840, frames::kWidth, 6000));
        for (auto [slot, name] : {std::pair{&parts.mnuLayerNormal, "mnuLayerNormal"},
                                  std::pair{&parts.mnuLayerFn, "mnuLayerFn"},
                                  std::pair{&parts.mnuLayerFn2, "mnuLayerFn2"}}) {
            *slot = new QAction(name, &window);
            (*slot)->setObjectName(name);
        }
        views = std::make_unique<MainViewsImpl>(parts, state, dialogs);
        views->InitViews();
        window.show();
    }
    ~ViewsHarness() { views.reset(); }

    // What File > New and the next status tick do for a firmware and layout; layer l of
    // position p holds code 4 + (p % 26) (a letter) unless fill says otherwise.
    void Open(FirmwareType firmwareType, LayoutId layoutId) {
        testing::EditKeymap(state, [](Keymap& keymap) {
            for (int p = 0; p < kKeymapPositions; ++p)
                for (int l = 0; l < kKeymapLayers; ++l) keymap[p][l] = 4 + p % 26;
        });
        testing::SetFirmwareType(state, firmwareType);
        testing::SetLayout(state, layoutId);
        testing::SetKeymapLoaded(state, true);
        SetKeymapDirty(state, false);
        views->FillLayerList(state.firmwareType());
        views->PreparePalette();
        views->HideAllViews();
        views->ShowView(state.layoutId());
        views->LoadPositionOrder(state.layoutId());
        views->HighlightPosition(-1);
        views->RefreshSourceView();
    }

    template <typename T>
    T* Find(const QString& name) const {
        return window.findChild<T*>(name);
    }
    const LayoutView& Layout() const { return *LayoutViewOf(state.layoutId()); }
    CellLabel* Key(int position) const {
        return Find<CellLabel>(QString::fromStdString(Layout().labels) + "_" +
                               QString::number(position));
    }
    CellLabel* Entry(int code) const {
        const char* array = state.firmwareType() == firmware::kYrkCustom ? "lblKeyCode_YrkCustom_"
                                                                         : "lblKeyCode_BH_";
        return Find<CellLabel>(array + QString::number(code));
    }
};

}  // namespace keyloom::testing
