#include "forms/main/main_views_impl.h"

#include <QApplication>
#include <QPalette>
#include <array>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/layouts/layout_table.h"
#include "core/palettes/palette_table.h"
#include "forms/common/fonts.h"
#include "forms/common/twips.h"
#include "forms/main/layers/layer_strip.h"
#include "forms/main/palettes/palette_widget.h"
#include "forms/main/views/layout_view_widget.h"

namespace keyloom {

namespace {

const QColor kNormalBack(0xE0, 0xE0, 0xE0);
const QColor kSelectedBack(0x40, 0x40, 0x40);
const QColor kDiffersText(0xFF, 0x00, 0x00);

QColor NormalText() {
    return QApplication::palette().color(QPalette::ButtonText);
}
QColor SelectedText() {
    return QApplication::palette().color(QPalette::HighlightedText);
}

QString Name(const KeyNameTable& names, int code) {
    if (code < 0 || code > 255) return {};
    return QString::fromStdString(names[static_cast<size_t>(code)]);
}

// The largest position a click selects: Gorsk 135, the other original views 125; the Yrk
// Custom views take positions below 108.
bool ClickSelects(const LayoutView& view, int position) {
    if (view.IsCustom()) return position < 108;
    return position <= (view.Serves(layout::kGorsk) ? 135 : 125);
}

bool RightClearReaches(const LayoutView& view, int position) {
    if (!view.rightClear) return false;
    return position < (view.IsCustom() ? 108 : 135);
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kKeymapLayers;
}

// How an undo step names a key: its caption, or its code where the caption is blank.
QString StepKeyName(const QString& caption, int code) {
    const QString name = caption.trimmed();
    return name.isEmpty() ? QStringLiteral("code %1").arg(code) : name;
}

// "layer 2" for layer index 1; "all layers" for Apply to all layer.
QString StepLayers(bool allLayers, int layer) {
    return allLayers ? QStringLiteral("all layers") : QStringLiteral("layer %1").arg(layer + 1);
}

}  // namespace

struct MainViewsImpl::Impl {
    MainWindowParts parts;
    EditorState& state;
    DialogService& dialogs;
    std::vector<LayoutViewWidget*> views;
    PaletteWidget* original = nullptr;
    PaletteWidget* yrk = nullptr;
    PaletteStates originalStates = InitialPaletteStates(PaletteId::Original);
    PaletteStates yrkStates = InitialPaletteStates(PaletteId::YrkCustom);
    std::unique_ptr<LayerStrip> strip;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    // The main window's key table and the firmware and layout it was built for.
    KeyNameTable keyNames{};
    int keyNamesFirmware = -1;
    int keyNamesLayout = -1;

    Impl(const MainWindowParts& p, EditorState& s, DialogService& d)
        : parts(p), state(s), dialogs(d) {}

