#include "forms/main/main_views_impl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/layouts/layer_sets.h"
#include "core/layouts/layout_table.h"
#include "core/palettes/palette_table.h"
#include "core/sheets/layer_sheet.h"
#include "forms/common/fonts.h"
#include "forms/common/twips.h"
#include "forms/main/layers/layer_strip.h"
#include "forms/main/palettes/palette_widget.h"
#include "forms/main/views/key_grid.h"
#include "forms/main/views/layout_view_widget.h"
#include "forms/shared/step_names.h"

namespace keyloom {

namespace {

const QColor kNormalBack(0xE0, 0xE0, 0xE0);
const QColor kSelectedBack(0x40, 0x40, 0x40);
// The "differs from layer 0" mark: a red that keeps a contrast of 4.5:1 or more with the key's
// back colour, dark on a normal key (5.6:1 on #E0E0E0), light on the selected one (5.1:1 on
// #404040). Pure red would give 3.0:1 and 2.6:1.
const QColor kDiffersText(0xB0, 0x00, 0x00);
const QColor kDiffersSelectedText(0xFF, 0x99, 0x99);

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

// The largest position a click selects is a property of the layout's catalogue row.
bool ClickSelects(const LayoutView& view, int position) {
    const FirmwareChoice* row =
        view.layoutIds.empty() ? nullptr : LayoutRowOf(view.layoutIds.front());
    return row && position <= row->clickLast;
}

bool RightClearReaches(const LayoutView& view, int position) {
    if (!view.rightClear) return false;
    return position < (view.IsCustom() ? 108 : 135);
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kKeymapLayers;
}

// How an undo step names a key code: its caption, or "(빈 키)" for the blank one.
QString StepKeyName(const QString& caption) {
    const QString name = caption.simplified();
    return name.isEmpty() ? QCoreApplication::translate("keyloom::MainViews", "(빈 키)") : name;
}

// How an undo step names a key of the picture: its legend ("Caps"), as the keyboard shows it.
QString StepPositionName(LayoutId layoutId, int position) {
    const LayoutView* view = LayoutViewOf(layoutId);
    const LayoutKey* key = view ? view->KeyAt(position) : nullptr;
    if (!key || key->legend.empty())
        return QCoreApplication::translate("keyloom::MainViews", "키 %1").arg(position);
    return QString::fromStdString(key->legend).simplified();
}

// The layer as the layer list names it ("Layer FN1"); "모든 레이어" for Apply to all layer.
QString StepLayers(bool allLayers, FirmwareType firmwareType, int layer) {
    if (allLayers) return QCoreApplication::translate("keyloom::MainViews", "모든 레이어");
    const auto names = LayerNamesOf(firmwareType);
    if (layer >= 0 && layer < static_cast<int>(names.size()))
        return QString::fromUtf8(names[static_cast<size_t>(layer)].data(),
                                 static_cast<qsizetype>(names[static_cast<size_t>(layer)].size()));
    return QCoreApplication::translate("keyloom::MainViews", "레이어 %1").arg(layer + 1);
}

}  // namespace

struct MainViewsImpl::Impl {
    MainWindowParts parts;
    MainState& state;
    DialogService& dialogs;
    // One slot per built-in layout view, in BuiltinLayoutViews() order; a view's widget is built
    // the first time anything asks for it (most programs only ever show one or two layouts).
    std::vector<LayoutViewWidget*> views;
    PaletteWidget* original = nullptr;  // built the first time it is asked for
    PaletteWidget* yrk = nullptr;
    PaletteStates originalStates = InitialPaletteStates(PaletteId::Original);
    PaletteStates yrkStates = InitialPaletteStates(PaletteId::YrkCustom);
    std::unique_ptr<LayerStrip> strip;
    // File > Compare With: the other file's key map while a comparison runs.
    std::optional<Keymap> compared;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    // The main window's key table and the firmware and layout it was built for (none yet).
    KeyNameTable keyNames{};
    std::optional<FirmwareType> keyNamesFirmware;
    std::optional<LayoutId> keyNamesLayout;
    // InitViews has run (views built later are prepared as it would have prepared them), with
    // the layout it saw; RefreshSourceView has run (views built later get their captions drawn).
    bool initialised = false;
    LayoutId initLayout = layout::kNone;
    bool redrawn = false;
    // PrepareAhead's work while it lasts: what is left to build (each gives nothing when its
    // widget was built for real meanwhile), the throwaway widget being painted, the top of its
    // next band and the strip the bands are painted into.
    struct Preparation {
        std::vector<std::function<std::unique_ptr<QWidget>()>> makers;
        size_t next = 0;
        std::unique_ptr<QWidget> widget;
        int top = 0;
        QImage canvas;
    };
    std::optional<Preparation> preparation;

