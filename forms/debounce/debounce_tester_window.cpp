#include "forms/debounce/debounce_tester_window.h"

#include "forms/common/fonts.h"
#include "forms/common/twips.h"
#include "forms/shared/cell_label.h"

namespace keyloom {

DebounceTesterWindow::DebounceTesterWindow(KeyCaptureContext& context, DialogService& dialogs,
                                           QWidget* parent)
    : TesterWindow(QStringLiteral("frmDebounce"), DebounceTesterWindow::tr("Debounce Tester"),
                   kDebounceColours[0], context, dialogs, parent) {
    PaintAllKeys(kDebounceColours[0]);
    LoadCaptureTables();
    CaptionKeys();
    // The legend lblMark(0..4): one label per step of the colour cycle.
    const QFont font = KoreanFont(QStringLiteral("굴림"), 9);
    for (int i = 0; i < 5; ++i) {
        auto* mark = new CellLabel(i, this);
        mark->setObjectName(QStringLiteral("lblMark_%1").arg(i));
        mark->SetCaption(QString::number(i));
        mark->setAccessibleName(QString::number(i));
        mark->setFont(font);
        mark->setGeometry(TwipsRect(11760 + 120 * i, 2520, 135, 375));
        mark->SetColours(ColourOfBgr(kDebounceColours[i]), Qt::black);
    }
    this->context().state.debounceTesterActive = true;
    m_loaded = true;
    InstallCapture();
}

DebounceTesterWindow::~DebounceTesterWindow() {
    Unload();
}

void DebounceTesterWindow::Unload() {
    if (!m_loaded) return;
    m_loaded = false;
    RemoveCapture();
    context().state.debounceTesterActive = false;
}

DebounceTesterWindow* OpenDebounceTester(KeyCaptureContext& context, DialogService& dialogs,
                                         QWidget* parent) {
    auto* window = new DebounceTesterWindow(context, dialogs, parent);
    window->show();
    return window;
}

}  // namespace keyloom