    bool ApplyAllLayers() const {
        return parts.chkApplyAllLayer && parts.chkApplyAllLayer->isChecked();
    }
};

MainViewsImpl::MainViewsImpl(const MainWindowParts& parts, EditorState& state,
                             DialogService& dialogs)
    : m(std::make_unique<Impl>(parts, state, dialogs)) {
    InstallKoreanFontFallbacks();
    const QFont designed = KoreanFont(QStringLiteral("돋움체"), 9);
    for (const LayoutView& layout : BuiltinLayoutViews()) {
        auto* view = new LayoutViewWidget(layout, parts.sourceFrame);
        view->move(TwipsToPixels(kViewCentre - layout.width / 2), TwipsToPixels(kViewTop));
        for (CellLabel* label : view->labels()) {
            label->setFont(designed);
            label->SetColours(kNormalBack, NormalText());
        }
        view->hide();
        QObject::connect(view, &LayoutViewWidget::keyClicked, m->context.get(),
                         [this, view](int i) {
                             if (!ClickSelects(view->view(), i)) return;
                             if (view->view().IsCustom()) m->state.selectedPosition = i;
                             HighlightPosition(i);
                         });
        QObject::connect(view, &LayoutViewWidget::keyRightReleased, m->context.get(),
                         [this, view](int i) { ClearKey(*view, i); });
        m->views.push_back(view);
    }

    const QFont entryFont = KoreanFont(QStringLiteral("돋움체"), 8);
    for (bool yrk : {false, true}) {
        auto* palette =
            new PaletteWidget(yrk ? YrkCustomPalette() : OriginalPalette(), parts.chooseKeysFrame);
        palette->move(TwipsToPixels(kPaletteLeft), TwipsToPixels(kPaletteTop));
        for (CellLabel* label : palette->entries()) label->setFont(entryFont);
        for (CellLabel* label : palette->headings()) label->setFont(entryFont);
        palette->hide();
        QObject::connect(palette, &PaletteWidget::entryClicked, m->context.get(),
                         [this, yrk](int code) { AssignKey(yrk, code); });
        (yrk ? m->yrk : m->original) = palette;
    }

    m->strip = std::make_unique<LayerStrip>(
        parts, state, dialogs,
        LayerStrip::Redraw{[this] { RefreshSourceView(); },
                           [this](int position) { HighlightPosition(position); }});
}

MainViewsImpl::~MainViewsImpl() = default;

LayoutViewWidget* MainViewsImpl::ViewOfLayout(int layoutId) const {
    for (LayoutViewWidget* view : m->views)
        if (view->view().Serves(layoutId)) return view;
    return nullptr;
}

PaletteWidget* MainViewsImpl::Palette(bool yrkCustom) const {
    return yrkCustom ? m->yrk : m->original;
}

void MainViewsImpl::InitViews() {
    HideAllViews();
    const FeatureFlags& flags = m->state.flags;
    const QFont font = KoreanFont(QStringLiteral("돋움체"), 8);
    auto prepare = [&](std::initializer_list<int> layouts) {
        for (int id : layouts)
            if (LayoutViewWidget* view = ViewOfLayout(id))
                for (CellLabel* label : view->labels()) {
                    label->setAlignment(Qt::AlignCenter);
                    label->setText(QString());
                    label->SetColours(kNormalBack, NormalText());
                    label->setFont(font);
                }
    };
    // Each palette is captioned from its own family's table.
    auto caption = [&](PaletteWidget* palette, KeyTableVariant variant) {
        const KeyNameTable names = LoadKeyNames(variant, flags, m->state.layoutId);
        for (CellLabel* label : palette->entries()) {
            label->setText(Name(names, label->index()));
            label->setFont(font);
        }
    };
    // The Orvane Custom view is not prepared: it keeps its designed look until redrawn.
    if (flags.EnableYrkCustom) {
        prepare({layout::kTessitCustom, layout::kHeskCustom, layout::kBanthCirroCustom,
                 layout::kWrellCustom});
        caption(m->yrk, KeyTableVariant::YrkCustom);
    }
    if (flags.EnableOriginalFirmwares) {
        prepare({layout::kOrvane, layout::kGorsk, layout::kTessit, layout::kNubra});
        caption(m->original, KeyTableVariant::GorskOrvane);
    }
}

const KeyNameTable& MainViewsImpl::KeyNames() const {
    const EditorState& s = m->state;
    if (s.firmwareType != m->keyNamesFirmware || s.layoutId != m->keyNamesLayout) {
        m->keyNames = FirmwareKeyNames(s.firmwareType, s.layoutId, s.flags);
        m->keyNamesFirmware = s.firmwareType;
        m->keyNamesLayout = s.layoutId;
    }
    return m->keyNames;
}

void MainViewsImpl::HideAllViews() {
    for (LayoutViewWidget* view : m->views) view->hide();
}

void MainViewsImpl::ShowView(int layoutId) {
    if (LayoutViewWidget* view = ViewOfLayout(layoutId)) view->show();
}

void MainViewsImpl::LoadPositionOrder(int layoutId) {
    keyloom::LoadPositionOrder(layoutId, m->state.nextIndex);
}

int MainViewsImpl::VisibleViewBottom() const {
    for (LayoutViewWidget* view : m->views)
        if (!view->isHidden()) return kViewTop + view->view().height;
    return -1;
}

int MainViewsImpl::VisiblePaletteBottom() const {
    for (PaletteWidget* palette : {m->original, m->yrk})
        if (!palette->isHidden()) return kPaletteTop + palette->layout().height;
    return -1;
}

void MainViewsImpl::FillLayerList(int firmwareType) {
    m->strip->FillLayerList(firmwareType);
}
void MainViewsImpl::CopyLayer() {
    m->strip->CopyLayer();
}

void MainViewsImpl::PreparePalette() {
    m->original->hide();
    m->yrk->hide();
    EditorState& s = m->state;
    const PaletteChoice choice =
        PreparePaletteRules(s.firmwareType, s.layoutId, s.flags, m->originalStates, m->yrkStates);
    if (!choice.shown) return;
    const KeyNameTable& names = KeyNames();
    const bool yrk = *choice.shown == PaletteId::YrkCustom;
    PaletteWidget* palette = yrk ? m->yrk : m->original;
    palette->Apply(yrk ? m->yrkStates : m->originalStates);
    for (int code : choice.recaption)
        if (CellLabel* entry = palette->Entry(code)) entry->setText(Name(names, code));
    palette->show();
}

void MainViewsImpl::RefreshSourceView() {
    EditorState& s = m->state;
    const int ft = s.firmwareType;
    const KeyNameTable& names = KeyNames();

    // Which views get captions from the Keymap: an original firmware's own view, or every
    // Yrk Custom view. Every other caption is cleared.
    std::vector<LayoutViewWidget*> drawn;
    if (s.keymapLoaded) {
        if (ft == firmware::kYrkCustom) {
            for (LayoutViewWidget* view : m->views)
                if (view->view().IsCustom()) drawn.push_back(view);
        } else if (LayoutViewWidget* view = ViewOfLayout(LayoutOfOriginal(ft))) {
            drawn.push_back(view);
        }
    }
    const int layer = s.currentLayer;
    for (LayoutViewWidget* view : m->views) {
        const bool draw = std::find(drawn.begin(), drawn.end(), view) != drawn.end();
        for (CellLabel* label : view->labels()) {
            const int i = label->index();
            if (draw && ValidLayer(layer) && i <= view->view().resetLast) {
                const QString name = Name(names, s.keymap[i][layer]);
                if (!name.isNull()) {
                    label->SetCaption(name);
                    continue;
                }
            }
            if (!label->text().isEmpty()) label->setText(QString());
        }
    }
    HighlightPosition(FindSelectedPosition());
}

int MainViewsImpl::FindSelectedPosition() const {
    const LayoutViewWidget* view = ViewOfLayout(m->state.layoutId);
    if (!view) return -1;
    const bool custom = view->view().IsCustom();
    for (int i = 0; i <= view->view().resetLast; ++i) {
        const CellLabel* label = view->Label(i);
        if (!label || (custom && label->isHidden())) continue;
        if (label->backColour() == kSelectedBack) return i;
    }
    return -1;
}

void MainViewsImpl::HighlightPosition(int position) {
    if (LayoutViewWidget* view = ViewOfLayout(m->state.layoutId)) {
        const LayoutView& layout = view->view();
        const QColor text = NormalText();
        for (CellLabel* label : view->labels())
            if (label->index() >= layout.resetFirst && label->index() <= layout.resetLast)
                label->SetColours(kNormalBack, text);
        if (CellLabel* label = view->Label(position))
            label->SetColours(kSelectedBack, SelectedText());
    }
    MarkLayerDifferences();
}

void MainViewsImpl::MarkLayerDifferences() {
    const EditorState& s = m->state;
    LayoutViewWidget* view = nullptr;
    int lastLayer = 1;  // layers compared with layer 0
    if (IsOriginalFirmware(s.firmwareType)) {
        view = ViewOfLayout(LayoutOfOriginal(s.firmwareType));
    } else if (s.firmwareType == firmware::kYrkCustom) {
        view = ViewOfLayout(s.layoutId);
        if (view && !view->view().IsCustom()) view = nullptr;
        lastLayer = 6;  // the temporary layer 7 is not compared
    }
    if (!view) return;
    // Marked ranges: Orvane 0..101, Gorsk 0..95, Tessit and Nubra 0..113, Yrk Custom 0..107.
    const int last = view->view().resetLast;
    for (CellLabel* label : view->labels()) {
        const int p = label->index();
        if (p > last) continue;
        const auto& layers = s.keymap[p];
        for (int l = 1; l <= lastLayer; ++l)
            if (layers[0] != layers[l]) {
                label->SetColours(label->backColour(), kDiffersText);
                break;
            }
    }
}

int MainViewsImpl::NextPosition(int position) const {
    return keyloom::NextPosition(m->state.nextIndex, position);
}

void MainViewsImpl::AssignKey(bool yrkCustomPalette, int code) {
    EditorState& s = m->state;
    PaletteWidget* palette = yrkCustomPalette ? m->yrk : m->original;
    const CellLabel* entry = palette->Entry(code);
    if (!entry) return;
    const QString caption = entry->text();

    int p = 0;
    LayoutViewWidget* view = nullptr;
    if (!yrkCustomPalette) {
        p = FindSelectedPosition();
        if (p < 0) return;  // nothing selected: nothing changes
        view = ViewOfLayout(LayoutOfOriginal(s.firmwareType));
    } else {
        p = s.selectedPosition;
        if (p < 0 || p >= kKeymapPositions) return;
        if (s.firmwareType == firmware::kYrkCustom) {
            view = ViewOfLayout(s.layoutId);
            if (view && !view->view().IsCustom()) view = nullptr;
        }
    }
    const bool allLayers = m->ApplyAllLayers();
    const QString step = QStringLiteral("assign %1 to %2, key %3")
                             .arg(StepKeyName(caption, code), StepLayers(allLayers, s.currentLayer))
                             .arg(p);
    m->parts.RecordChange(step, [&] {
        s.keymapDirty = true;

        // The code stored is the one the caption now shown at p names; a position without a
        // label stores 0.
        int stored = 0;
        if (CellLabel* label = view ? view->Label(p) : nullptr) {
            label->SetCaption(caption);
            stored = KeyCodeOfName(KeyNames(), label->text().toStdString());
            if (stored < 0) stored = code;  // never store a code the table does not name
        }

        auto& layers = s.keymap[p];
        if (allLayers) {
            // Every layer of the family but the temporary layer 7 of Yrk Custom.
            const int last = yrkCustomPalette ? 6 : 1;
            for (int l = 0; l <= last; ++l) layers[l] = stored;
        } else if (ValidLayer(s.currentLayer)) {
            layers[s.currentLayer] = stored;
        }

        const int next = NextPosition(p);
        if (yrkCustomPalette) s.selectedPosition = next;
        HighlightPosition(next);
    });
}

void MainViewsImpl::ClearKey(LayoutViewWidget& view, int position) {
    if (!RightClearReaches(view.view(), position)) return;
    const int layer = m->state.currentLayer;
    const QString step =
        QStringLiteral("clear %1, key %2").arg(StepLayers(false, layer)).arg(position);
    m->parts.RecordChange(step, [&] {
        if (CellLabel* label = view.Label(position)) {
            label->setText(QStringLiteral(" "));
            label->setToolTip(QString());
        }
        if (ValidLayer(layer)) m->state.keymap[position][layer] = 0;
        // The key map changed: a later New or Open must ask first.
        m->state.keymapDirty = true;
    });
}

std::unique_ptr<MainViews> CreateMainViews(const MainWindowParts& parts, EditorState& state,
                                           DialogService& dialogs) {
    return std::make_unique<MainViewsImpl>(parts, state, dialogs);
}

}  // namespace keyloom