    Impl(const MainWindowParts& p, MainState& s, DialogService& d)
        : parts(p), state(s), dialogs(d), views(BuiltinLayoutViews().size(), nullptr) {}

    bool ApplyAllLayers() const {
        return parts.chkApplyAllLayer && parts.chkApplyAllLayer->isChecked();
    }
};

namespace {

// InitViews prepares the views of each family only when its edition switch is on, and not
// those whose rows say otherwise (Orvane Custom keeps its designed look until redrawn).
bool PreparedAtStart(const LayoutView& view, const FeatureFlags& flags) {
    for (const LayoutId id : view.layoutIds) {
        const FirmwareChoice* row = LayoutRowOf(id);
        const FirmwareFacts* firmware = row ? FactsOfFirmware(row->firmwareType) : nullptr;
        if (!firmware || !row->preparedAtStart) return false;
        if (firmware->family && !(flags.*firmware->family)) return false;
    }
    return !view.layoutIds.empty();
}

// The captions' font of the palettes' entries and of the views that start-up prepares.
QFont CaptionFont() {
    return KoreanFont(QStringLiteral("돋움체"), 8);
}

void PrepareLabels(LayoutViewWidget* view) {
    const QFont font = CaptionFont();
    for (CellLabel* label : view->labels()) {
        label->setAlignment(Qt::AlignCenter);
        label->setText(QString());
        label->SetColours(kNormalBack, NormalText());
        label->setFont(font);
    }
}

}  // namespace

MainViewsImpl::MainViewsImpl(const MainWindowParts& parts, MainState& state, DialogService& dialogs)
    : m(std::make_unique<Impl>(parts, state, dialogs)) {
    InstallKoreanFontFallbacks();
    m->strip = std::make_unique<LayerStrip>(
        parts, state, dialogs,
        LayerStrip::Redraw{[this] { RefreshSourceView(); },
                           [this](int position) { HighlightPosition(position); }});
}

std::unique_ptr<LayoutViewWidget> MainViewsImpl::MakeView(const LayoutView& layout) const {
    auto view = std::make_unique<LayoutViewWidget>(layout, nullptr);
    const QFont designed = KoreanFont(QStringLiteral("돋움체"), 9);
    for (CellLabel* label : view->labels()) {
        label->setFont(designed);
        label->SetColours(kNormalBack, NormalText());
    }
    if (m->initialised && PreparedAtStart(layout, m->state.flags)) PrepareLabels(view.get());
    return view;
}

LayoutViewWidget* MainViewsImpl::BuildView(size_t slot) const {
    const LayoutView& layout = BuiltinLayoutViews()[slot];
    LayoutViewWidget* view = MakeView(layout).release();
    view->setParent(m->parts.sourceFrame);
    view->hide();
    view->move(TwipsToPixels(kViewCentre - layout.width / 2), TwipsToPixels(kViewTop));
    auto* self = const_cast<MainViewsImpl*>(this);
    QObject::connect(view, &LayoutViewWidget::keyClicked, m->context.get(),
                     [self, view](int i) { self->SelectKey(*view, i); });
    QObject::connect(view, &LayoutViewWidget::arrowPressed, m->context.get(),
                     [self, view](int arrowKey) { self->MoveSelection(*view, arrowKey); });
    QObject::connect(view, &LayoutViewWidget::keyRightReleased, m->context.get(),
                     [self, view](int i) { self->ClearKey(*view, i); });
    m->views[slot] = view;
    self->OrderTabs();
    // What the redraws have done to every view so far (MakeView did what start-up did).
    if (m->redrawn) self->DrawCaptions(view);
    return view;
}

std::unique_ptr<PaletteWidget> MainViewsImpl::MakePalette(bool yrkCustom) const {
    auto palette = std::make_unique<PaletteWidget>(
        yrkCustom ? YrkCustomPalette() : OriginalPalette(), nullptr);
    const QFont entryFont = CaptionFont();
    for (CellLabel* label : palette->entries()) label->setFont(entryFont);
    for (CellLabel* label : palette->headings()) label->setFont(entryFont);
    if (const std::optional<KeyNameTable> names = StartCaptions(yrkCustom))
        for (CellLabel* label : palette->entries()) label->setText(Name(*names, label->index()));
    return palette;
}

std::optional<KeyNameTable> MainViewsImpl::StartCaptions(bool yrkCustom) const {
    // Each palette is captioned from its own family's table, as start-up left it.
    const FeatureFlags& flags = m->state.flags;
    if (!m->initialised || !(yrkCustom ? flags.EnableYrkCustom : flags.EnableOriginalFirmwares))
        return std::nullopt;
    return LoadKeyNames(yrkCustom ? KeyTableVariant::YrkCustom : KeyTableVariant::GorskOrvane,
                        flags, m->initLayout);
}

std::unique_ptr<QWidget> MainViewsImpl::RehearsePalette(bool yrkCustom) const {
    // Captioned as MakePalette captions the palette.
    std::function<QString(int)> caption = [](int) { return QString(); };
    if (std::optional<KeyNameTable> names = StartCaptions(yrkCustom))
        caption = [names = std::move(*names)](int code) { return Name(names, code); };
    return std::make_unique<PaletteRehearsal>(yrkCustom ? YrkCustomPalette() : OriginalPalette(),
                                              CaptionFont(),
                                              std::move(caption));
}

PaletteWidget* MainViewsImpl::Palette(bool yrkCustom) const {
    PaletteWidget*& palette = yrkCustom ? m->yrk : m->original;
    if (palette) return palette;
    palette = MakePalette(yrkCustom).release();
    palette->setParent(m->parts.chooseKeysFrame);
    palette->hide();
    palette->move(TwipsToPixels(kPaletteLeft), TwipsToPixels(kPaletteTop));
    auto* self = const_cast<MainViewsImpl*>(this);
    QObject::connect(palette, &PaletteWidget::entryClicked, m->context.get(),
                     [self, yrkCustom](int code) { self->AssignKey(yrkCustom, code); });
    self->OrderTabs();
    return palette;
}

MainViewsImpl::~MainViewsImpl() = default;

LayoutViewWidget* MainViewsImpl::ViewOfLayout(LayoutId layoutId) const {
    const std::vector<LayoutView>& layouts = BuiltinLayoutViews();
    for (size_t slot = 0; slot < layouts.size(); ++slot)
        if (layouts[slot].Serves(layoutId))
            return m->views[slot] ? m->views[slot] : BuildView(slot);
    return nullptr;
}

std::vector<LayoutViewWidget*> MainViewsImpl::BuiltViews() const {
    std::vector<LayoutViewWidget*> built;
    for (LayoutViewWidget* view : m->views)
        if (view) built.push_back(view);
    return built;
}

void MainViewsImpl::InitViews() {
    HideAllViews();
    m->initialised = true;
    m->initLayout = m->state.layoutId();
    // Views and palettes not built yet are prepared the same way when they are built.
    const FeatureFlags& flags = m->state.flags;
    for (LayoutViewWidget* view : BuiltViews())
        if (PreparedAtStart(view->view(), flags)) PrepareLabels(view);
    const QFont font = CaptionFont();
    auto caption = [&](PaletteWidget* palette, KeyTableVariant variant) {
        if (!palette) return;
        const KeyNameTable names = LoadKeyNames(variant, flags, m->initLayout);
        for (CellLabel* label : palette->entries()) {
            label->setText(Name(names, label->index()));
            label->setFont(font);
        }
    };
    if (flags.EnableYrkCustom) caption(m->yrk, KeyTableVariant::YrkCustom);
    if (flags.EnableOriginalFirmwares) caption(m->original, KeyTableVariant::GorskOrvane);
}

const KeyNameTable& MainViewsImpl::KeyNames() const {
    const MainState& s = m->state;
    if (s.firmwareType() != m->keyNamesFirmware || s.layoutId() != m->keyNamesLayout) {
        m->keyNames = FirmwareKeyNames(s.firmwareType(), s.layoutId(), s.flags);
        m->keyNamesFirmware = s.firmwareType();
        m->keyNamesLayout = s.layoutId();
    }
    return m->keyNames;
}

void MainViewsImpl::HideAllViews() {
    for (LayoutViewWidget* view : BuiltViews()) view->hide();
}

void MainViewsImpl::ShowView(LayoutId layoutId) {
    if (LayoutViewWidget* view = ViewOfLayout(layoutId)) view->show();
}

void MainViewsImpl::LoadPositionOrder(LayoutId layoutId) {
    keyloom::LoadPositionOrder(layoutId, m->state.nextIndex);
}

int MainViewsImpl::VisibleViewBottom() const {
    for (LayoutViewWidget* view : BuiltViews())
        if (!view->isHidden()) return kViewTop + view->view().height;
    return -1;
}

int MainViewsImpl::VisiblePaletteBottom() const {
    for (PaletteWidget* palette : {m->original, m->yrk})
        if (palette && !palette->isHidden()) return kPaletteTop + palette->layout().height;
    return -1;
}

void MainViewsImpl::FillLayerList(FirmwareType firmwareType) {
    m->strip->FillLayerList(firmwareType);
}
void MainViewsImpl::CopyLayer() {
    m->strip->CopyLayer();
}

void MainViewsImpl::PreparePalette() {
    for (PaletteWidget* built : {m->original, m->yrk})
        if (built) built->hide();
    MainState& s = m->state;
    const PaletteChoice choice = PreparePaletteRules(s.firmwareType(), s.layoutId(), s.flags,
                                                     m->originalStates, m->yrkStates);
    if (!choice.shown) return;
    const KeyNameTable& names = KeyNames();
    const bool yrk = *choice.shown == PaletteId::YrkCustom;
    PaletteWidget* palette = Palette(yrk);
    palette->Apply(yrk ? m->yrkStates : m->originalStates);
    for (int code : choice.recaption)
        if (CellLabel* entry = palette->Entry(code)) entry->setText(Name(names, code));
    palette->show();
}

bool MainViewsImpl::DrawsCaptions(const LayoutViewWidget* view) const {
    // An original firmware's own view, or every Yrk Custom view, shows the Keymap; every other
    // view is blank.
    const MainState& s = m->state;
    if (!s.keymapLoaded()) return false;
    if (s.firmwareType() == firmware::kYrkCustom) return view->view().IsCustom();
    return view->view().Serves(LayoutOfOriginal(s.firmwareType()));
}

void MainViewsImpl::DrawCaptions(LayoutViewWidget* view) {
    const MainState& s = m->state;
    const bool draw = DrawsCaptions(view) && ValidLayer(s.currentLayer);
    const KeyNameTable& names = KeyNames();
    for (CellLabel* label : view->labels()) {
        const int i = label->index();
        if (draw && i <= view->view().resetLast) {
            const QString name = Name(names, s.keymap()[i][s.currentLayer]);
            if (!name.isNull()) {
                label->SetCaption(name);
                continue;
            }
        }
        if (!label->text().isEmpty()) label->setText(QString());
    }
}

void MainViewsImpl::RefreshSourceView() {
    m->redrawn = true;
    // The view of the current layout first, so that it exists to be drawn.
    ViewOfLayout(m->state.layoutId());
    for (LayoutViewWidget* view : BuiltViews()) DrawCaptions(view);
    HighlightPosition(SelectionToShow());
}

int MainViewsImpl::SelectionToShow() const {
    // In a Yrk Custom view the selection is SelectedPosition, which the palette writes to: the
    // redraw shows it, so that the palette never writes to a key that is not shown selected.
    const MainState& s = m->state;
    if (s.firmwareType() == firmware::kYrkCustom)
        if (const LayoutViewWidget* view = ViewOfLayout(s.layoutId());
            view && view->view().IsCustom())
            return view->Label(s.selectedPosition) ? s.selectedPosition : -1;
    return FindSelectedPosition();
}

int MainViewsImpl::FindSelectedPosition() const {
    const LayoutViewWidget* view = ViewOfLayout(m->state.layoutId());
    if (!view) return -1;
    const bool custom = view->view().IsCustom();
    for (int i = 0; i <= view->view().resetLast; ++i) {
        const CellLabel* label = view->Label(i);
        if (!label || (custom && label->isHidden())) continue;
        if (label->backColour() == kSelectedBack) return i;
    }
    return -1;
}

void MainViewsImpl::SelectKey(LayoutViewWidget& view, int position) {
    if (!ClickSelects(view.view(), position)) return;
    if (view.view().IsCustom()) m->state.selectedPosition = position;
    HighlightPosition(position);
}

void MainViewsImpl::MoveSelection(LayoutViewWidget& view, int arrowKey) {
    if (&view != ViewOfLayout(m->state.layoutId())) return;
    const auto takesPart = [&view](const CellLabel* key) {
        return !key->isHidden() && ClickSelects(view.view(), key->index());
    };
    const int selected = SelectionToShow();
    CellLabel* from = view.Label(selected);
    CellLabel* to = nullptr;
    if (from && takesPart(from)) {
        to = NeighbourKey(view.labels(), from, arrowKey, takesPart);
    } else {
        // Nothing selected yet: the key at the top left.
        for (CellLabel* key : view.labels())
            if (takesPart(key) &&
                (!to || key->y() < to->y() || (key->y() == to->y() && key->x() < to->x())))
                to = key;
    }
    if (to) SelectKey(view, to->index());
}

void MainViewsImpl::OrderTabs() {
    // Tab goes from the layer strip to the picture, then to the palette, then on to the
    // "File : " box.
    QWidget* previous = m->parts.cmdLayerCopy;
    if (!previous) return;
    for (LayoutViewWidget* view : BuiltViews()) {
        QWidget::setTabOrder(previous, view);
        previous = view;
    }
    for (PaletteWidget* palette : {m->original, m->yrk})
        if (palette) {
            QWidget::setTabOrder(previous, palette);
            previous = palette;
        }
}

void MainViewsImpl::HighlightPosition(int position) {
    if (LayoutViewWidget* view = ViewOfLayout(m->state.layoutId())) {
        const LayoutView& layout = view->view();
        const QColor text = NormalText();
        for (CellLabel* label : view->labels()) {
            if (label->index() >= layout.resetFirst && label->index() <= layout.resetLast)
                label->SetColours(kNormalBack, text);
            label->SetFocusMark(false);
        }
        if (CellLabel* label = view->Label(position)) {
            label->SetColours(kSelectedBack, SelectedText());
            label->SetFocusMark(true);
        }
    }
    MarkLayerDifferences();
}

void MainViewsImpl::MarkLayerDifferences() {
    const MainState& s = m->state;
    const LayoutView* drawn = ViewDrawingKeymap(s.firmwareType(), s.layoutId());
    LayoutViewWidget* view = drawn ? ViewOfLayout(drawn->layoutIds.front()) : nullptr;
    if (!view) return;
    // Marked ranges: Orvane 0..101, Gorsk 0..95, Tessit and Nubra 0..113, Yrk Custom 0..107.
    const bool comparing = m->compared.has_value() && ValidLayer(s.currentLayer);
    for (CellLabel* label : view->labels()) {
        const int p = label->index();
        if (DiffersFromFirstLayer(s.keymap(), s.firmwareType(), view->view(), p)) {
            const QColor back = label->backColour();
            label->SetColours(back, back == kSelectedBack ? kDiffersSelectedText : kDiffersText);
        }
        label->SetMarked(comparing && p < kKeymapPositions &&
                         s.keymap()[p][s.currentLayer] != (*m->compared)[p][s.currentLayer]);
    }
}

void MainViewsImpl::SetComparedKeymap(const Keymap* other) {
    if (other)
        m->compared = *other;
    else
        m->compared.reset();
    if (!other)
        for (LayoutViewWidget* view : BuiltViews())
            for (CellLabel* label : view->labels()) label->SetMarked(false);
    MarkLayerDifferences();
}

int MainViewsImpl::NextPosition(int position) const {
    return keyloom::NextPosition(m->state.nextIndex, position);
}

void MainViewsImpl::AssignKey(bool yrkCustomPalette, int code) {
    MainState& s = m->state;
    PaletteWidget* palette = Palette(yrkCustomPalette);
    const CellLabel* entry = palette->Entry(code);
    if (!entry) return;
    const QString caption = entry->text();

    int p = 0;
    LayoutViewWidget* view = nullptr;
    if (!yrkCustomPalette) {
        p = FindSelectedPosition();
        if (p < 0) return;  // nothing selected: nothing changes
        view = ViewOfLayout(LayoutOfOriginal(s.firmwareType()));
    } else {
        p = s.selectedPosition;
        if (p < 0 || p >= kKeymapPositions) return;
        if (s.firmwareType() == firmware::kYrkCustom) {
            view = ViewOfLayout(s.layoutId());
            if (view && !view->view().IsCustom()) view = nullptr;
        }
        // A key that is there but not shown selected takes nothing: the user could not see
        // where the click would go.
        if (const CellLabel* label = view ? view->Label(p) : nullptr;
            label && label->backColour() != kSelectedBack)
            return;
    }
    const bool allLayers = m->ApplyAllLayers();
    // "배정: Layer FN1, Caps → F3"
    const QString step =
        StepName(steps::kAssign, QStringLiteral("%1, %2 → %3")
                                     .arg(StepLayers(allLayers, s.firmwareType(), s.currentLayer),
                                          StepPositionName(s.layoutId(), p), StepKeyName(caption)));
    m->parts.RecordChange(step, [&] {
        // The code stored is the one the caption now shown at p names; a position without a
        // label stores 0.
        int stored = 0;
        if (CellLabel* label = view ? view->Label(p) : nullptr) {
            label->SetCaption(caption);
            stored = KeyCodeOfName(KeyNames(), label->text().toStdString());
            if (stored < 0) stored = code;  // never store a code the table does not name
        }

        std::vector<int> layers;
        if (allLayers) {
            // Every layer of the family but the temporary layer 7 of Yrk Custom.
            const int last = yrkCustomPalette ? 6 : 1;
            for (int l = 0; l <= last; ++l) layers.push_back(l);
        } else if (ValidLayer(s.currentLayer)) {
            layers.push_back(s.currentLayer);
        }
        s.AssignKey(p, layers, stored);

        const int next = NextPosition(p);
        if (yrkCustomPalette) s.selectedPosition = next;
        HighlightPosition(next);
    });
}

void MainViewsImpl::ClearKey(LayoutViewWidget& view, int position) {
    if (!RightClearReaches(view.view(), position)) return;
    const int layer = m->state.currentLayer;
    const QString step =
        StepName(steps::kClearKey,
                 QStringLiteral("%1, %2").arg(StepLayers(false, m->state.firmwareType(), layer),
                                              StepPositionName(m->state.layoutId(), position)));
    m->parts.RecordChange(step, [&] {
        if (CellLabel* label = view.Label(position)) {
            label->setText(QStringLiteral(" "));
            label->setToolTip(QString());
        }
        // The key map changed, even where no layer is shown: a later New or Open must ask first.
        m->state.AssignKey(position, {layer}, 0);
    });
}

void MainViewsImpl::PrepareAhead(const std::vector<LayoutId>& layoutIds) {
    // Each palette and each view with captions is made here only to be painted once into an
    // image, then dropped (together they would hold 3 MB that most sessions never use): the
    // paint rasterises the glyphs of their fonts and finds the fallback fonts of their Korean
    // names, so that the first New only builds its own widgets, as quick as every later New.
    if (m->preparation) return;
    Impl::Preparation& work = m->preparation.emplace();
    const FeatureFlags& flags = m->state.flags;
    for (const bool yrkCustom : {true, false}) {
        if (!(yrkCustom ? flags.EnableYrkCustom : flags.EnableOriginalFirmwares)) continue;
        work.makers.push_back([this, yrkCustom]() -> std::unique_ptr<QWidget> {
            if (yrkCustom ? m->yrk : m->original) return nullptr;
            return RehearsePalette(yrkCustom);
        });
    }
    const std::vector<LayoutView>& layouts = BuiltinLayoutViews();
    for (size_t slot = 0; slot < layouts.size(); ++slot) {
        const bool offered = std::any_of(layoutIds.begin(), layoutIds.end(),
                                         [&](LayoutId id) { return layouts[slot].Serves(id); });
        // A view that start-up leaves blank (its captions come with the first New, in the
        // palettes' font) has no glyphs to rasterise: painting it ahead saved 0.4 ms of the
        // first New and held 0.3 MB more at start.
        if (!offered || (m->initialised && PreparedAtStart(layouts[slot], flags))) continue;
        work.makers.push_back([this, slot]() -> std::unique_ptr<QWidget> {
            if (m->views[slot]) return nullptr;
            return MakeView(BuiltinLayoutViews()[slot]);
        });
    }
    PrepareSome();
}

bool MainViewsImpl::Preparing() const {
    return m->preparation.has_value();
}

void MainViewsImpl::PrepareSome() {
    // The whole of it takes some 60 ms: done in one go, a click or key given right after
    // start-up waited that long.
    constexpr qint64 kSliceNs = 4'000'000;
    // The paint goes through a strip of 8,192 pixels (32 kB), a band of the widget at a time:
    // a canvas of the whole palette (1 MB), or even a strip of 128 kB, raised the program's
    // peak memory for nothing, as the pixels are thrown away.
    constexpr int kCanvasPixels = 8192;
    Impl::Preparation& work = *m->preparation;
    QElapsedTimer slice;
    slice.start();
    while (slice.nsecsElapsed() < kSliceNs) {
        if (!work.widget) {
            if (work.next == work.makers.size()) {
                m->preparation.reset();
                return;
            }
            work.widget = work.makers[work.next++]();
            work.top = 0;
            continue;
        }
        QWidget* widget = work.widget.get();
        const int width = std::max(1, widget->width());
        if (work.canvas.width() < width)
            work.canvas = QImage(width, std::max(1, kCanvasPixels / width),
                                 QImage::Format_ARGB32_Premultiplied);
        const int rows = work.canvas.height();
        widget->render(&work.canvas, QPoint(), QRegion(0, work.top, width, rows),
                       QWidget::DrawChildren);
        work.top += rows;
        if (work.top >= widget->height()) work.widget.reset();
    }
    QTimer::singleShot(0, m->context.get(), [this] { PrepareSome(); });
}

std::unique_ptr<MainViews> CreateMainViews(const MainWindowParts& parts, MainState& state,
                                           DialogService& dialogs) {
    return std::make_unique<MainViewsImpl>(parts, state, dialogs);
}

}  // namespace keyloom
